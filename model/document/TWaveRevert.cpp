// Reverting an audio-file document to its saved files, attaching it to
// other files, and discarding its edits.
#include "model/document/TWaveRevert.h"
#include "framework/appkit/IInteraction.h"
#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/WaveViewNotices.h"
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

bool TWave::RevertToSaved()
{
  return TWaveRevert::RevertToSaved(*this, false);
}

// Makes the given files the document's audio source and rebuilds its channels, current and saved,
// from them.
void TWave::StandOnFiles(TAudioFile* first, TAudioFile* second)
{
  // A file that is passed in again stays attached, as when reverting to the same files; only
  // others owned by this document are detached.
  for (TAudioFile* old : {m_mainFile, m_secondFile})
    if (old && old != first && old != second && old->GetOwner() == this)
      old->DetachFromDocument();
  // The first file sets the format; a second file makes the document a two-channel one, with one
  // file per channel.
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
  // At least two entries even for mono, and the same number in the current and the saved list.
  const size_t entries = size_t(std::max(2, GetChannelCount()));
  m_channels.clear();
  m_channels.resize(entries);
  m_saveState.channels.clear();
  m_saveState.channels.resize(entries);
  BuildChannelsFromFiles(true, -1);
}

bool TWaveRevert::RevertToSaved(TWave& document, bool noQuestion)
{
  // Modified markers count as changes too, so they also lead to the question and the full
  // reattachment below.
  if (!document.HasUnsavedChanges() && !document.WaveMarkers().IsModified()) {
    if (!QFileInfo::exists(document.GetFileName().qString()))
      return false;
    return document.TAudioObject::RevertToSaved();
  }
  if (!noQuestion && !g_interaction->Ask({RevertQuestion(), TQuestion::EButtons::kYesNo, true}))
    return false;
  // The document is attached again to the files it already has, which drops the edits and rereads
  // the markers.
  if (!TWaveRevert::ReattachAudioFiles(document, document.GetMainFile(),
                                       document.GetFileCount() == 2 ? document.GetSecondFile() : nullptr))
    return false;
  emit document.SignalDataChanged();
  return true;
}

TStatus TWaveRevert::ReattachAudioFiles(TWave& document, TAudioFile* first, TAudioFile* second)
{
  if (!first)
    return TError{};
  // Checked before anything changes, so a refusal leaves the document as it was.
  if (TStatus busy = document.CanBeProcessed(); !busy)
    return busy;
  TProcessingGuard guard(&document);
  QMutexLocker lock(document.GetMutex());
  // While the old state goes, the new files must not be released with it.
  first->AddUser();
  if (second)
    second->AddUser();
  document.Media().DropCachedIterators();
  // The undo history belongs to the old channels, so it goes before the new files take their
  // place.
  document.ClearUndoRedoMementos(true);
  document.StandOnFiles(first, second);
  document.MarkSavedState();

  // The markers of the discarded state leave both the current and the saved list before the file's
  // markers are read.
  document.WaveMarkers().DeleteMarkers(-1);
  document.SaveState().markers.DeleteMarkers(-1);
  TWaveMarkerFiles::ReadMarkers(document);
  // Reading is no edit: with the flag left set, RevertToSaved would take the document for a
  // changed one.
  document.WaveMarkers().SetModified(false);

  // The document holds the files by now, so the temporary users can go.
  first->ReleaseUser(false);
  if (second)
    second->ReleaseUser(false);
  // Views and other listeners are told only once audio, markers and saved state agree again.
  document.SetChangedStatus(false);
  NotifyWaveViewsAll(document, false);
  document.Media().Changes().PostContentChanged();
  // The panels that follow every audio file (the file browser's preview,
  // the montages using it) learn of the new content too.
  TGlobalNotifier::NotifyAudioFileContentChanged(document);
  document.UpdateViewTitles(false, true);
  return {};
}

TStatus TWaveRevert::ReattachAudioFile(TWave& document, TAudioFile* file)
{
  TStatus attached = TWaveRevert::ReattachAudioFiles(document, file, nullptr);
  // ReattachAudioFiles leaves this signal to its callers; RevertToSaved emits it as well.
  if (attached)
    emit document.SignalDataChanged();
  return attached;
}

void TWaveRevert::DiscardAllEdits(TWave& document)
{
  if (document.IsBeingPlayed())
    document.StopPlayback();
  // A blocked or processing document keeps its edits, though its playback has already been
  // stopped.
  if (document.GetBlockingState() != 0 || document.IsBeingProcessed())
    return;
  // The condition does the work: it undoes step by step until nothing is left or a step fails.
  while (document.CanUndo() && document.UndoOperation()) {
  }
  // Clears what remains, so the discarded edits cannot be redone.
  document.ClearUndoRedoMementos(false);
}

QString TWaveRevert::GetHintAboutChangedState(const TWave& document)
{
  // The sizes are tested first because entries 0 and 1 are read next. The hint appears only when
  // both channels equal their saved state and the markers alone differ.
  if (document.Channels().Read().size() >= 2 && document.SaveState().channels.size() >= 2 &&
      document.Channels().Read()[0] == document.SaveState().channels[0] &&
      document.Channels().Read()[1] == document.SaveState().channels[1] &&
      document.WaveMarkers().IsModified())
    return QCoreApplication::translate("TWave", "Only Markers");
  return QString();
}

void TWave::OnUserOpeningAlreadyOpenedDocument()
{
  // A document the user opens explicitly must no longer count as one with a limited life.
  SetLimitedLifeFlag(0);
  TDocument::SetHasLimitedLife(false);
}

bool TWaveRevert::IsNotRawFile(const TWave& document)
{
  return document.GetFileType().type != 1 && document.GetFileType().type != 2;
}

void TWaveRevert::AnnounceFormatAndClearUndo(TWave& document)
{
  // All three signals go out whichever property changed, so listeners refresh the whole format.
  emit document.SignalUpdatedSampleRate();
  emit document.SignalUpdatedBitFormat();
  emit document.SignalUpdatedChannels();
  document.ClearUndoRedoMementos(false);
}
