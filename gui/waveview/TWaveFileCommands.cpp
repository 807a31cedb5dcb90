// The wave control's commands that make new documents from the file (copies
// in new windows, saved parts), hand it to a montage, a podcast or the
// sharing service, and the three commands of the sequencer link.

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

bool ProcessAllIfNoSelection()
{
  return WaveEditorPreferences().processAllIfNoSelection;
}

// A stereo file with a process range, unless the one channel selected is
// the other one.
bool CanCopyChannel(const TWave* document, quint64 channel)
{
  if (!document || document->GetChannelMask() != 3 || !TWaveProcessRules::HasProcessRange(*document))
    return false;
  return !(document->HasSelection() && document->GetSelectedChannels() == (channel ^ 3));
}

} // namespace

void TWaveControl::CopyToNewWindow(const TActionRegistry* ar, bool enabled, quint64 channels, bool mixdown,
                                   bool subtract)
{
  if (!ExecutesCommand(ar, enabled))
    return;
  bool wholeFile = false;
  const TFrameRange range = m_document->GetProcessRange(wholeFile);
  OpenRangeAsNewWave(m_view, &range, channels, mixdown, subtract, TFilePlacement::DefaultValid());
}

void TWaveControl::_ActWaveLeftChannelCopy(const TActionRegistry* ar)
{
  CopyToNewWindow(ar, CanCopyChannel(m_document, 1), 1, false, false);
}

void TWaveControl::_ActWaveRightChannelCopy(const TActionRegistry* ar)
{
  CopyToNewWindow(ar, CanCopyChannel(m_document, 2), 2, false, false);
}

void TWaveControl::_ActWaveCopyAsIs(const TActionRegistry* ar)
{
  const bool enabled = m_document && TWaveProcessRules::HasProcessRange(*m_document);
  CopyToNewWindow(ar, enabled, enabled ? m_document->GetEditChannels() : 0, false, false);
}

void TWaveControl::_ActWaveCopyToStereo(const TActionRegistry* ar)
{
  // One channel of a selection, or the whole of a mono file.
  bool enabled = false;
  if (m_document && m_document->HasSelection())
    enabled = std::popcount(m_document->GetSelectedChannels()) == 1;
  else if (m_document && m_document->GetChannelCount() == 1)
    enabled = ProcessAllIfNoSelection() && m_document->GetLength() > 0;
  CopyToNewWindow(ar, enabled, enabled ? m_document->GetEditChannels() : 0, true, false);
}

void TWaveControl::_ActWaveCopyToMono(const TActionRegistry* ar)
{
  const bool enabled = m_document && TWaveProcessRules::HasStereoProcessRange(*m_document);
  CopyToNewWindow(ar, enabled, enabled ? m_document->GetChannelMask() : 0, true, false);
}

void TWaveControl::_ActWaveCopyToMonoAlt(const TActionRegistry* ar)
{
  const bool enabled = m_document && TWaveProcessRules::HasStereoProcessRange(*m_document);
  CopyToNewWindow(ar, enabled, enabled ? m_document->GetChannelMask() : 0, true, true);
}

void TWaveControl::_ActWaveEmptyCopy(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  std::unique_ptr<TWave> copy(NewWaveLike(*m_document));
  if (copy &&
      TProject::Instance().InsertDoc(copy.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1))
    copy.release();
}

void TWaveControl::_ActSaveSelection(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  try {
    const TFrameRange selection = m_document->GetSelection();
    std::unique_ptr<TWave> part(NewWaveFromRange(*m_document, QString(), false, selection.first,
                                                 selection.last, TWave::kCopyGivenRange,
                                                 m_document->GetEditChannels()));
    if (!part)
      return;
    // Saves here wait for their end, so the part goes as soon as it is written
    // (or refused); its file stays on the disk under the chosen name.
    OkElseShown(part->SaveUnderCurrentNameElseSelect(
        QCoreApplication::translate("TWaveControl", "Audio Selection"), true, true, 0));
  } catch (const std::exception& error) {
    TApplication::WarnUser(error, true);
  }
}

void TWaveControl::SaveChannelCommand(const TActionRegistry* ar, int channel)
{
  if (!ExecutesCommand(ar, m_document && m_document->GetChannelMask() == 3))
    return;
  if (!ShowIfFailed(TWaveProcessRules::CheckNotBeingProcessed(*m_document)))
    return;
  TSaveMode mode(TSaveMode::kSaveCopy,
                 channel == 1 ? QCoreApplication::translate("Audio", "Left Channel")
                              : QCoreApplication::translate("Audio", "Right Channel"),
                 channel);
  OkElseShown(m_document->UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr));
}

void TWaveControl::_ActSaveLeftChannel(const TActionRegistry* ar)
{
  SaveChannelCommand(ar, 1);
}

void TWaveControl::_ActSaveRightChannel(const TActionRegistry* ar)
{
  SaveChannelCommand(ar, 2);
}

void TWaveControl::_ActCreateAudioMontageFromWave(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document != nullptr))
    WaveEditorServices().CreateMontageFromAudioFile(window(), *m_document);
}

void TWaveControl::_ActCreatePodcastFromWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  if (!m_document->HasUserFileName()) {
    ExclamMessage(
        QCoreApplication::translate("TWaveControl", "Please save the file before generating the podcast."));
    return;
  }
  WaveEditorServices().CreatePodcastFromAudioFile(m_document->GetFileName().qString());
}

void TWaveControl::_ActUploadToSoundCloud(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document != nullptr))
    WaveEditorServices().UploadActiveAudioFile(*m_document);
}

void TWaveControl::_ActTriggerSequencerEventUpdate(const TActionRegistry* ar)
{
  const bool enabled = m_document && TSequencerDocument::Is(m_document->GetIdBytes());
  if (!ExecutesCommand(ar, enabled))
    return;
  // The sequencer takes the file back only once it holds the edit.
  if (!OkElseShown(TWaveSaver::SaveIfModified(*m_document)))
    return;
  g_sequencerRemoteHook->FinishedFileEdit(m_document->GetFileName().qString());
}

bool TWaveControl::HasSequencerProject() const
{
  // The file's own data name the project; reading them waits for the command.
  TAudioFile* file = m_document ? m_document->GetMainFile() : nullptr;
  return file && file->HasSequencerProjectPath();
}

void TWaveControl::_ActEditSequencerProjectFromRenderedWave(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, HasSequencerProject() && g_sequencerRemoteHook->IsAvailable()))
    return;
  _EditSequencerProjectFromRenderedWave(QString());
}

void TWaveControl::_EditSequencerProjectFromRenderedWave(const QString& application)
{
  TSequencerProjectInfo info;
  if (!m_document || !g_sequencerRemoteHook->ReadProjectInfo(*m_document, info))
    return;
  g_sequencerRemoteHook->OpenProject(info.projectFile, info.length, info.cursor, application);
}
