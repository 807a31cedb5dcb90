/*
 * Feeds the playback queue with the source that the engine prepared. A start takes the engine's
 * collector and source pattern, settles the rate and channels the device can play, and makes the
 * buffers and, if needed, the rate converter. The queue thread then pulls blocks: source frames
 * first, next silence for the chain's tail, then more silence while an expected output count is
 * set. A stop hands the collector back through the engine. Format fields change under m_mutex,
 * which is taken before the engine's lock where both are held.
 */
#include "engine/processing/TPlaybackInputPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/IPlaybackDevice.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/dsp/SincResampler.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TSampleCollector.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Points to the element constructed last and does not keep it alive.
std::atomic<TPlaybackInputPlugin*> g_registeredInput{nullptr};

constexpr int kMaxSilenceFrames = 1024;
// The channels a block of the queue holds.
constexpr int kMaxBlockChannels = 8;

void Silence(float** channels, int count, int frames)
{
  for (int c = 0; c < count; ++c)
    std::memset(channels[c], 0, size_t(frames) * sizeof(float));
}

} // namespace

// The frames that the chain should put out for the whole run. 0 means not known or nothing left to
// wait for: a start stores 0, and Process stores the count once the source and the tail are used
// up.
std::atomic<qint64>& PlaybackExpectedOutput()
{
  static std::atomic<qint64> expected{0};
  return expected;
}

// Process answers the request once, by ending the run at its next block. Without a registered
// element the call does nothing.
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
  // Clears the registration only if it still names this element, so destroying an older element
  // leaves a newer one registered.
  g_registeredInput.compare_exchange_strong(self, nullptr);
}

TPlaybackInputPlugin* TPlaybackInputPlugin::Registered()
{
  return g_registeredInput.load();
}

// A count below 1 becomes 2, then the limit applies: 6 channels on a stereo device give 2, and 12
// without an engine give 8. ReadConverted's pointer arrays rely on the result never exceeding
// kMaxBlockChannels.
int TPlaybackInputPlugin::ClampChannels(int channels)
{
  int limit = kMaxBlockChannels;
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    if (const int played = engine->GetDevice().GetPlaybackChannelCount(); played > 0)
      limit = std::min(limit, played);
  return std::min(channels < 1 ? 2 : channels, limit);
}

int TPlaybackInputPlugin::ClampRate(int rate)
{
  return rate < 1 ? 44100 : rate;
}

// The source's rate stays unless the device is in use and cannot play it. A 96000 source on such a
// device streaming at 48000 gives 48000, and OnStartProcessing then makes a converter.
int TPlaybackInputPlugin::OutputRateFor(int sourceRate)
{
  const int rate = ClampRate(sourceRate);
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine()) {
    IPlaybackDevice& device = engine->GetDevice();
    if (device.IsInUse() && !device.CanPlayRate(rate)) {
      const int fixed = device.GetStreamingSampleRate();
      if (fixed > 0)
        return fixed;
    }
  }
  return rate;
}

// The document in the engine's request wins over the current one, so the format follows what plays
// even when the user has another document in front.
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

// Input and output formats are the same because any conversion happens inside this element; the
// source's own rate is kept apart in m_sourceRate. Callers hold m_mutex.
void TPlaybackInputPlugin::TakeFormat(int rate, int channels)
{
  m_inputRate = m_sampleRate = rate;
  m_inputChannels = m_outputChannels = channels;
}

int TPlaybackInputPlugin::Dispatcher(int opcode, void* data, int value, void* extra)
{
  // The format questions of the main thread are answered from the document.
  if ((opcode == kOpGetSampleRate || opcode == kOpGetOutputChannels) && IsMainThread()) {
    // The question also stores its answer, so a later OnFormatChange gives the same value. Without
    // a document the base class answers.
    if (const TAudioObject* document = FormatDocument()) {
      QMutexLocker lock(&m_mutex);
      if (opcode == kOpGetSampleRate) {
        m_inputRate = m_sampleRate = OutputRateFor(document->GetSampleRate());
        return m_sampleRate;
      }
      m_inputChannels = m_outputChannels = ClampChannels(document->GetChannelCount());
      return m_outputChannels;
    }
  }
  return TAbstractAudioQueueElement::Dispatcher(opcode, data, value, extra);
}

int TPlaybackInputPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32&, qint32& flags)
{
  QMutexLocker lock(&m_mutex);
  m_engine.Take();
  int rate = 44100;
  int count = ClampChannels(2);
  if (const TAudioObject* document = FormatDocument()) {
    count = ClampChannels(document->GetChannelCount());
    rate = OutputRateFor(document->GetSampleRate());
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
  // The format was chosen when it was taken, for the device of that time.
  outputChannels = std::clamp(int(m_outputChannels), 1, kMaxBlockChannels);
  sampleRate = m_sampleRate <= 0 ? 44100 : m_sampleRate;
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
    // The engine's lock is already released here. Holding it while taking m_mutex would reverse
    // the order that OnInsertElement and OnStartProcessing use and could deadlock.
    QMutexLocker lock(&m_mutex);
    m_flags = pattern.ChannelSet().GetDefaultElementFlags();
    TakeFormat(OutputRateFor(pattern.GetSampleRate()), ClampChannels(pattern.GetChannelCount()));
  });
}

int TPlaybackInputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  QMutexLocker lock(&m_mutex);
  // A chain opened before the engine existed takes it now.
  m_engine.Take();
  TPlaybackEngine* engine = m_engine.Get();
  if (!engine || !engine->PrepareSource())
    return -1;
  m_delivered = 0;
  PlaybackExpectedOutput().store(0);
  // The run keeps the source it was prepared with, as the engine's own loop
  // does, even when a stop by force releases the engine's reference.
  m_collector = engine->m_collector;
  TSamplePattern source;
  {
    QMutexLocker engineLock(engine->GetMutex());
    source = engine->m_sourcePattern;
  }
  const int sourceRate = source.GetSampleRate() > 0 ? source.GetSampleRate() : 44100;
  const int rate = OutputRateFor(sourceRate);
  // A source wider than the device plays gives its first channels.
  const int channels = ClampChannels(source.GetChannelCount());
  const qint32 flags = source.ChannelSet().GetDefaultElementFlags();
  bool failed = false;
  // The chain stays open only if the format matches both this element's and the last source's.
  // m_lastStarted holds the source's own rate, so starting a 96000 source converted to 48000 a
  // second time reopens the chain again.
  const bool same = rate == m_sampleRate && channels == m_outputChannels &&
                    rate == m_lastStarted.GetSampleRate() && channels == m_lastStarted.GetChannelCount() &&
                    flags == m_flags;
  if (!same) {
    const int oldRate = m_sampleRate;
    const int oldChannels = m_outputChannels;
    // Stored before the host is asked, so that OnFormatChange answers with the new format during
    // the reopening. If the host refuses, the old rate and channels return and the start fails.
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
  // A 6-channel source on a stereo device is read into 6 buffers here, from which Process copies
  // the first 2. Otherwise m_widePointers stays empty, and Process without a converter reads
  // straight into the block.
  if (sourceChannels > channels) {
    m_wide.assign(size_t(sourceChannels), std::vector<float>(size_t(TPlaybackEngine::kBlockFrames), 0.0f));
    for (std::vector<float>& channel : m_wide)
      m_widePointers.push_back(channel.data());
  }
  // The converter and its buffers, made before the blocks run.
  m_converter.reset();
  m_sourceRate = sourceRate;
  m_sourceEnded = false;
  m_convertedStart = m_convertedEnd = 0;
  m_readAt = m_readCount = 0;
  if (!failed && sourceRate != rate) {
    m_converter = std::make_unique<TSincResampler>(channels, sourceRate, rate, 1);
    if (!m_converter->IsValid()) {
      m_converter.reset();
      failed = true;
    } else {
      // The larger count is needed: a source that names no channels counts as 1 here, while
      // ClampChannels can make it 2, and ReadConverted reads a pointer for each output channel.
      const int readChannels = std::max(sourceChannels, channels);
      m_read.assign(size_t(readChannels), std::vector<float>(size_t(TPlaybackEngine::kBlockFrames), 0.0f));
      m_readPointers.clear();
      for (std::vector<float>& channel : m_read)
        m_readPointers.push_back(channel.data());
      // Room for everything one source block becomes.
      const int room =
          int(TSincResampler::OutputLength(TPlaybackEngine::kBlockFrames, sourceRate, rate)) + 64;
      m_converted.assign(size_t(channels), std::vector<float>(size_t(room), 0.0f));
      m_convertedPointers.assign(size_t(channels), nullptr);
    }
  }
  // -1 means not asked yet; the first Process call asks the host for the tail.
  m_tail = -1;
  m_expectedComputed = false;
  m_lastStarted = source;
  m_running = !failed;
  if (failed)
    m_collector.reset(); // no stop follows a start that failed
  return failed ? -1 : 0;
}

int TPlaybackInputPlugin::OnStopProcessing(FnCollectFlushedSamples, void*)
{
  // The engine releases the run's source where it releases its own.
  if (TPlaybackEngine* engine = m_engine.Get())
    engine->FinishStop(&m_collector);
  // Drops the reference also when no engine is held and FinishStop was not called.
  m_collector.reset();
  m_running = false;
  return 0;
}

int TPlaybackInputPlugin::OnRemoveElement()
{
  m_collector.reset();
  m_engine.Release();
  return 0;
}

