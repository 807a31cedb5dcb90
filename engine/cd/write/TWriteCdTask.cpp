#include "engine/cd/write/TWriteCdTask.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/write/ICdWriteProgress.h"

#include <QCoreApplication>

TWriteCdTask::TWriteCdTask(int useType) : useType(useType)
{
  setObjectName(QStringLiteral("WriteCdTask"));
}

TWriteCdTask::~TWriteCdTask()
{
  wait();
}

void TWriteCdTask::Begin()
{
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
  m_success = code == int(ECdWriteResult::kWritten);
  m_ended = true;
  if (progress)
    progress->WriteEnded(m_success.load());
}
