/*
 * Records and restores document state for undo, and reports edit steps to the rest of the
 * application. An edit scope captures a memento before the edit and settles it afterwards; for
 * audio the memento holds a step into which the channels note their changes. Restoring a step
 * first captures the present state into a counter memento and then reverts, so the returned
 * counter leads back the other way. State is captured and replaced under the document lock, and
 * the notices that end a restore follow after its release.
 */
#include "model/document/WaveUndoSupport.h"

#include "framework/shell/TGlobalNotifier.h"
#include "model/document/IWaveViewSnapshot.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/TWavePlaybackNotices.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveUndoTexts.h"

#include <mutex>

namespace {
constexpr int kReadTimeMs = 4000;
// Working copies of the loop tools; each keeps its own while it records.
constexpr int kLoopEditingCopy = 1;
// These numbers double as operation ids: OnWaveUndoStepRecorded compares them with a step's id to
// spare the recording tool's own copy.
constexpr int kToneUniformizerCopy = 2;

// A recorded, undone or redone step tells the medium's users and the
// application that the audio file's content changed.
void PublishStep(TWave& wave, bool audioPart)
{
  wave.Media().Changes().PostContentChanged(audioPart ? EMediaContent::kAudio
                                                      : EMediaContent::kOtherThanAudio);
  TGlobalNotifier::NotifyAudioFileContentChanged(wave);
}

// The derived state of markers that an undo or redo replaced.
void RefreshRestoredMarkers(TWave& wave)
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  markers.SetChanged(true);
  markers.RebuildRanges();
  markers.UpdateModifiedFlag(&wave);
  wave.MarkersChanged(-1);
}

// Holds the document lock for a block, so that leaving it early also unlocks. It keeps a
// reference, so the document must outlive it.
struct TDocumentLock
{
  explicit TDocumentLock(const TWave& wave) : m_wave(wave) { m_wave.Lock(); }
  ~TDocumentLock() { m_wave.Unlock(); }
  const TWave& m_wave;
};
} // namespace

TUndoable& TWaveUndoDocument::GetUndoLists()
{
  return m_wave;
}

namespace {
// Everything of the audio state but the channels.
void CaptureAudioFacts(const TWave& wave, TWaveAudioState& audio)
{
  audio.pattern = wave.GetSamplePattern();
  audio.mainFile = wave.GetMainFile();
  audio.secondFile = wave.GetSecondFile();
  audio.channelMask = wave.GetSelectedChannels();
  audio.cursor = wave.GetCursor();
  audio.selectionStart = wave.GetSelectionStart();
  audio.selectionEnd = wave.GetSelectionEnd();
  audio.length = wave.GetLength();
}
} // namespace

void TWaveUndoDocument::CaptureUndoState(TWaveUndoMemento& memento, bool withSnapshot)
{
  TDocumentLock lock(m_wave);
  if (memento.HasAudioPart()) {
    TWaveAudioState& audio = memento.Audio();
    // The edits to come note what they change into the step.
    audio.step = m_wave.Channels().BeginStep();
    CaptureAudioFacts(m_wave, audio);
  }
  if (memento.HasMarkerPart())
    memento.CaptureMarkers(*m_wave.GetMarkerSequence());
  if (memento.HasMetaDataPart())
    memento.CaptureMetaData(m_wave.GetFileType().properties.GetMetadata(), m_wave.GetFileType().options);
  // The signal is emitted while the lock is still held, so a directly connected slot runs under
  // it.
  if (withSnapshot)
    emit m_wave.ViewRequests().SignalRecordingViewState(memento);
}

