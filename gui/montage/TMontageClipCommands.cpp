/*
 * Carries out the clip commands, each on the focused clip, the target clip or the selected ones. A
 * slot gives the registry its condition, and for the locks and muting also the present state, then
 * acts when told to; slots call each other with a null registry to skip a second question. Because
 * of that, several slots test their clip again after the question. The split commands share
 * SplitPosition and CanSplitAt, and selection changes are bracketed by saving the old state and
 * reporting the new one.
 */
#include "gui/montage/TMontageClipCommands.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/FileChoiceDialog.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/ClipSourceReplacement.h"
#include "gui/montage/MontagePrompts.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TAudioObject.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/ClipSplitOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Looks the texts up under the "TMontageView" context, so their translations have to be filed
// under that name and not under this class.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TMontageView", text);
}

const TOperation::TTemplate kSplitSelectedClips("s_splitSelectedClips", 8, "Split clips");

} // namespace

frame_t TMontageClipCommands::SplitPosition() const
{
  bool playing = false;
  const frame_t playback = Montage().GetPlaybackPosition(&playing);
  return playing ? playback : Montage().GetCursor();
}

bool TMontageClipCommands::CanSplitAt(const TClip& clip, frame_t position) const
{
  if (clip.GetClipType() == int(EMediaType::kPicture) || clip.GetClipType() == int(EMediaType::kText))
    return false;
  // A thousandth of the sample rate is one millisecond in frames: 48 at 48000 Hz. A clip from 1000
  // to 5000 can then be split from 1048 to 4952, both included, and a clip shorter than 96 frames
  // has no valid position at all.
  const frame_t margin = Montage().GetSampleRate() / 1000;
  return clip.GetClipStart() + margin <= position && position <= clip.GetClipEnd() - margin;
}

bool TMontageClipCommands::SplitFocusedClip()
{
  TClip* clip = FocusedClip();
  // Read once, so that the test and the split use the same frame even while playback moves on.
  const frame_t position = SplitPosition();
  if (!clip || !CanSplitAt(*clip, position))
    return false;
  DoneElseShown(
      TOp_SplitClip::Submit(Montage(), *clip, position, TOp_SplitClip::DefaultCrossfade(Montage())));
  // True means that a split was submitted, not that it succeeded. A refusal has been shown by
  // then, so callers add their own message on false alone.
  return true;
}

void TMontageClipCommands::SplitSelectedClips()
{
  TMontage& montage = Montage();
  // One position serves the whole batch; reading it again for each clip during playback would cut
  // the clips at different frames.
  const frame_t position = SplitPosition();
  QList<int> ids;
  for (const TClip* clip : montage.Clips()) {
    const TAudioTrack* track = montage.GetTrack(clip->GetTrackIndex());
    // A first, coarser choice than CanSplitAt: it leaves out the clip's start but takes its end,
    // and ignores the margin and the clip type, which are tested in the loop below. Clips on a
    // locked track are left out; a clip whose track is not found does not count as locked.
    if (clip->IsSelected() && clip->GetClipStart() < position && position <= clip->GetClipEnd() &&
        !(track && track->IsLocked()))
      ids << clip->GetId();
  }
  if (ids.isEmpty())
    return;
  // One undo step for all of them; each split makes new clips, so they are
  // found again by id.
  montage.StartMacroRecording(kSplitSelectedClips);
  for (int id : std::as_const(ids)) {
    // A clip that cannot be split at the position stays whole, as the
    // single split leaves it; a refused split refuses them all.
    TClip* clip = montage.FindClipById(id);
    if (!clip || !CanSplitAt(*clip, position))
      continue;
    if (TSubmitResult split =
            TOp_SplitClip::Submit(montage, *clip, position, TOp_SplitClip::DefaultCrossfade(montage));
        !split) {
      // Every way out after StartMacroRecording has to close the recording, so this comes before
      // the message and the return.
      montage.ValidateMacroRecording(false);
      ShowError(split.Error());
      return;
    }
  }
  montage.ValidateMacroRecording();
}

void TMontageClipCommands::_ActSplitAtCursor(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(FocusedClip() != nullptr))
    return;
  // Selected clips take precedence over the focused one. The registry has already been asked,
  // hence the null.
  if (SelectedClipCount() > 0) {
    _ActSplitSelectedAtCursor(nullptr);
    return;
  }
  if (!SplitFocusedClip() && Montage().IsPlaying())
    ShowPassingInfo(Tr("The edit cursor is in the wrong location to split the active clip."));
}

