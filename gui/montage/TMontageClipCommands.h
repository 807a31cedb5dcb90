#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include "model/audio/AudioTypes.h"

// The montage view's commands on clips: splitting at the cursor, the full
// and time locks, muting, opening the clip's audio file or replacing it by
// another, editing the sequencer project it was rendered from, and
// selecting clips around the cursor.
class TMontageClipCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

  // Where a split happens: the playing position while the montage plays,
  // else the edit cursor.
  frame_t SplitPosition() const;
  // A clip can be split there when it is not a picture or text clip and the
  // position lies at least a millisecond inside it.
  bool CanSplitAt(const TClip& clip, frame_t position) const;

public slots:
  void _ActSplitAtCursor(const TActionRegistry* registry);
  void _ActSplitSelectedAtCursor(const TActionRegistry* registry);
  void _ActSplitActiveClip(const TActionRegistry* registry);
  void _ActLockClip(const TActionRegistry* registry);
  void _ActTimeLockClip(const TActionRegistry* registry);
  void _ActMuteClip(const TActionRegistry* registry);
  void _ActEditClipSource(const TActionRegistry* registry);
  void _ActEditDefSource(const TActionRegistry* registry);
  // Opens the project the clip's audio file was rendered from in the
  // sequencer, as the audio editor's Edit Project does.
  void _ActEditSequencerProjectFromClip(const TActionRegistry* registry);
  // The same in the named installed application; the link keeps its own.
  void _EditSequencerProjectFromClip(const QString& application);
  void _ActReplaceClipSource(const TActionRegistry* registry);
  void _ActSelectAllClips(const TActionRegistry* registry);
  void _ActSelectClipsAtCursorLeft(const TActionRegistry* registry);
  void _ActSelectClipsAtCursorRight(const TActionRegistry* registry);
  void _ActSelectClipAtCursor(const TActionRegistry* registry);
  void _ActSelectClipsAtCursorEx(const TActionRegistry* registry);
  void _ActDeselectClips(const TActionRegistry* registry);
  // Undo and redo of the montage's own history.
  void _ActUndo(const TActionRegistry* registry);
  void _ActRedo(const TActionRegistry* registry);

private:
  // Splits the clip at the split position when the position allows it
  // (a refused split shows why); false when it does not.
  bool SplitFocusedClip();
  void SplitSelectedClips();
  void SelectClipsAtCursor(bool allTracks);
};