void TWaveUndoDocument::CaptureEditResult(TWaveUndoMemento& before, TWaveUndoMemento& after)
{
  TDocumentLock lock(m_wave);
  // The step opened by CaptureUndoState is settled before the state after the edit is read; the
  // second memento gets facts only and no step of its own.
  if (before.HasAudioPart() && before.Audio().step)
    m_wave.Channels().Settle(*before.Audio().step);
  if (after.HasAudioPart())
    CaptureAudioFacts(m_wave, after.Audio());
  if (after.HasMarkerPart())
    after.CaptureMarkers(*m_wave.GetMarkerSequence());
  if (after.HasMetaDataPart())
    after.CaptureMetaData(m_wave.GetFileType().properties.GetMetadata(), m_wave.GetFileType().options);
}

void TWaveUndoDocument::RestoreUndoState(const TWaveUndoMemento& memento, bool useUndoView)
{
  TDocumentLock lock(m_wave);
  if (memento.HasAudioPart()) {
    const TWaveAudioState& audio = memento.Audio();
    // A recorded step takes precedence; a whole channel set is adopted only when there is none,
    // and with neither the channels stay as they are.
    if (audio.step)
      m_wave.Channels().Revert(*audio.step);
    else if (audio.channels)
      m_wave.Channels().Adopt(audio.channels);
    // Assigns only the TSamplePattern base of the document, leaving its other members alone.
    static_cast<TSamplePattern&>(m_wave) = audio.pattern;
    m_wave.SetEditChannelMask(audio.channelMask);
    m_wave.TAudioObject::SetSelection(audio.selectionStart, audio.selectionEnd, false);
    m_wave.SetCursorPosition(audio.cursor, false);
  }
  if (memento.HasMarkerPart() && memento.GetMarkers()) {
    TMarkerSequence& markers = *m_wave.GetMarkerSequence();
    markers = *memento.GetMarkers();
    markers.RebuildRanges();
    markers.UpdateModifiedFlag(&m_wave);
    m_wave.NotifyDataChanged();
  }
  if (memento.HasMetaDataPart()) {
    TFileTypeInfo& type = m_wave.GetFileType();
    type.properties.SetMetadata(memento.GetMetaData());
    type.options = memento.GetMetaDataOptions();
    TWaveMetadataServices::ForgetIsrc(m_wave);
  }
  if (WaveEditorPreferences().undoRedoWithSnapshot) {
    const IWaveViewSnapshot* view =
        useUndoView ? memento.GetUndoViewSnapshot() : memento.GetRedoViewSnapshot();
    if (view)
      emit m_wave.ViewRequests().SignalViewStateRestored(*view);
  }
  const qint32 master = memento.GetMasterSectionState();
  if (master != TWaveUndoMemento::kMasterSectionNotRecorded)
    m_wave.SetUseMasterSection(master == TWaveUndoMemento::kUsedMasterSection);
}

void TWaveUndoDocument::OnEditStepRecorded(quint32 parts, bool lengthChanged)
{
  const bool audioPart = parts & TWaveUndoMemento::kAudioPart;
  PublishStep(m_wave, audioPart);
  m_wave.UpdateViewTitles(false, true);
  // Without audio changes a data notice is enough; only audio edits go on to refresh the views and
  // flush playback.
  if (!audioPart) {
    m_wave.NotifyDataChanged();
    return;
  }
  m_wave.NotifyViewsAfterEdit(false);
  m_wave.SignalDataChangedAndFlushPlayback(lengthChanged);
}

void TWaveUndoDocument::OnMarkerEditWithoutStep()
{
  m_wave.EmitMarkerUpdate();
}