// Fills out from the converted buffer and refills that from the source only when it is empty. From
// 96000 to 48000, a request for 512 frames reads up to 2048, which become about 1024; the rest
// waits for the next call. Returns fewer frames at the end, 0 when nothing is left, and -1 on a
// read error.
int TPlaybackInputPlugin::ReadConverted(const std::shared_ptr<TSampleCollector>& collector, float** out,
                                        int frames)
{
  const int channels = m_outputChannels;
  TPlaybackEngine* engine = m_engine.Get();
  int produced = 0;
  while (produced < frames) {
    const int ready = m_convertedEnd - m_convertedStart;
    if (ready > 0) {
      const int n = std::min(ready, frames - produced);
      for (int c = 0; c < channels; ++c)
        std::memcpy(out[c] + produced, m_converted[size_t(c)].data() + m_convertedStart,
                    size_t(n) * sizeof(float));
      m_convertedStart += n;
      produced += n;
      continue;
    }
    m_convertedStart = m_convertedEnd = 0;
    const int room = int(m_converted[0].size());
    for (int c = 0; c < channels; ++c)
      m_convertedPointers[size_t(c)] = m_converted[size_t(c)].data();
    if (m_readAt >= m_readCount) {
      if (m_sourceEnded) {
        // The converter's last frames, which its filter still held.
        int made = room;
        // made goes in as the room and comes back as the frames written. Flushing repeats until it
        // gives 0, in case the held frames exceed the room.
        m_converter->Flush(m_convertedPointers.data(), made);
        if (made == 0)
          break;
        m_convertedEnd = made;
        continue;
      }
      // A file that cannot be read answers -1.
      const int count = collector->Read(m_readPointers.data(), 0, TPlaybackEngine::kBlockFrames,
                                        &engine->m_positionMap, {});
      // Frames already produced are handed over first; the next call reads again and reports the
      // error if it persists.
      if (count < 0)
        return produced > 0 ? produced : -1;
      if (count == 0) {
        m_sourceEnded = true;
        continue;
      }
      m_readAt = 0;
      m_readCount = count;
    }
    // What the converted buffer has no room for stays for the next round.
    while (m_readAt < m_readCount && m_convertedEnd < room) {
      const float* from[kMaxBlockChannels];
      for (int c = 0; c < channels; ++c)
        from[c] = m_readPointers[size_t(c)] + m_readAt;
      float* to[kMaxBlockChannels];
      for (int c = 0; c < channels; ++c)
        to[c] = m_convertedPointers[size_t(c)] + m_convertedEnd;
      int taken = m_readCount - m_readAt;
      int made = room - m_convertedEnd;
      // Both counts go in as what is offered and come back as what was used, so the two positions
      // advance independently.
      m_converter->Process(from, taken, to, made);
      if (taken == 0 && made == 0)
        break;
      m_readAt += taken;
      m_convertedEnd += made;
    }
  }
  return produced;
}

int TPlaybackInputPlugin::Process(TAudioBlockBuffer& block, int)
{
  AssertThreadRole(EThreadRole::kAudioQueue);
  // Read before it is cleared: the request is rare, the block loop is not.
  if (m_endRequest.load() && m_endRequest.exchange(false))
    return -1;
  TPlaybackEngine* engine = m_engine.Get();
  if (!engine || engine->IsStopping())
    return -1;
  const int frames = block.frames;
  float** out = block.Work();
  const int channels = m_outputChannels;
  if (m_tail < 0)
    m_tail = int(std::max<qint64>(0, CallHost(kHostGetTailLatency)));

  int count = -1;
  const std::shared_ptr<TSampleCollector>& collector = m_collector;
  if (collector && m_converter) {
    count = ReadConverted(collector, out, frames);
  } else if (collector) {
    // A wide read is limited to the 2048 frames of its buffers, so a larger block comes back
    // shorter.
    const bool wide = !m_widePointers.empty();
    // A file that cannot be read answers -1.
    const int wanted = wide ? std::min(frames, int(m_wide[0].size())) : frames;
    count = collector->Read(wide ? m_widePointers.data() : out, 0, wanted, &engine->m_positionMap, {});
    if (wide && count > 0)
      for (int c = 0; c < channels; ++c)
        std::memcpy(out[c], m_widePointers[size_t(c)], size_t(count) * sizeof(float));
  }
  if (count > 0) {
    m_delivered += count;
  } else if (count == 0) {
    // With a tail of 3000 and blocks of 2048 frames, silence of 2048 and then 952 frames pushes
    // out what the chain still holds.
    if (m_tail > 0) {
      count = std::min(frames, m_tail);
      m_tail -= count;
      Silence(out, channels, count);
    } else {
      // Computed once per run, from source frames after conversion and without the tail: 96000
      // delivered at a rate factor of 2 give 48000. A missing or non-positive factor counts as 1.
      if (!m_expectedComputed) {
        m_expectedComputed = true;
        TChainLatency latency;
        const double factor =
            CallHost(kHostGetChainLatency, &latency) && latency.rateFactor > 0 ? latency.rateFactor : 1.0;
        PlaybackExpectedOutput().store(std::llround(double(m_delivered) / factor));
      }
      // Silence keeps the chain running until the expected count becomes 0; count then stays 0 and
      // the run ends. A source that delivered nothing ends at once.
      if (PlaybackExpectedOutput().load() != 0) {
        count = std::min(frames, kMaxSilenceFrames);
        Silence(out, channels, count);
      }
    }
  }
  block.SetLength(std::max(count, 0));
  // Still negative after a read error or without a collector; this code differs from the -1 that
  // marks a normal end or a stop.
  if (count < 0)
    return -1019;
  return count == 0 ? -1 : count;
}
