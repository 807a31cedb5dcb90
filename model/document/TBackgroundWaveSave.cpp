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
      m_guard(std::make_unique<TProcessingGuard>(&document))
{
}

TBackgroundWaveSave::~TBackgroundWaveSave()
{
  Abandon();
}

void TBackgroundWaveSave::Start(std::vector<TWrite> writes)
{
  for (TWrite& write : writes) {
    m_framesTotal += write.request.frames;
    m_files.push_back({std::move(write), std::make_unique<TFileReplacement>()});
  }
  m_thread = QThread::create([this] { Write(); });
  m_thread->setObjectName(QStringLiteral("TBackgroundWaveSave"));
  // The end is taken up before the thread-controller model lets go of the
  // controller: the save must be whole before the task counts as done.
  connect(m_thread, SIGNAL(finished()), this, SLOT(_Finish()));
  ConnectToThread(m_thread);
  m_thread->start();
}

void TBackgroundWaveSave::Write()
{
  int64_t before = 0;
  for (TFileWrite& file : m_files) {
    TSafeAudioFileWriter::TProgress progress = [this, before](int64_t done, int64_t) {
      m_framesDone.store(before + done);
      return !PauseIfRequired();
    };
    const TWrite& write = file.write;
    TStatus written = ResultOfUsersFileWrite(write.request.destination, [&]() -> TStatus {
      file.temporary = TSafeAudioFileWriter::WriteTemporary(write.request, write.source, progress,
                                                            *file.replacement, write.exact, &file.warnings);
      return {};
    });
    if (!written) {
      m_error = std::move(written).Error();
      return;
    }
    // Cancelled: the files not written yet are not begun.
    if (file.temporary.IsEmpty())
      return;
    before += write.request.frames;
  }
}

bool TBackgroundWaveSave::AllWritten() const
{
  return !m_files.empty() && std::all_of(m_files.begin(), m_files.end(),
                                         [](const TFileWrite& file) { return !file.temporary.IsEmpty(); });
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
  // Nothing is put in place before every file is whole.
  if (!AllWritten())
    return std::nullopt;
  for (TFileWrite& file : m_files)
    if (!file.taken && file.write.request.destination == destination) {
      file.taken = true;
      return TWritten{file.temporary, file.replacement.get(), file.warnings};
    }
  return std::nullopt;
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
  } else if (!AllWritten()) {
    outcome = TError::Cancelled();
  } else {
    // The same save as in the foreground, which finds its files written.
    TFileName destination = m_destination;
    outcome = TWaveSaver::SaveWithFormat(*document, m_preset, destination, m_mode);
  }
  // What was not put in place goes.
  m_files.clear();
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