std::unique_ptr<TUndoMemento> RestoreWaveUndoStep(TWave& wave, TUndoMemento& step, bool redo)
{
  auto* memento = dynamic_cast<TWaveUndoMemento*>(&step);
  if (!memento)
    return nullptr;
  TWaveUndoDocument document(wave);
  // Taken before the restore, because the comparisons further down decide from them which size,
  // selection and rate signals to send.
  const frame_t length = wave.GetLength();
  const TFrameRange selection = wave.GetSelection();
  const qint32 rate = wave.GetSampleRate();

  auto counter = std::make_unique<TWaveUndoMemento>(memento->GetParts(), memento->GetName(),
                                                    memento->GetOperationId(), memento->IsQuiet());
  // Must precede RestoreUndoState: it opens the counter's step, so the revert itself is noted
  // there and can be reversed later. Settle follows once the revert is done.
  document.CaptureUndoState(*counter, false);
  // The setting is recorded only when the step carries one, so the counter can put back the value
  // in use now.
  if (memento->GetMasterSectionState() != TWaveUndoMemento::kMasterSectionNotRecorded)
    counter->SetMasterSectionState(wave.GetUseMasterSection() ? TWaveUndoMemento::kUsedMasterSection
                                                              : TWaveUndoMemento::kBypassedMasterSection);
  if (WaveEditorPreferences().undoRedoWithSnapshot) {
    // A redo produces an undo step, which records the view as it is now. An undo hands the step's
    // undo view on as the counter's redo view, so a later redo restores that same view.
    if (redo)
      emit wave.ViewRequests().SignalRecordingViewState(*counter);
    else if (const IWaveViewSnapshot* view = memento->GetUndoViewSnapshot())
      counter->SetRedoViewSnapshot(view->Clone());
  }
  // An undo shows the undo view and a redo the redo view, hence the negated flag.
  document.RestoreUndoState(*memento, !redo);
  if (counter->Audio().step)
    wave.Channels().Settle(*counter->Audio().step);
  wave.NotifyViews(0, 0, 0, memento->HasAudioPart());

  if (memento->HasAudioPart() && wave.GetSampleRate() != rate) {
    emit wave.SignalUpdatedSampleRate();
    // Playback goes on at the restored rate.
    wave.RestartWithDefaultRange();
  }
  if (memento->HasMarkerPart()) {
    RefreshRestoredMarkers(wave);
    wave.NotifyDataChanged();
  }
  if (memento->HasMetaDataPart())
    emit wave.SignalMetadataChanged();
  if (wave.GetLength() != length)
    emit wave.SignalNewSize();
  if (!(wave.GetSelection() == selection))
    emit wave.SignalUpdatedSelectedRange(&wave, false);
  PublishStep(wave, memento->HasAudioPart());
  emit wave.SignalOperationDone(OperationRestoredText(memento->GetName(), redo), kReadTimeMs, 0);
  return counter;
}

void OnWaveUndoStepRecorded(TWave& wave, const TUndoMemento& step, bool quiet)
{
  const int id = step.GetOperationId();
  // Other operations drop both copies, quiet or not; a step with id 1 keeps copy 1 and drops copy
  // 2.
  if (id != kLoopEditingCopy)
    wave.WorkingCopy().Drop(kLoopEditingCopy);
  if (id != kToneUniformizerCopy)
    wave.WorkingCopy().Drop(kToneUniformizerCopy);
  if (quiet)
    return;
  const auto* memento = dynamic_cast<const TWaveUndoMemento*>(&step);
  // A step of another type counts as 0 ms, which is reported as "1 ms"; 2500 ms passes 2 whole
  // seconds as the last argument.
  const qint64 elapsed = memento ? memento->GetElapsedMilliseconds() : 0;
  emit wave.SignalOperationDone(OperationPerformedText(step.GetName(), elapsed), kReadTimeMs,
                                static_cast<int>(elapsed / 1000));
}

void OnWaveAfterUndoRedo(TWave& wave, TUndoMemento* otherTop)
{
  // The step on top of the other list ends in the state the undo or redo
  // reached; changes that no step brackets join it as well as the step just
  // made, so that either direction restores exactly.
  if (auto* memento = dynamic_cast<TWaveUndoMemento*>(otherTop))
    if (memento->HasAudioPart() && memento->Audio().step) {
      TDocumentLock lock(wave);
      wave.Channels().AlsoRecordIn(*memento->Audio().step);
    }
  wave.NotifyDataChanged();
  emit TWavePlaybackNotices::Instance().SignalAudioChanged(&wave);
  wave.UpdateViewTitles(false, true);
}
