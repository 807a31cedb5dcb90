/*
 * Implements the job record that the main thread and the queue share. Pass numbers select a range,
 * its reader and its file names, with the single start and end as the fallback when there are no
 * ranges. The result goes the other way: SetFinished stores it under a lock, marks the job
 * finished and then tells the main thread.
 */
#include "engine/render/TRenderingOpcodes.h"

#include "engine/processing/IRenderSource.h"
#include "engine/render/RenderQueueMessages.h"
#include "engine/render/TAudioQueueController.h"
#include "foundation/core/TException.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/document/TSampleCollector.h"

#include <QCoreApplication>
#include <QMutexLocker>

void InitQueueRunSettings(TQueueRunSettings& settings)
{
  settings = TQueueRunSettings();
}

// Changes these two values only; the priority and the playback setting stay as the caller had
// them.
void MakeQuietRunSettings(TQueueRunSettings& settings)
{
  settings.editingType = EEditingType::kNone;
  settings.announceCompletion = false;
}

// A job copies this record when it is constructed, so a later change affects new jobs and not
// existing ones.
TQueueRunSettings& DefaultQueueRunSettings()
{
  static TQueueRunSettings settings;
  return settings;
}

TRenderingOpcodes::~TRenderingOpcodes() = default;

// Jobs need a shared pointer from the start, because SetFinished calls sharedFromThis, which gives
// null for an object that none owns.
QSharedPointer<TRenderingOpcodes> TRenderingOpcodes::Create()
{
  return QSharedPointer<TRenderingOpcodes>(new TRenderingOpcodes);
}

std::pair<frame_t, frame_t> TRenderingOpcodes::PassRange(int pass) const
{
  if (!ranges.empty() && pass >= 0 && pass < int(ranges.size()))
    return {ranges[size_t(pass)].start, ranges[size_t(pass)].end + 1};
  return {rangeStart, rangeEnd};
}

std::unique_ptr<TSampleCollector> TRenderingOpcodes::CreateRangeReader(frame_t from, frame_t to) const
{
  if (!source)
    throw TException(QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
  frame_t length = 0;
  return source->MakeReader(from, to, {}, length);
}

std::vector<std::vector<float>> TRenderingOpcodes::ReadFrames(frame_t from, frame_t frames) const
{
  std::unique_ptr<TSampleCollector> reader = CreateRangeReader(from, from + frames);
  std::vector<std::vector<float>> samples(size_t(SourceChannelCount()),
                                          std::vector<float>(size_t(frames), 0.f));
  std::vector<float*> pointers;
  for (auto& channel : samples)
    pointers.push_back(channel.data());
  // Reads at most 1,048,576 frames at a time, so 1,500,000 frames take at least two reads. If the
  // reader stops early, the remaining frames keep the zeros they were created with.
  for (frame_t done = 0; done < frames;) {
    const int k =
        reader->Read(pointers.data(), int(done), int(std::min<frame_t>(frames - done, 1 << 20)), nullptr, {});
    if (k <= 0)
      break;
    done += k;
  }
  return samples;
}

TAudioObject* TRenderingOpcodes::SourceDocument() const
{
  return source ? source->Document() : nullptr;
}

int TRenderingOpcodes::SourceChannelCount() const
{
  return source ? source->ChannelCount() : 0;
}

std::unique_ptr<TSampleCollector>
TRenderingOpcodes::CreateRenderSource(int pass, frame_t& length, QString* regionName, bool lowPriority) const
{
  const auto [from, to] = PassRange(pass);
  if (regionName)
    *regionName = !ranges.empty() && pass < int(ranges.size()) ? ranges[size_t(pass)].name : QString();
  // The source object can outlive its document, so both are checked.
  if (!source || !source->Document())
    throw TException(QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
  std::unique_ptr<TSampleCollector> collector =
      source->MakeReader(from, to, TRenderRead{lowPriority, skipMutes}, length);
  // A negative length is the source's sign that the rolled-out loops are too long, not a frame
  // count.
  if (length < 0)
    throw TException(QCoreApplication::translate(
        "Render",
        "The \"Roll out loops\" setting would generate too many samples. The operation was cancelled."));
  return collector;
}

TFileName TRenderingOpcodes::OutputFileName(int pass, int format) const
{
  if (pass < 0 || pass >= int(fileNames.size()) || format < 0 ||
      format >= int(fileNames[size_t(pass)].size()))
    return {};
  return fileNames[size_t(pass)][size_t(format)];
}

const TCdTrackVariables& TRenderingOpcodes::PassCdVariables(int pass) const
{
  if (pass >= 0 && pass < int(rangeCdVariables.size()))
    return rangeCdVariables[size_t(pass)];
  return cdVariables;
}

bool TRenderingOpcodes::IsStopRequested() const
{
  return cancelled.load() || (controller && controller->IsStopRequested());
}

// The order matters: the result is stored before the finished flag is set, so a thread that sees
// the flag can read the final result.
void TRenderingOpcodes::SetFinished(TStatus status, const TFileNameList& written)
{
  {
    QMutexLocker lock(&m_resultLock);
    m_result = std::move(status);
    m_written = written;
  }
  // Result takes the same non-recursive lock, so it must be called after the block above has
  // released it; the status parameter has been moved from by now.
  const bool ok = Result().IsOk();
  finished.store(true);
  // The job lives until every receiver has heard of its end, even when one
  // of them lets go of the last other reference.
  QSharedPointer<TRenderingOpcodes> self = sharedFromThis();
  TMainThreadVitalMessageManager::PostOrExecute(new TMessOnEndOfBackgroundQueue(self));
  QMetaObject::invokeMethod(
      this, [self, ok] { emit self->Finished(ok); }, Qt::QueuedConnection);
}

TStatus TRenderingOpcodes::Result() const
{
  QMutexLocker lock(&m_resultLock);
  return m_result;
}

TFileNameList TRenderingOpcodes::WrittenNames() const
{
  QMutexLocker lock(&m_resultLock);
  return m_written;
}
