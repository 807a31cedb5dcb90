#include "model/document/TBackgroundWaveSave.h"

#include "foundation/core/UsersFileError.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/file/TFileReplacement.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QThread>

#include <algorithm>

TBackgroundWaveSave::TBackgroundWaveSave(TWave& document, std::shared_ptr<TAudioFileFormatConfig> preset,
                                         const TFileName& destination, const TSaveMode& mode)
    : m_document(&document), m_preset(std::move(preset)), m_destination(destination), m_mode(mode),
      m_guard(std::make_unique<TProcessingGuard>(&document)),
      m_replacement(std::make_unique<TFileReplacement>())
{
}

TBackgroundWaveSave::~TBackgroundWaveSave()
{
  Abandon();
}

void TBackgroundWaveSave::Start(TWrite write)
{
  m_write = std::move(write);
  m_framesTotal = m_write.request.frames;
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
  if (m_framesTotal <= 0)
    return -1.0;
  return std::min(1.0, double(m_framesDone.load()) / double(m_framesTotal));
}

void TBackgroundWaveSave::Write()
{
  TSafeAudioFileWriter::TProgress progress = [this](int64_t done, int64_t) {
    m_framesDone.store(done);
    return !PauseIfRequired();
  };
  TStatus written = ResultOfUsersFileWrite(m_write.request.destination, [&]() -> TStatus {
    m_temporary = TSafeAudioFileWriter::WriteTemporary(m_write.request, m_write.source, progress,
                                                       *m_replacement, m_write.exact, &m_warnings);
    return {};
  });
  if (!written)
    m_error = std::move(written).Error();
}

void TBackgroundWaveSave::Abandon()
{
  if (m_thread) {
    RequestStop();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
  }
  m_guard.reset();
  m_document = nullptr;
  m_finished = true;
}

std::optional<TBackgroundWaveSave::TWritten> TBackgroundWaveSave::TakeWritten(const TFileName& destination)
{
  if (m_taken || m_temporary.IsEmpty() || destination != m_destination)
    return std::nullopt;
  m_taken = true;
  return TWritten{m_temporary, m_replacement.get(), m_warnings};
}

void TBackgroundWaveSave::_Finish()
{
  if (m_thread) {
    m_thread->wait();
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
  } else if (m_temporary.IsEmpty()) {
    outcome = TError::Cancelled();
  } else {
    // The same save as in the foreground, which finds its file written.
    TFileName destination = m_destination;
    outcome = TWaveSaver::SaveWithFormat(*document, m_preset, destination, m_mode);
  }
  // What was not put in place goes.
  m_replacement.reset();
  m_guard.reset();
  document->EndBackgroundSave();
  if (outcome)
    document->UpdateAfterSuccesfulSaving(m_destination, m_preset.get(), m_mode);
  emit document->SignalPossibleStyleSwitch();
  document->UpdateViewTitles(false, true);
  emit document->SignalBackgroundSaveFinished(outcome);
  if (document->DeletesItselfWhenSaved())
    TDocManager::Instance().DeleteDocAsync(document);
}
