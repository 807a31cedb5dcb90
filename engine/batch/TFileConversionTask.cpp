#include "engine/batch/TFileConversionTask.h"

#include "engine/batch/TBatchConversionTaskManager.h"
#include "foundation/core/TResult.h"
#include "model/document/ResampledSource.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"

#include <QMetaObject>

#include <exception>
#include <memory>

TFileConversionTask::TFileConversionTask(TBatchConversionTaskManager& manager, TWave& document,
                                         const TFileName& outputFileName,
                                         const TAudioFileFormatConfig& format, const QUuid& taskId,
                                         QThread::Priority priority)
    : m_manager(manager), m_document(document), m_outputFileName(outputFileName), m_format(format),
      m_taskId(taskId), m_priority(priority)
{
  m_made.store(true, std::memory_order_release);
}

void TFileConversionTask::run()
{
  (void)m_made.load(std::memory_order_acquire);
  QThread::currentThread()->setPriority(m_priority);
  TFileNameList written;
  bool success = false;
  try {
    TRangeProcessing request;
    // A format at another rate gets the audio converted block by block.
    std::shared_ptr<TResamplingBlocks> resampling;
    if (m_format.SampleRate() != 0 && m_format.SampleRate() != m_document.GetSampleRate()) {
      resampling = MakeResamplingBlocks(m_document.GetChannelCount(), m_document.GetSampleRate(),
                                        m_format.SampleRate(), kSaveConversionQuality);
      request.callback = &ResampleBlock;
      request.user = resampling.get();
      request.outputRate = m_format.SampleRate();
      request.outputChannels = m_document.GetChannelCount();
    }
    request.format = &m_format;
    request.channels = m_document.ChannelSet();
    request.first = 0;
    request.last = m_document.GetLength() - 1;
    request.outputFileName = m_outputFileName;
    request.progress = &TFileConversionTask::OnProgress;
    request.progressUser = this;
    request.keepFile = true;
    // The source stays as it is: the copy is done once whole under its
    // name, as a rip or a copy of the file would be, and a batch of many
    // files does not wait for the disk after every one of them.
    request.doneWhenWhole = true;
    request.writtenNames = &written;
    // The output is written under a temporary name and takes its own only
    // once complete: a failed or cancelled conversion leaves nothing.
    success = TWaveRangeProcessing::ProcessRangeToFile(m_document, request).IsOk();
  } catch (...) {
    success = false;
  }
  QStringList names;
  for (const TFileName& name : written)
    names.append(name.qString());
  TBatchConversionTaskManager* manager = &m_manager;
  const QUuid id = m_taskId;
  QMetaObject::invokeMethod(
      manager, [manager, id, names, success] { manager->ConversionEnded(id, names, success); },
      Qt::QueuedConnection);
  manager->WorkerEnded();
}

bool TFileConversionTask::OnProgress(void* user, qint64, qint64, double fraction)
{
  auto* task = static_cast<TFileConversionTask*>(user);
  return task->m_manager.ReportProgress(task->m_taskId, float(fraction));
}
