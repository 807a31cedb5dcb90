#include "engine/render/TRenderingOpcodes.h"

#include "engine/render/RenderQueueMessages.h"
#include "engine/render/TAudioQueueController.h"
#include "foundation/core/TException.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// Rolled-out loops beyond this many frames refuse the rendering.
constexpr frame_t kRollOutLimit = frame_t(1) << 40;

} // namespace

void InitQueueRunSettings(TQueueRunSettings& settings)
{
  settings = TQueueRunSettings();
}

void MakeQuietRunSettings(TQueueRunSettings& settings)
{
  settings.editingType = EEditingType::kNone;
  settings.announceCompletion = false;
}

TQueueRunSettings& DefaultQueueRunSettings()
{
  static TQueueRunSettings settings;
  return settings;
}

TRenderingOpcodes::~TRenderingOpcodes() = default;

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

std::unique_ptr<TSampleCollector> TRenderingOpcodes::MakeReader(bool lowPriority) const
{
  TWave* wave = document.data();
  if (!wave)
    throw TException(QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
  TFileAccessOptions options;
  options.Init(133, 65536, TFileAccessOptions::kNoLimit, lowPriority ? 2 : 0);
  return std::make_unique<TSampleCollector>(false, wave->SampleSource(), TSampleCollector::kFloatFormat,
                                            channelMask, options);
}

std::unique_ptr<TSampleCollector> TRenderingOpcodes::CreateRangeReader(frame_t from, frame_t to) const
{
  if (sourceFactory) {
    frame_t length = 0;
    return sourceFactory(from, to, length);
  }
  auto collector = MakeReader(false);
  collector->MeasurePlayLength(from, to, false, false, kRollOutLimit);
  return collector;
}

std::vector<std::vector<float>> TRenderingOpcodes::ReadFrames(frame_t from, frame_t frames) const
{
  std::unique_ptr<TSampleCollector> reader = CreateRangeReader(from, from + frames);
  std::vector<std::vector<float>> samples(size_t(SourceChannelCount()),
                                          std::vector<float>(size_t(frames), 0.f));
  std::vector<float*> pointers;
  for (auto& channel : samples)
    pointers.push_back(channel.data());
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
  if (TWave* wave = document.data())
    return wave;
  return otherSource.data();
}

int TRenderingOpcodes::SourceChannelCount() const
{
  if (!document && otherSource)
    return otherSourceChannels;
  const TWave* wave = document.data();
  if (!wave)
    return 0;
  int n = 0;
  for (int c = 0; c < wave->GetChannelCount() && c < 64; ++c)
    n += (channelMask & wave->GetChannelMask()) >> c & 1 ? 1 : 0;
  return n;
}

std::unique_ptr<TSampleCollector>
TRenderingOpcodes::CreateRenderSource(int pass, frame_t& length, QString* regionName, bool lowPriority) const
{
  const auto [from, to] = PassRange(pass);
  if (regionName)
    *regionName = !ranges.empty() && pass < int(ranges.size()) ? ranges[size_t(pass)].name : QString();
  std::unique_ptr<TSampleCollector> collector;
  if (sourceFactory) {
    if (!otherSource)
      throw TException(
          QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
    collector = sourceFactory(from, to, length);
  } else {
    collector = MakeReader(lowPriority);
    length = collector->MeasurePlayLength(from, to, false, skipMutes, kRollOutLimit);
  }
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

void TRenderingOpcodes::SetFinished(TStatus status, const TFileNameList& written)
{
  {
    QMutexLocker lock(&m_resultLock);
    m_result = std::move(status);
    m_written = written;
  }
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
