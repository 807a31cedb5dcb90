/*
 * Moves clips and time ranges between the montage and the clipboards, deletes them, and inserts
 * files. Copy and cut first look for a clip under the time selection: if there is one, the range
 * is taken, else the whole clip or the selected clips. Each slot puts its condition to the
 * registry before it acts, and shows refused edits through DoneElseShown or OkElseShown. After a
 * copy or cut the paste action is refreshed, and after undo or redo both history actions are.
 */
#include "gui/montage/TMontageClipboardCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/LaterFileInsertion.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/ClipPasting.h"
#include "model/montage/MontageClipboard.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TMontage.h"

TClip* TMontageClipboardCommands::ClipAtCursor() const
{
  // The clip last clicked, else the one under the cursor on the focused track.
  TClip* clip = FocusedClip();
  return clip ? clip : Montage().GetFocusedClip(true);
}

TClip* TMontageClipboardCommands::ClipUnderRange() const
{
  TClip* clip = ClipAtCursor();
  if (!clip || !HasRange())
    return nullptr;
  const TFrameRange range = Montage().GetSelection();
  // Two ranges meet when each begins no later than the other ends, and a shared frame is enough.
  // For a clip from 100 to 200, a selection from 200 to 300 counts and one from 201 to 300 does
  // not.
  return range.last >= clip->GetClipStart() && range.first <= clip->GetClipEnd() ? clip : nullptr;
}

// What can be pasted depends on what was last copied, so the copy and cut commands end with this
// call.
void TMontageClipboardCommands::PasteStateChanged(const TActionRegistry* registry) const
{
  Refresh(registry, {"ActPasteInMontage"});
}

void TMontageClipboardCommands::_ActCopyClip(const TActionRegistry* registry)
{
  TClip* clip = ClipAtCursor();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  if (TClip* under = ClipUnderRange()) {
    TFrameRange range = Montage().GetSelection();
    CopyClipRangeToAudioClipboard(Montage(), *under, range);
  } else {
    // CopyFocusedClip is given the montage alone, so the clip has to be made active first.
    // ClipAtCursor may have found it under the cursor while no clip was focused. The cut below
    // needs the same step.
    Montage().SetActiveClip(clip, false);
    CopyFocusedClip(Montage());
  }
  PasteStateChanged(registry);
}

void TMontageClipboardCommands::_ActCutClip(const TActionRegistry* registry)
{
  TClip* clip = ClipAtCursor();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  if (TClip* under = ClipUnderRange()) {
    DoneElseShown(CutClipRange(Montage(), *under, Montage().GetSelection()));
  } else {
    Montage().SetActiveClip(clip, false);
    DoneElseShown(CutActiveClip(Montage()));
  }
  PasteStateChanged(registry);
}

void TMontageClipboardCommands::_ActDeleteClip(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  // The time range plays no part here: the target clip is deleted whole.
  DoneElseShown(TOp_DeleteClips::Submit(Montage(), {clip}));
}

void TMontageClipboardCommands::_ActCopyInMontage(const TActionRegistry* registry)
{
  TClip* under = ClipUnderRange();
  if (registry && !registry->IsExecuteContext(under || SelectedClipCount() > 0))
    return;
  // A range over the clip wins even when other clips are selected.
  if (under) {
    TFrameRange range = Montage().GetSelection();
    CopyClipRangeToAudioClipboard(Montage(), *under, range);
  } else {
    CopyClipsToClipboard(Montage(), kCopySelectedClips);
  }
  PasteStateChanged(registry);
}

void TMontageClipboardCommands::_ActCopyInMontage0(const TActionRegistry* registry)
{
  // The registry is passed on, so the question is asked there, under the same condition.
  _ActCopyInMontage(registry);
}

void TMontageClipboardCommands::_ActCutInMontage(const TActionRegistry* registry)
{
  TClip* under = ClipUnderRange();
  if (registry && !registry->IsExecuteContext(under || SelectedClipCount() > 0))
    return;
  if (under)
    DoneElseShown(CutClipRange(Montage(), *under, Montage().GetSelection()));
  else
    DoneElseShown(CutSelectedClips(Montage()));
  PasteStateChanged(registry);
}

void TMontageClipboardCommands::_ActDeleteInMontage(const TActionRegistry* registry)
{
  // A negative index means that no track is selected. A time range then does not count, and the
  // selected clips are deleted instead.
  const int track = FirstSelectedTrack(Montage());
  const bool range = HasRange() && track >= 0;
  if (registry && !registry->IsExecuteContext(range || SelectedClipCount() > 0))
    return;
  if (range)
    DoneElseShown(
        DeleteSelectionRange(Montage(), Montage().GetSelection(), track, Montage().GetRippleMode()));
  else
    DoneElseShown(DeleteSelectedClips(Montage(), true));
}

void TMontageClipboardCommands::_ActMontageDeleteSelection(const TActionRegistry* registry)
{
  // This condition is wider than the one in _ActDeleteInMontage, which asks the same registry
  // again and also wants a selected track for a range.
  if (registry && !registry->IsExecuteContext(HasRange() || SelectedClipCount() > 0))
    return;
  // Its linked command is the deletion itself; a tool window's registry that
  // runs this entry need not hold that command, so it runs here.
  _ActDeleteInMontage(registry);
}

void TMontageClipboardCommands::_ActPasteInMontage(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(CanPasteInMontage()))
    return;
  // A negative focused track stands for none, and the paste then goes to the first track.
  OkElseShown(PasteInMontage(Montage(), std::max(Montage().GetFocusedTrack(), 0), Montage().GetCursor()));
}

void TMontageClipboardCommands::_ActAddAudioFilesAtCursor(const TActionRegistry* registry)
{
  // Falls back to track 0 as the paste does; the comparison with the track count then turns the
  // command off for a montage without tracks.
  const int track = std::max(Montage().GetFocusedTrack(), 0);
  if (registry && !registry->IsExecuteContext(track < Montage().GetTrackCount()))
    return;
  LetUserAddFilesAt(Montage(), Montage().GetCursor(), track, false);
}

void TMontageClipboardCommands::_ActUndo(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(Montage().GetNumUndoableOperations() > 0))
    return;
  Montage().UndoOperation();
  // One step back changes both counts: undo may run out while redo becomes available, so both
  // actions are refreshed.
  Refresh(registry, {"ActUndo", "ActRedo"});
}

void TMontageClipboardCommands::_ActRedo(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(Montage().GetNumRedoableOperations() > 0))
    return;
  Montage().RedoOperation();
  Refresh(registry, {"ActUndo", "ActRedo"});
}