void TMontageClipCommands::_ActSplitSelectedAtCursor(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(FocusedClip() != nullptr))
    return;
  if (SelectedClipCount() == 0) {
    ShowPassingInfo(Tr("The operation could not be carried out because there is no selected clip."));
    return;
  }
  SplitSelectedClips();
}

void TMontageClipCommands::_ActSplitActiveClip(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(FocusedClip() != nullptr))
    return;
  if (!SplitFocusedClip() && Montage().IsPlaying())
    ExclamMessage(Tr("The edit cursor is in the wrong location to split the active clip."));
}

void TMontageClipCommands::_ActLockClip(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr, clip && clip->HasFlag(TClip::kLocked)))
    return;
  if (!clip)
    return;
  ToggleClipLock(Montage(), *clip);
  // The time lock command's state depends on the full lock, so its action is brought up to date
  // after the toggle.
  Refresh(registry, {"ActTimeLockClip"});
}

void TMontageClipCommands::_ActTimeLockClip(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  const bool locked = clip && clip->HasFlag(TClip::kLocked);
  // A full lock includes the time lock. A fully locked clip gives false and true, so the command
  // shows as set but cannot be used; a clip with the time lock alone gives true and true, and one
  // with neither gives true and false.
  if (registry &&
      !registry->IsExecuteContext(clip && !locked, locked || (clip && clip->HasFlag(TClip::kTimeLocked))))
    return;
  if (clip && !locked)
    ToggleClipTimeLock(Montage(), *clip);
}

void TMontageClipCommands::_ActMuteClip(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  if (registry && !registry->IsExecuteContext(IsAudioClip(clip), clip && clip->HasFlag(TClip::kMuted)))
    return;
  // Tested again for calls with a null registry, which skip the question above.
  if (IsAudioClip(clip))
    DoneElseShown(ToggleMuteClips(Montage(), clip));
}

void TMontageClipCommands::_ActEditClipSource(const TActionRegistry* registry)
{
  TClip* clip = FocusedClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  if (!clip)
    return;
  const TFileName file = clip->GetMediaReference().GetFileName();
  const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(file);
  if (!opened) {
    ShowError(opened.Error());
    return;
  }
  TDocument* document = opened.Value();
  TProject& project = TProject::Instance();
  // A document that is already referenced is not inserted a second time; a newly opened one gets a
  // visible window at the default placement.
  if (!project.IsDocumentReferencedAnywhere(document))
    project.InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  // Other kinds of document stay open, but the selection and cursor below exist for audio alone.
  auto* audio = qobject_cast<TAudioObject*>(document);
  if (!audio)
    return;
  // The part of the source under the selected time range (clamped to the
  // clip), else the clip's whole source; the cursor on the source frame
  // under the edit cursor.
  const TMontage& montage = Montage();
  // Added to a montage frame, this gives the source frame. A clip that starts at 1000 and plays
  // its source from 200 has the offset -800, so montage frame 1500 is source frame 700.
  const frame_t offset = clip->GetClipSourceStart() - clip->GetClipStart();
  const TFrameRange source = clip->GetSourceRange();
  TFrameRange shown = source;
  if (montage.HasSelection()) {
    const frame_t first = std::max(montage.GetSelectionStart(), clip->GetClipStart());
    const frame_t last = std::min(montage.GetSelectionEnd(), clip->GetClipEnd());
    // With that clip ending at 2000, a selection from 1500 to 3000 is cut to 1500 to 2000 and
    // shows source frames 700 to 1200. A selection wholly outside the clip leaves first above
    // last, and the full source range stays.
    if (first <= last)
      shown = TFrameRange(first + offset, last + offset);
  }
  audio->SetSelection(shown.first, shown.last, true);
  // The edit cursor may lie outside the clip, so its source frame is held within the clip's source
  // range.
  audio->SetCursor(std::clamp(montage.GetCursor() + offset, source.first, source.last), true);
}

void TMontageClipCommands::_ActEditDefSource(const TActionRegistry* registry)
{
  TClip* clip = FocusedClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  // Triggering an action needs a registry that is not const, hence the cast. Without a registry
  // there is nothing to trigger, and the audio source is opened even when the clip has a sequencer
  // project.
  if (clip && clip->HasSequencerProject() && registry)
    const_cast<TActionRegistry*>(registry)->TriggerAction("ActEditSequencerProjectFromClip");
  else
    _ActEditClipSource(nullptr);
}

