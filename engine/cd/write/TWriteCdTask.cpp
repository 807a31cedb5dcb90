/*
 * Runs the writing of an audio disc on its own thread. StartReader sets the montage rendering
 * going, Begin starts the thread, and run passes the layout and the task to an image writer. The
 * writer's return code becomes the result, from which the success flag and the CD-Text message
 * follow before the progress window is told.
 */
#include "engine/cd/write/TWriteCdTask.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/write/ICdWriteProgress.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

TWriteCdTask::TWriteCdTask(int useType) : useType(useType)
{
  setObjectName(QStringLiteral("WriteCdTask"));
}

TWriteCdTask::~TWriteCdTask()
{
  wait();
}

TStatus TWriteCdTask::StartReader()
{
  auto* montage = const_cast<TMontage*>(layout.document);
  if (!montage)
    return TError{QCoreApplication::translate("Cd", "The disc layout has no montage to write.")};
  std::vector<std::pair<int64_t, int64_t>> ranges;
  for (const TDiscLayoutTrack& track : layout.tracks)
    ranges.emplace_back(track.start, track.start + int64_t(track.lengthFrames) * kDevoFramesPerSector);
  auto started = std::make_unique<TMontageReaderForCdDvdWritingContext>(*montage, std::move(ranges),
                                                                        bypassMasterSection);
  if (TStatus status = started->Start(); !status)
    return status;
  // Stored only once the rendering has started, so a failed start leaves the reader as it was.
  reader = std::move(started);
  return {};
}

void TWriteCdTask::Begin()
{
  // The size counts only for a thread not yet started, so it comes first.
  setStackSize(kCdThreadStackSize);
  start(QThread::NormalPriority);
}

bool TWriteCdTask::WaitForEnd(unsigned long ms)
{
  return wait(ms);
}

void TWriteCdTask::run()
{
  const TCdKitCallbacks* table = entry.hostInterface ? entry.hostInterface : &CdKitCallbacks();
  int code = int(ECdWriteResult::kFailed);
  if (table->writeAudioDisc)
    code = table->writeAudioDisc(layout, *this);
  else
    driverText = QByteArrayLiteral("No image writer serves this recorder.");
  result = ECdWriteResult(code);
  if (result == ECdWriteResult::kCdTextTooLong)
    driverText =
        QCoreApplication::translate("Cd", "The CD-Text is too long. The total CD-Text length must not exceed "
                                          "approximately 3000 characters. Reduce the CD-Text.")
            .toUtf8();
  // Success is stored before the end, so whoever sees Ended() true also reads the final outcome.
  m_success = code == int(ECdWriteResult::kWritten);
  m_ended = true;
  if (progress)
    progress->WriteEnded(m_success.load());
}
