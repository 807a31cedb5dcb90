/*
 * Writes a document's files on a worker thread and completes the save afterwards. Start launches
 * Write, and the thread's finished signal leads to _Finish, which runs the ordinary save over the
 * written files and reports the outcome. The worker sets m_error before it ends and _Finish reads
 * it after waiting, so it needs no lock.
 */
#include "model/document/TBackgroundWaveSave.h"

#include "framework/appkit/TDocManager.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QThread>

#include <algorithm>

TBackgroundWaveSave::TBackgroundWaveSave(TWave& document, std::shared_ptr<TAudioFileFormatConfig> preset,
                                         const TFileName& destination, const TSaveMode& mode)
    : m_document(&document), m_preset(std::move(preset)), m_destination(destination), m_mode(mode),
      m_guard(std::make_unique<TProcessingGuard>(&document))
{
}

TBackgroundWaveSave::~TBackgroundWaveSave()
{
  Abandon();
}

void TBackgroundWaveSave::Start(TWrittenAheadFiles files)
{
  m_files = std::move(files);
  m_framesTotal = m_files.FramesTotal();
  m_thread = QThread::create([this] { Write(); });
  m_thread->setObjectName(QStringLiteral("TBackgroundWaveSave"));
  // The end is taken up before the thread-controller model lets go of the
  // controller: the save must be whole before the task counts as done.
  connect(m_thread, SIGNAL(finished()), this, SLOT(_Finish()));
  ConnectToThread(m_thread);
  m_thread->start();
}

double TBackgroundWaveSave::GetProgress() const
{
  // Without a frame total there is no fraction to give, and the division is avoided.
  if (m_framesTotal <= 0)
    return -1.0;
  return std::min(1.0, double(m_framesDone.load()) / double(m_framesTotal));
}

void TBackgroundWaveSave::Write()
{
  int64_t before = 0;
  for (int i = 0; i < m_files.Count(); ++i) {
    TStatus written = m_files.WriteFile(i, [this, before](int64_t done, int64_t) {
      // Progress runs across all files: after a first file of 1000 frames, 200 done in the second
      // store 1200.
      m_framesDone.store(before + done);
      return !PauseIfRequired();
    });
    // The files after a failure or a stop are not begun.
    if (!written) {
      // A stop leaves no error; _Finish recognises it by the files not all being written.
      if (!written.Error().cancelled)
        m_error = std::move(written).Error();
      return;
    }
    before += m_files.Request(i).frames;
  }
}

void TBackgroundWaveSave::Abandon()
{
  if (m_thread) {
    // The worker uses this object's members, so it must have ended before they go.
    RequestStop();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
  }
  m_guard.reset();
  // A _Finish call still queued finds no document and returns without saving.
  m_document = nullptr;
  m_finished = true;
}

void TBackgroundWaveSave::_Finish()
{
  if (m_thread) {
    m_thread->wait();
    // The thread is the sender of the signal being handled, so its deletion is deferred.
    m_thread->deleteLater();
    m_thread = nullptr;
  }
  m_finished = true;
  TWave* document = m_document.data();
  if (!document)
    return;
  TStatus outcome;
  if (m_error) {
    outcome = *m_error;
  } else if (!m_files.AllWritten()) {
    outcome = TError::Cancelled();
  } else {
    // The same save as in the foreground, which finds its files written.
    TFileName destination = m_destination;
    outcome = TWaveSaver::SaveWithFormat(*document, m_preset, destination, m_mode);
  }
  // What was not put in place goes.
  m_files = {};
  m_guard.reset();
  // Members are still read below, so this call must not destroy the object at once.
  document->EndBackgroundSave();
  if (outcome)
    document->UpdateAfterSuccesfulSaving(m_destination, m_preset.get(), m_mode);
  emit document->SignalPossibleStyleSwitch();
  document->UpdateViewTitles(false, true);
  emit document->SignalBackgroundSaveFinished(outcome);
  if (document->DeletesItselfWhenSaved())
    TDocManager::Instance().DeleteDocAsync(document);
}