void TMontageClipCommands::_ActEditSequencerProjectFromClip(const TActionRegistry* registry)
{
  TClip* clip = FocusedClip();
  const bool enabled = clip && clip->HasSequencerProject() && g_sequencerRemoteHook->IsAvailable();
  if (registry && !registry->IsExecuteContext(enabled))
    return;
  if (enabled)
    _EditSequencerProjectFromClip(QString());
}

void TMontageClipCommands::_EditSequencerProjectFromClip(const QString& application)
{
  TClip* clip = FocusedClip();
  // Tested here too, because this slot is public and can be called without passing through the
  // command above.
  if (!clip || !clip->HasSequencerProject())
    return;
  const TRecordedSequencerProject linked = clip->ReadSequencerProjectInfo();
  // A link with no project path, or an empty one, opens nothing and gives no message.
  if (linked.project && !linked.project->IsEmpty())
    g_sequencerRemoteHook->OpenProject(linked.project->qString(), linked.startTime, linked.length,
                                       application);
}

void TMontageClipCommands::_ActReplaceClipSource(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  // The question about the sub-montage link comes before the file dialog, so a user who declines
  // never has to choose a file.
  if (!clip || !ConfirmLoseSubMontageLink(*clip))
    return;
  const int id = clip->GetId();
  TFileChoice choice;
  choice.title = Tr("Replace Audio File");
  // The dialog starts in the folder of the present media; if there is none, the folder stays as
  // TFileChoice sets it.
  if (const TAbstractMedia* media = clip->GetMediaReference().GetMedia())
    choice.folder = media->GetMediaFileName().GetPath();
  choice.filters << Tr("Audio Files (*.wav *.aif *.aiff *.flac *.mp3 *.ogg)") << Tr("All Files (*)");
  const QStringList chosen = ChooseFilesInDialog(choice);
  // The dialog ran its own events: the clip may have gone meanwhile.
  clip = Montage().FindClipById(id);
  if (chosen.isEmpty() || !clip)
    return;
  OkElseShown(ReplaceClipSource(Montage(), *clip, TFileName(chosen.front())));
}

void TMontageClipCommands::_ActSelectAllClips(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontageSelection& selection = Montage().Selection();
  // The old state has to be saved before the first flag changes, and the report follows once after
  // the loop, not for each clip. SelectClipsAtCursor keeps the same order.
  selection.SaveSelectionState(false);
  for (TClip* clip : Montage().Clips())
    clip->SetSelected(true);
  selection.ReportSelectionChanges(true, 0, nullptr);
}

void TMontageClipCommands::_ActSelectClipsAtCursorLeft(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  Montage().Selection().SelectClipsBefore(Montage().GetCursor(), Montage().GetFocusedTrack());
}

void TMontageClipCommands::_ActSelectClipsAtCursorRight(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  Montage().Selection().SelectClipsFrom(Montage().GetCursor(), Montage().GetFocusedTrack());
}

void TMontageClipCommands::SelectClipsAtCursor(bool allTracks)
{
  TMontage& montage = Montage();
  const frame_t cursor = montage.GetCursor();
  TMontageSelection& selection = montage.Selection();
  selection.SaveSelectionState(false);
  // Both ends of a clip count. With one clip from 0 to 100 and the next from 100 to 200, a cursor
  // at 100 selects both.
  for (TClip* clip : montage.Clips())
    if ((allTracks || clip->GetTrackIndex() == montage.GetFocusedTrack()) && clip->GetClipStart() <= cursor &&
        cursor <= clip->GetClipEnd())
      clip->SetSelected(true);
  selection.ReportSelectionChanges(true, 0, nullptr);
}

void TMontageClipCommands::_ActSelectClipAtCursor(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  SelectClipsAtCursor(false);
}

void TMontageClipCommands::_ActSelectClipsAtCursorEx(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  SelectClipsAtCursor(true);
}

void TMontageClipCommands::_ActDeselectClips(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  Montage().Selection().DeselectAllClips();
}

void TMontageClipCommands::_ActUndo(const TActionRegistry* registry)
{
  // The montage's own count of steps decides whether the command is available; _ActRedo does the
  // same with the steps that can be redone.
  if (registry && !registry->IsExecuteContext(Montage().GetNumUndoableOperations() > 0))
    return;
  Montage().UndoOperation();
}

void TMontageClipCommands::_ActRedo(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(Montage().GetNumRedoableOperations() > 0))
    return;
  Montage().RedoOperation();
}
