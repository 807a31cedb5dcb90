#pragma once

#include "gui/viewbase/TAbstractMagnetArray.h"

#include <QString>

#include <vector>

class IMagnetScene;

// One magnet: the sample position it stands for (-1 inactive) and its
// rectangle in scene pixels, whose left edge is the magnet's column.
struct TWaveMagnet
{
  frame_t position = 0;
  QRect rect;
  int kind = 0;
  const void* owner = nullptr;
  int channel = -1;

  bool IsActive() const { return position >= 0; }
};

// The scene's magnets: five fixed entries (start of file, cursor, left and
// right selection edge, end of file) and the ruler's and markers' magnets
// added during each paint. Mouse edits search it for the magnet nearest to
// the pointer.
class TWaveMagnetArray : public TAbstractMagnetArray
{
public:
  enum EFixed
  {
    kStartEntry,
    kCursorEntry,
    kLeftEdgeEntry,
    kRightEdgeEntry,
    kEndEntry,
    kFixedCount
  };
  // How far a magnet attracts, in pixels, and how many candidates count.
  static constexpr int kReach = 4;
  static constexpr int kMaxCandidates = 40;

  struct TResult
  {
    int distance = 0;
    const TWaveMagnet* magnet = nullptr;
    bool exact = false;
  };

  explicit TWaveMagnetArray(const IMagnetScene& scene);

  void Refresh(int kinds, bool onlyOwner, const void* owner) override;
  void Add(int kind, frame_t position, const QRect& rect, const void* owner, int channel) override;

  // kindMask -1: every kind the user allows.
  void FindNearest(int side, TResult& result, int draggedKind, int column, const void* excludedOwner,
                   int channel, int kindMask) const;
  // The better of the first edge (kind0 != 0) and the second (kind1 != 0).
  const TWaveMagnet* FindMagnet(int kind0, int column0, int kind1, int column1, const void* excludedOwner,
                                int channel, int kindMask, int* isSecond) const;

  // The kinds a dragged kind may be attracted by.
  static int AttractingKinds(int draggedKind);
  // The snap pop-up's text of a kind; empty for kinds without one.
  static QString KindLabel(int kind);

  const std::vector<TWaveMagnet>& Magnets() const { return m_magnets; }

private:
  const IMagnetScene& m_scene;
  std::vector<TWaveMagnet> m_magnets;
};
