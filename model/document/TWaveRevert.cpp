// Reverting an audio-file document to its saved files, attaching it to
// other files, and discarding its edits.
#include "framework/appkit/IInteraction.h"
#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString RevertQuestion()
{
  return QCoreApplication::translate(
      "TWave",
      "This document contains unsaved changes. Are you sure you want to revert to the last saved version?");
}

} // namespace

bool TWave::RevertToSaved(bool noQuestion)
{
  if (!HasUnsavedChanges() && !m_markers.IsModified()) {
    if (!QFileInfo::exists(GetFileName().qString()))
      return false;
    return TAudioObject::RevertToSaved();
  }
  if (!noQuestion && !g_interaction->Ask({RevertQuestion(), TQuestion::EButtons::kYesNo, true}))
    return false;
  if (!ReattachAudioFiles(m_mainFile, m_fileCount == 2 ? m_secondFile : nullptr))
    return false;
  emit SignalDataChanged();
  return true;
}

TStatus TWave::ReattachAudioFiles(TAudioFile* first, TAudioFile* second)
{
  if (!first)
    return TError{};
  if (TStatus busy = CanBeProcessed(); !busy)
    return busy;
  TProcessingGuard guard(this);
  QMutexLocker lock(GetMutex());
  // While the old state goes, the new files must not be released with it.
  first->AddUser();
  if (second)
    second->AddUser();
  m_cachedIterators.Clear();
  ClearUndoRedoMementos(true);
  for (TAudioFile* old : {m_mainFile, m_secondFile})
    if (old && old != first && old != second && old->GetOwner() == this)
      old->DetachFromDocument();
  TSamplePattern pattern = *first;
  if (second)
    pattern.ChannelSet().SetChannelCount(2);
  SetAudioProperties(pattern);
  TakeMainFile(first, true);
  m_secondFile = second;
  if (second) {
    second->SetOwner(this);
    m_fileCount = 2;
    m_fileType.properties.channels = 2;
  }
  const size_t entries = size_t(std::max(2, GetChannelCount()));
  m_channels.clear();
  m_channels.resize(entries);
  m_savedChannels.clear();
  m_savedChannels.resize(entries);
  BuildChannelsFromFiles(true, -1);
  MarkSavedState();

  m_markers.DeleteMarkers(-1);
  m_savedMarkers.DeleteMarkers(-1);
  ReadMarkers();
  m_markers.SetModified(false);

  first->ReleaseUser(false);
  if (second)
    second->ReleaseUser(false);
  SetChangedStatus(false);
  NotifyViewsAll(false);
  PublishMediaEvent(kMediaContentChanged);
  // The panels that follow every audio file (the file browser's preview,
  // the montages using it) learn of the new content too.
  if (TGlobalNotifier* notifier = TGlobalNotifier::Instance())
    notifier->SendNotification(TGlobalNotifier::kAudioFileContentChanged, 0, 0,
                               static_cast<TAudioObject*>(this));
  UpdateViewTitles(false, true);
  return {};
}

TStatus TWave::ReattachAudioFile(TAudioFile* file)
{
  TStatus attached = ReattachAudioFiles(file, nullptr);
  if (attached)
    emit SignalDataChanged();
  return attached;
}

void TWave::DiscardAllEdits()
{
  if (IsBeingPlayed())
    StopPlayback();
  if (GetBlockingState() != 0 || IsBeingProcessed())
    return;
  while (CanUndo() && UndoCurrentState()) {
  }
  ClearUndoRedoMementos(false);
}

QString TWave::GetHintAboutChangedState() const
{
  if (m_channels.Read().size() >= 2 && m_savedChannels.size() >= 2 &&
      m_channels.Read()[0] == m_savedChannels[0] && m_channels.Read()[1] == m_savedChannels[1] &&
      m_markers.IsModified())
    return QCoreApplication::translate("TWave", "Only Markers");
  return QString();
}

void TWave::OnUserOpeningAlreadyOpenedDocument()
{
  SetLimitedLifeFlag(0);
  TDocument::SetHasLimitedLife(false);
}

bool TWave::IsNotRawFile() const
{
  return m_fileType.type != 1 && m_fileType.type != 2;
}

void TWave::AnnounceFormatAndClearUndo()
{
  emit SignalUpdatedSampleRate();
  emit SignalUpdatedBitFormat();
  emit SignalUpdatedChannels();
  ClearUndoRedoMementos(false);
}
