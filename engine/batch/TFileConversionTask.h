#pragma once
// Converts one source document, whole, into a file of the output format on
// a thread of the global pool. The document stays locked until the result
// reaches the manager on the main thread (TBatchConversionTaskManager).
#include "foundation/core/TFileName.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QRunnable>
#include <QThread>
#include <QUuid>

#include <atomic>

class TBatchConversionTaskManager;
class TWave;

class TFileConversionTask : public QRunnable
{
public:
  TFileConversionTask(TBatchConversionTaskManager& manager, TWave& document, const TFileName& outputFileName,
                      const TAudioFileFormatConfig& format, const QUuid& taskId,
                      QThread::Priority priority = QThread::NormalPriority);

  void run() override;

private:
  static bool OnProgress(void* user, qint64 sourceBytes, qint64 writtenBytes, double fraction);

  TBatchConversionTaskManager& m_manager;
  TWave& m_document;
  TFileName m_outputFileName;
  TAudioFileFormatConfig m_format;
  QUuid m_taskId;
  QThread::Priority m_priority;
  // Raised once the task is made, read first by run: the pool's own hand-off
  // to its thread is invisible to a checker of threads; this one orders the
  // task's making before its run.
  std::atomic<bool> m_made{false};
};
