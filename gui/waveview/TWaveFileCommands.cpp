// The wave control's commands that make new documents from the file (copies
// in new windows, saved parts), hand it to a montage, a podcast or the
// sharing service, and the three commands of the sequencer link.

#include "gui/waveview/TWaveFileCommands.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/runtime/TSequencerDocument.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSaver.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>

#include <bit>
#include <memory>

namespace {

// Reads the preference on each call and keeps no copy, so a changed setting counts from the next
// test on.
bool ProcessAllIfNoSelection()
{
  return WaveEditorPreferences().processAllIfNoSelection;
}

// A stereo file with a process range, unless the one channel selected is
// the other one.
bool CanCopyChannel(const TWave* document, quint64 channel)
{
  // Mask 3 is bits 1 and 2 together, so both channels must exist. The null test has to stay first,
  // as the later tests dereference the document.
  if (!document || document->GetChannelMask() != 3 || !TWaveProcessRules::HasProcessRange(*document))
    return false;
  // XOR with 3 gives the opposite channel: 1 ^ 3 = 2 and 2 ^ 3 = 1. For channel 1, a selection on
  // mask 2 is refused, while masks 1 and 3, or no selection at all, pass.
  return !(document->HasSelection() && document->GetSelectedChannels() == (channel ^ 3));
}

} // namespace

// Common end of the copy commands. Callers work out enabled first and call even when it is false,
// so the command test always gets the state; the document may be null until that test has passed.
void TWaveFileCommands::CopyToNewWindow(const TActionRegistry* ar, bool enabled, quint64 channels,
                                        bool mixdown, bool subtract)
{
  if (!ExecutesCommand(ar, enabled))
    return;
  // Filled by the call below but not read afterwards: a whole-file range is copied just like a
  // selected one.
  bool wholeFile = false;
  const TFrameRange range = Document()->GetProcessRange(wholeFile);
  OpenRangeAsNewWave(View(), &range, channels, mixdown, subtract, TFilePlacement::DefaultValid());
}

void TWaveFileCommands::_ActWaveLeftChannelCopy(const TActionRegistry* ar)
{
  CopyToNewWindow(ar, CanCopyChannel(Document(), 1), 1, false, false);
}

void TWaveFileCommands::_ActWaveRightChannelCopy(const TActionRegistry* ar)
{
  CopyToNewWindow(ar, CanCopyChannel(Document(), 2), 2, false, false);
}

void TWaveFileCommands::_ActWaveCopyAsIs(const TActionRegistry* ar)
{
  const bool enabled = Document() && TWaveProcessRules::HasProcessRange(*Document());
  // The conditional keeps a null document from being dereferenced; a disabled command passes an
  // empty channel mask.
  CopyToNewWindow(ar, enabled, enabled ? Document()->GetEditChannels() : 0, false, false);
}

void TWaveFileCommands::_ActWaveCopyToStereo(const TActionRegistry* ar)
{
  // One channel of a selection, or the whole of a mono file.
  bool enabled = false;
  // One set bit means one channel: masks 1 and 2 pass, mask 3 has two bits and is refused. Without
  // a selection, a mono file also needs the process-all preference and a length above zero, and a
  // stereo file stays disabled.
  if (Document() && Document()->HasSelection())
    enabled = std::popcount(Document()->GetSelectedChannels()) == 1;
  else if (Document() && Document()->GetChannelCount() == 1)
    enabled = ProcessAllIfNoSelection() && Document()->GetLength() > 0;
  // The mixdown flag is the same as for the mono copies; what differs is the mask, here a single
  // channel.
  CopyToNewWindow(ar, enabled, enabled ? Document()->GetEditChannels() : 0, true, false);
}

void TWaveFileCommands::_ActWaveCopyToMono(const TActionRegistry* ar)
{
  const bool enabled = Document() && TWaveProcessRules::HasStereoProcessRange(*Document());
  // Takes the file's full channel mask, not the edit channels, so both channels go into the
  // mixdown.
  CopyToNewWindow(ar, enabled, enabled ? Document()->GetChannelMask() : 0, true, false);
}

void TWaveFileCommands::_ActWaveCopyToMonoAlt(const TActionRegistry* ar)
{
  const bool enabled = Document() && TWaveProcessRules::HasStereoProcessRange(*Document());
  // Differs from the plain mono copy only in the last argument, which asks for subtraction.
  CopyToNewWindow(ar, enabled, enabled ? Document()->GetChannelMask() : 0, true, true);
}

void TWaveFileCommands::_ActWaveEmptyCopy(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // The pointer owns the new document until the project has accepted it. If the insertion fails,
  // release() is not reached and the copy is deleted on return.
  std::unique_ptr<TWave> copy(NewWaveLike(*Document()));
  if (copy &&
      TProject::Instance().InsertDoc(copy.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1))
    copy.release();
}

