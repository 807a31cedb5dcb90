#include "engine/processing/TPlaybackInputPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TSampleCollector.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::atomic<TPlaybackInputPlugin*> g_registeredInput{nullptr};

constexpr int kMaxSilenceFrames = 1024;

void Silence(float** channels, int count, int frames)
{
  for (int c = 0; c < count; ++c)
    std::memset(channels[c], 0, size_t(frames) * sizeof(float));
}

} // namespace

std::atomic<qint64>& PlaybackExpectedOutput()
{
  static std::atomic<qint64> expected{0};
  return expected;
}

void SetPlaybackInputEndRequest(bool request)
{
  if (TPlaybackInputPlugin* input = g_registeredInput.load())
    input->SetEndRequest(request);
}

TPlaybackInputPlugin::TPlaybackInputPlugin(CBQueueDispatcher callback, void* userData)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  SetPluginRef(PlaybackInputRef());
  QMutexLocker lock(&m_mutex);
  g_registeredInput.store(this);
}

TPlaybackInputPlugin::~TPlaybackInputPlugin()
{
  QMutexLocker lock(&m_mutex);
  TPlaybackInputPlugin* self = this;
  g_registeredInput.compare_exchange_strong(self, nullptr);
}

TPlaybackInputPlugin* TPlaybackInputPlugin::Registered()
{
  return g_registeredInput.load();
}

int TPlaybackInputPlugin::ClampChannels(int channels)
{
  return channels == 1 || channels == 2 ? channels : 2;
}

int TPlaybackInputPlugin::ClampRate(int rate)
{
  return rate < 1 ? 44100 : std::min(rate, 48000);
}

TAudioObject* TPlaybackInputPlugin::FormatDocument()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (engine) {
    QMutexLocker lock(engine->GetMutex());
    if (TAudioObject* playing = engine->m_request.document.data())
      return playing;
  }
  return GetCurrentAudioObject();
}

void TPlaybackInputPlugin::TakeFormat(int rate, int channels)
{
  m_inputRate = m_sampleRate = rate;
  m_inputChannels = m_outputChannels = channels;
}

int TPlaybackInputPlugin::Dispatcher(int opcode, void* data, int value, void* extra)
{
  // The format questions of the main thread are answered from the document.
  if ((opcode == kOpGetSampleRate || opcode == kOpGetOutputChannels) && IsMainThread()) {
    if (const TAudioObject* document = FormatDocument()) {
      QMutexLocker lock(&m_mutex);
      if (opcode == kOpGetSampleRate) {
        m_inputRate = m_sampleRate = document->GetSampleRate();
        return m_sampleRate;
      }
      m_inputChannels = m_outputChannels = document->GetChannelCount();
      return m_outputChannels;
    }
  }
  return TAbstractAudioQueueElement::Dispatcher(opcode, data, value, extra);
}

int TPlaybackInputPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32&, qint32& flags)
{
  QMutexLocker lock(&m_mutex);
  int rate = 44100;
  int count = 2;
  if (const TAudioObject* document = FormatDocument()) {
    count = document->GetChannelCount();
    if (count <= 0 || count > 2)
      count = 2;
    rate = document->GetSampleRate();
    rate = rate < 1 ? 44100 : std::min(rate, 48000);
  }
  TakeFormat(rate, count);
  sampleRate = rate;
  channels = count;
  flags = m_flags;
  return 0;
}

int TPlaybackInputPlugin::OnFormatChange(int, qint32& outputChannels, qint32& sampleRate, qint32&,
                                         qint32& flags)
{
  QMutexLocker lock(&m_mutex);
  outputChannels = ClampChannels(m_outputChannels);
  sampleRate = m_sampleRate <= 0 ? 44100 : std::min(m_sampleRate, 48000);
  flags = m_flags;
  return 0;
}

void TPlaybackInputPlugin::OnOpcode69()
{
  ExecuteMainThreadProc([this] {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    TSamplePattern pattern;
    if (engine && engine->IsStreamOpen()) {
      QMutexLocker lock(engine->GetMutex());
      pattern = engine->m_sourcePattern;
    } else if (const TAudioObject* document = GetCurrentAudioObject()) {
      pattern = document->GetSamplePattern();
    } else {
      return;
    }
    QMutexLocker lock(&m_mutex);
    m_flags = pattern.ChannelSet().GetDefaultElementFlags();
    TakeFormat(pattern.GetSampleRate(), ClampChannels(pattern.GetChannelCount()));
  });
}

int TPlaybackInputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  QMutexLocker lock(&m_mutex);
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine || !engine->PrepareSource())
    return -1;
  m_delivered = 0;
  PlaybackExpectedOutput().store(0);
  TSamplePattern source;
  {
    QMutexLocker engineLock(engine->GetMutex());
    source = engine->m_sourcePattern;
  }
  const int rate = source.GetSampleRate();
  // The master section passes at most two channels; wider sources give
  // their first two.
  const int channels = ClampChannels(source.GetChannelCount());
  const qint32 flags = source.ChannelSet().GetDefaultElementFlags();
  bool failed = false;
  const bool same = rate == m_sampleRate && channels == m_outputChannels &&
                    rate == m_lastStarted.GetSampleRate() && channels == m_lastStarted.GetChannelCount() &&
                    flags == m_flags;
  if (!same) {
    const int oldRate = m_sampleRate;
    const int oldChannels = m_outputChannels;
    TakeFormat(rate, channels);
    m_flags = flags;
    if (CallHost(kHostReopenChain) == 0) {
      TakeFormat(oldRate, oldChannels);
      failed = true;
    }
  }
  // Room to read every channel of the source, made before the blocks run.
  const int sourceChannels = std::max(1, source.GetChannelCount());
  m_wide.clear();
  m_widePointers.clear();
  if (sourceChannels > channels) {
    m_wide.assign(size_t(sourceChannels), std::vector<float>(size_t(TPlaybackEngine::kBlockFrames), 0.0f));
    for (std::vector<float>& channel : m_wide)
      m_widePointers.push_back(channel.data());
  }
  m_tail = -1;
  m_expectedComputed = false;
  m_lastStarted = source;
  m_running = !failed;
  return failed ? -1 : 0;
}

int TPlaybackInputPlugin::OnStopProcessing(FnCollectFlushedSamples, void*)
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->FinishStop();
  m_running = false;
  return 0;
}

int TPlaybackInputPlugin::Process(TAudioBlockBuffer& block, int)
{
  AssertThreadRole(EThreadRole::kAudioQueue);
  if (m_endRequest.exchange(false))
    return -1;
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine || engine->IsStopping())
    return -1;
  const int frames = block.frames;
  float** out = block.Work();
  const int channels = m_outputChannels;
  if (m_tail < 0)
    m_tail = int(std::max<qint64>(0, CallHost(kHostGetTailLatency)));

  int count = -1;
  const std::shared_ptr<TSampleCollector> collector = engine->m_collector;
  if (collector) {
    const bool wide = !m_widePointers.empty();
    try {
      const int wanted = wide ? std::min(frames, int(m_wide[0].size())) : frames;
      count = collector->Read(wide ? m_widePointers.data() : out, 0, wanted, &engine->m_positionMap, {});
    } catch (...) {
      count = -1;
    }
    if (wide && count > 0)
      for (int c = 0; c < channels; ++c)
        std::memcpy(out[c], m_widePointers[size_t(c)], size_t(count) * sizeof(float));
  }
  if (count > 0) {
    m_delivered += count;
  } else if (count == 0) {
    if (m_tail > 0) {
      count = std::min(frames, m_tail);
      m_tail -= count;
      Silence(out, channels, count);
    } else {
      if (!m_expectedComputed) {
        m_expectedComputed = true;
        TChainLatency latency;
        const double factor =
            CallHost(kHostGetChainLatency, &latency) && latency.rateFactor > 0 ? latency.rateFactor : 1.0;
        PlaybackExpectedOutput().store(std::llround(double(m_delivered) / factor));
      }
      if (PlaybackExpectedOutput().load() != 0) {
        count = std::min(frames, kMaxSilenceFrames);
        Silence(out, channels, count);
      }
    }
  }
  block.SetLength(std::max(count, 0));
  if (count < 0)
    return -1019;
  return count == 0 ? -1 : count;
}
