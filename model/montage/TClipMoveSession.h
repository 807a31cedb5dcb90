#pragma once

#include "foundation/core/TOperation.h"
#include "model/audio/ERippleMode.h"
#include "model/montage/ClipReordering.h"
#include "model/montage/TClipEditState.h"

#include <memory>
#include <vector>

class TClip;
class TCrossfadeSession;
class TMontage;

// Moves a set of clips together: the lead clip, the selected clips and, by
// the ripple mode, the unlocked clips after them. The clips change live,
// under the montage's lock, so that playback and painting show every step;
// automatic crossfades follow; the clips may change track. Commit records
// the whole move as one undo step. A session dropped without Commit puts
// every clip back where it was, so that no change is left outside the undo
// history. A move of distance 0 settles a clip where it lies: its
// automatic crossfades and snapping are made as by a gesture (the insertion
// of new material does this). Main thread; the montage view's TClipMover
// adds the repainting of its track area.
class TClipMoveSession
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
  // The ripple follows the moved clips' tracks (kTrack), all tracks, or the
  // montage's own mode (kMontage).
  TClipMoveSession(TClip& lead, ERippleMode rippleMode, const TOptions& options);
  virtual ~TClipMoveSession();
  TClipMoveSession(const TClipMoveSession&) = delete;
  TClipMoveSession& operator=(const TClipMoveSession&) = delete;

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
  TSubmitResult Commit(bool merge);
  // The crossfade partners of the last step (none before the first).
  const TCrossfadeSession* Crossfades() const { return m_crossfades.get(); }

protected:
  // What shows the clips redraws them.
  virtual void Repaint() {}
  // Puts back a session dropped without Commit; a derived session calls it
  // in its destructor, while its Repaint still answers.
  void RestoreIfDropped();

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
  // Everything back as it was at the start (a dropped session).
  void Restore();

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
