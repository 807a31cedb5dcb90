#pragma once

#include "model/montage/ClipReordering.h"
#include "model/montage/TClipEditState.h"

#include <QPointer>

#include <memory>
#include <vector>

class TClip;
class TCrossfadeSession;
class TMontage;
class TTrackArea;

// Which clips a move carries along besides the selected ones: none, the
// unlocked clips after a moved clip on its track, or on every track; or
// whatever the montage's own setting says.
enum class ERippleMode : int
{
  kOff = 0,
  kTrack = 1,
  kAllTracks = 2,
  kMontage = 3
};

// Moves a set of clips together: the lead clip, the selected clips and, by
// the ripple mode, the unlocked clips after them. The clips change live,
// under the montage's lock, so that playback and painting show every step;
// automatic crossfades follow; the clips may change track. Commit records
// the whole move as one undo step. A session dropped without Commit puts
// every clip back where it was, so that no change is left outside the undo
// history. Main thread.
class TClipMover
{
public:
  struct TOptions
  {
    bool snapToFades = false;
    // Align the lead clip's audio on commit: to the clip it crossfades
    // with, or (the second) to the clip before it.
    bool snapToWaveform = false;
    bool snapToWaveformOfPreceding = false;
    bool timeLock = false; // the move only changes tracks
    bool window = false;   // the lead clip's window moves over its audio
  };
  TClipMover(TTrackArea* area, TClip& lead, ERippleMode ripple, const TOptions& options);
  ~TClipMover();
  TClipMover(const TClipMover&) = delete;
  TClipMover& operator=(const TClipMover&) = delete;

  bool HasPositions() const { return !m_positions.empty(); }
  // Limits the offset; true when it did.
  bool ClampOffset(frame_t& offset) const;
  // Moves the clips so that the lead lies on the track; true when they moved.
  bool ChangeTrack(int track);
  // The clips at their start positions plus the offset.
  void MoveTo(frame_t offset);
  // The reordering form: the clips of the shifts take the place of those
  // the session collected and move by their offsets at once.
  void ApplyReorderOffsets(const std::vector<TClipShift>& shifts);
  // One undo step; false when nothing was recorded.
  bool Commit(bool merge);
  // The crossfade partners of the last step (none before the first).
  const TCrossfadeSession* Crossfades() const { return m_crossfades.get(); }

private:
  struct TSaved
  {
    TClip* clip;
    TFrameRange position;
    TFrameRange source;
    bool rippled;
  };
  void CollectClips(ERippleMode ripple);
  void EndRipple();
  // The automatic crossfades of the moved clips (of every one of them in a
  // reorder, else by the multi-crossfading setting).
  void UpdateCrossfades(bool everyClipMoved);
  // The offset from the lead's start at the session's start.
  frame_t LeadOffset() const;
  void SnapToFades();
  void SnapToWaveform();
  void Repaint();
  // Everything back as it was at the start (a dropped session).
  void Restore();

  QPointer<TTrackArea> m_area;
  TMontage& m_montage;
  TClip& m_lead;
  TOptions m_options;
  ERippleMode m_ripple = ERippleMode::kOff;
  // The before-state of the moved clips for the undo step.
  TClipPositionList m_positions;
  std::vector<TSaved> m_saved;
  // Every clip of the montage as it was, to put back a dropped session.
  std::vector<TClipPosition> m_allPositions;
  TClipEditStateList m_allStates;
  std::unique_ptr<TCrossfadeSession> m_crossfades;
  frame_t m_leadSourceStart;
  frame_t m_leadLength;
  bool m_moved = false;
  bool m_committed = false;
  bool m_singleTrack = true;
};
