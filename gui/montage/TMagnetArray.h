#pragma once

#include "gui/viewbase/TAbstractMagnetArray.h"

#include <QRect>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

class TTrackArea;

// One magnet of the track area: a time the things dragged in it snap to,
// the line that shows it (left is its pixel column), its kind, the clip or
// marker it belongs to and its track row (-1 none).
struct TMontageMagnet
{
  frame_t position = -1; // negative: absent
  QRect rect;
  int kind = 0;
  const void* owner = nullptr;
  int track = -1;
};

// What a search found: the magnet (none when nothing is near), how many
// pixels away, whether it lies on the asked-for track, and which of the
// dragged points it caught.
struct TMagnetHit
{
  const TMontageMagnet* magnet = nullptr;
  int distance = 0;
  bool onTrack = false;
  int point = 0;
};

// One point of a dragged thing: its kind (0 skips it) and pixel column.
struct TMagnetProbe
{
  int kind = 0;
  int x = 0;
};

// Every magnet the track area shows now, with its pixel column: the four
// fixed ones (the montage's start, the cursor and the two selection edges)
// first, then the clip edges and cue points of the visible clips, the
// markers and the ruler marks, added as the area lays out and paints.
// Searches find the magnet nearest a dragged point among the kinds the
// montage enables and the dragged kind may snap to. Main thread.
class TMagnetArray : public TAbstractMagnetArray
{
public:
  enum EMontageKind
  {
    kEndCuePoint = 32,
    kLeftClipEdge = 64,
    kRightClipEdge = 128,
    kMontageStart = 256,
    kMontageMarker = 512,
    kCuePoint = 1024
  };
  // A magnet this many pixels away still catches a drag.
  static constexpr int kReach = 4;
  // The candidates a search weighs at most, in array order.
  static constexpr int kMaxCandidates = 40;
  static constexpr int kFixedMagnets = 4;

  explicit TMagnetArray(TTrackArea& area);

  // The fixed magnets of the kinds take the montage's state; the others of
  // the kinds (of the owner only, with onlyOwner) are dropped.
  void Refresh(int kinds, bool onlyOwner, const void* owner) override;
  void Add(int kind, frame_t position, const QRect& rect, const void* owner, int track) override;

  // The kinds a dragged kind may snap to.
  static int SnapTargetsOf(int draggedKind);
  // The text that names a kind in the popup arrow.
  static QString KindText(int kind);

  // One point of a dragged thing (its index among the four of FindMagnet4).
  TMagnetHit FindMagnet(int draggedKind, int x, const void* excluded, int track, int mask,
                        int point = 0) const;
  // The best of up to four points of one dragged thing; none at all while
  // the montage's magnetism is off.
  TMagnetHit FindMagnet4(const std::array<TMagnetProbe, 4>& points, const void* excluded, int track,
                         int mask) const;
  TMagnetHit FindMagnet2(TMagnetProbe first, TMagnetProbe second, const void* excluded, int track,
                         int mask) const
  {
    return FindMagnet4({first, second, TMagnetProbe(), TMagnetProbe()}, excluded, track, mask);
  }

  // The magnets of a clip being dragged are off until the drag ends.
  void SetOwnerActive(const void* owner, bool active);
  bool IsOwnerActive(const void* owner) const { return !owner || !m_inactiveOwners.contains(owner); }
  const std::vector<TMontageMagnet>& Magnets() const { return m_magnets; }

private:
  TTrackArea& m_area;
  std::vector<TMontageMagnet> m_magnets;
  QSet<const void*> m_inactiveOwners;
};