void TWaveFileCommands::_ActSaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() && Document()->HasSelection()))
    return;
  // Exceptions from building or saving the part are shown to the user here and do not leave the
  // slot; unwinding deletes a part still owned by the pointer.
  try {
    const TFrameRange selection = Document()->GetSelection();
    std::unique_ptr<TWave> part(NewWaveFromRange(*Document(), QString(), false, selection.first,
                                                 selection.last, TWave::kCopyGivenRange,
                                                 Document()->GetEditChannels()));
    if (!part)
      return;
    // The part goes as soon as it is written (or refused), at the end of a
    // save in the background; its file stays on the disk under the chosen
    // name.
    ShowBackgroundSaveOutcomes(*part);
    // The result is not tested, because the lock below, not success, decides who deletes the part.
    OkElseShown(part->SaveUnderCurrentNameElseSelect(
        QCoreApplication::translate("TWaveControl", "Audio Selection"), true, part->SavesInForeground(), 0));
    // Still locked means a background save is using the part, so it must outlive this function. It
    // is told to delete itself before release() gives up ownership; otherwise the pointer deletes
    // it at the end of the block.
    if (part->IsLockedWhileSaving()) {
      part->SetDeletesItselfWhenSaved(true);
      part.release();
    }
  } catch (const std::exception& error) {
    TApplication::WarnUser(error, true);
  }
}

// Expects channel 1 or 2; any value but 1 gets the right channel's label.
void TWaveFileCommands::SaveChannelCommand(const TActionRegistry* ar, int channel)
{
  if (!ExecutesCommand(ar, Document() && Document()->GetChannelMask() == 3))
    return;
  // Tested after the command test, so a file being processed leaves the command enabled but stops
  // it here.
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*Document())))
    return;
  // The mode carries the channel number, so the document itself does the saving and no partial
  // document is built, unlike when saving a selection.
  TSaveMode mode(TSaveMode::kSaveCopy,
                 channel == 1 ? QCoreApplication::translate("Audio", "Left Channel")
                              : QCoreApplication::translate("Audio", "Right Channel"),
                 channel);
  ShowBackgroundSaveOutcomes(*Document());
  OkElseShown(Document()->UserSelectsNameAndSave(Document()->SavesInForeground(), mode, nullptr, 0, nullptr));
}

void TWaveFileCommands::_ActSaveLeftChannel(const TActionRegistry* ar)
{
  SaveChannelCommand(ar, 1);
}

void TWaveFileCommands::_ActSaveRightChannel(const TActionRegistry* ar)
{
  SaveChannelCommand(ar, 2);
}

void TWaveFileCommands::_ActCreateAudioMontageFromWave(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, Document() != nullptr))
    WaveEditorServices().CreateMontageFromAudioFile(Control().window(), *Document());
}

void TWaveFileCommands::_ActCreatePodcastFromWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // The podcast receives only a file name, so the file must have one chosen by the user. The
  // montage and upload commands pass the document itself and need no such test.
  if (!Document()->HasUserFileName()) {
    ExclamMessage(
        QCoreApplication::translate("TWaveControl", "Please save the file before generating the podcast."));
    return;
  }
  WaveEditorServices().CreatePodcastFromAudioFile(Document()->GetFileName().qString());
}

void TWaveFileCommands::_ActUploadToSoundCloud(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, Document() != nullptr))
    WaveEditorServices().UploadActiveAudioFile(*Document());
}

void TWaveFileCommands::_ActTriggerSequencerEventUpdate(const TActionRegistry* ar)
{
  const bool enabled = Document() && TSequencerDocument::Is(Document()->GetIdBytes());
  if (!ExecutesCommand(ar, enabled))
    return;
  // The sequencer takes the file back only once it holds the edit.
  if (!OkElseShown(TWaveSaver::SaveIfModified(*Document())))
    return;
  // Reached only when the save step succeeded; after a failure the sequencer is not told that the
  // edit is finished.
  g_sequencerRemoteHook->FinishedFileEdit(Document()->GetFileName().qString());
}

bool TWaveFileCommands::HasSequencerProject() const
{
  // The file's own data name the project; reading them waits for the command.
  TAudioFile* file = Document() ? Document()->GetMainFile() : nullptr;
  // A null document yields a null file here, so the answer is false and callers need no test of
  // their own.
  return file && file->HasSequencerProjectPath();
}

void TWaveFileCommands::_ActEditSequencerProjectFromRenderedWave(const TActionRegistry* ar)
{
  // The link is asked whether it is available only when the file names a project, as && stops at
  // the first false.
  if (!ExecutesCommand(ar, HasSequencerProject() && g_sequencerRemoteHook->IsAvailable()))
    return;
  _EditSequencerProjectFromRenderedWave(QString());
}

// Also a public slot that can be called without the command test above, hence its own check for a
// document.
void TWaveFileCommands::_EditSequencerProjectFromRenderedWave(const QString& application)
{
  TSequencerProjectInfo info;
  // Fills info with the project file, start time and length used below; when the reading fails,
  // nothing is opened and no message is shown from here.
  if (!Document() || !g_sequencerRemoteHook->ReadProjectInfo(*Document(), info))
    return;
  g_sequencerRemoteHook->OpenProject(info.projectFile, info.startTime, info.length, application);
}
