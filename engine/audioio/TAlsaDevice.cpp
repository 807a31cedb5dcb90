/*
 * Streams one ALSA PCM: a thread reads a period of captured samples, hands the block to the
 * client, and writes the client's output back. NegotiateBlockSize belongs before StartStream,
 * because a side is used only when its period equals the block size. The blocking ALSA calls pace
 * the loop, so no timer is needed. The thread owns the PCM handles and interleaved buffers from
 * StartStream until StopStream has joined it. A failure ends the thread by itself, but the device
 * counts as streaming until StopStream is called.
 */
#include "engine/audioio/TAlsaDevice.h"

#include "engine/audioio/DeviceThreadPriority.h"

#include <algorithm>
#include <chrono>

namespace Vantorell::Quilo {

namespace {

// Periods in the ALSA buffer: enough to ride out a late block, few enough
// to keep the latency near the block size.
constexpr snd_pcm_uframes_t kPeriodsPerBuffer = 3;

// Sets up access, format and channels on fresh parameters; false when the PCM refuses.
bool SetBasics(snd_pcm_t* pcm, snd_pcm_hw_params_t* hw, int channels)
{
  // The first call fills in every configuration the PCM can do and each later one narrows it, so
  // the order matters. Interleaved access is what snd_pcm_readi and snd_pcm_writei in Run require.
  return snd_pcm_hw_params_any(pcm, hw) >= 0 &&
         snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
         snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_FLOAT_LE) >= 0 &&
         snd_pcm_hw_params_set_channels(pcm, hw, unsigned(channels)) >= 0;
}

} // namespace

TAlsaDevice::TAlsaDevice(const std::string& id, const std::string& pcm, std::u16string name, int inputs,
                         int outputs)
    : TBundleDevice(id, std::move(name)), m_pcm(pcm), m_inputChannels(inputs), m_outputChannels(outputs)
{
  MakePorts(inputs, outputs);
  // The default of 44100 stays unless the PCM refuses it and takes 48000; when neither is
  // accepted, 44100 is kept and opening decides later.
  if (!IsSampleRateSupported(m_sampleRate) && IsSampleRateSupported(48000))
    m_sampleRate = 48000;
}

TAlsaDevice::~TAlsaDevice()
{
  StopStream();
}

bool TAlsaDevice::IsSampleRateSupported(double rate) const
{
  // The running stream already holds the PCM, so it is not opened a second time; only the current
  // rate counts as supported.
  if (IsStreaming())
    return rate == m_sampleRate;
  const bool playback = m_outputChannels > 0;
  snd_pcm_t* pcm = nullptr;
  // Opened non-blocking so that a PCM in use fails at once instead of holding up the caller. Only
  // one side is asked: playback if there are outputs, otherwise capture.
  if (snd_pcm_open(&pcm, m_pcm.c_str(), playback ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE,
                   SND_PCM_NONBLOCK) < 0)
    return false;
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  const bool supported = SetBasics(pcm, hw, playback ? m_outputChannels : m_inputChannels) &&
                         snd_pcm_hw_params_test_rate(pcm, hw, unsigned(rate), 0) == 0;
  snd_pcm_close(pcm);
  return supported;
}

bool TAlsaDevice::SetSampleRate(double rate)
{
  if (IsStreaming() || !IsSampleRateSupported(rate))
    return false;
  m_sampleRate = rate;
  return true;
}

void TAlsaDevice::NegotiateBlockSize(int wanted)
{
  // OpenSide reads m_blockSize as its request, so it is set first. If 512 is wanted and the PCM
  // settles on a period of 480, the block size becomes 480; if the PCM cannot be opened, the
  // wanted size stays. The ports are resized in either case. Not for use during a stream, since
  // Run takes its frame count once at the start.
  m_blockSize = wanted;
  snd_pcm_uframes_t period = 0;
  const bool playback = m_outputChannels > 0;
  if (snd_pcm_t* pcm = OpenSide(playback ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE,
                                playback ? m_outputChannels : m_inputChannels, &period)) {
    snd_pcm_close(pcm);
    if (period > 0)
      m_blockSize = int(period);
  }
  ResizePorts();
}

// The caller owns the returned handle and must close it. The period is written only on success, so
// callers start it at 0.
snd_pcm_t* TAlsaDevice::OpenSide(snd_pcm_stream_t stream, int channels, snd_pcm_uframes_t* period) const
{
  snd_pcm_t* pcm = nullptr;
  if (channels < 1 || snd_pcm_open(&pcm, m_pcm.c_str(), stream, 0) < 0)
    return nullptr;
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  unsigned rate = unsigned(m_sampleRate);
  // The "near" calls overwrite these values with what the PCM accepts. A block of 512 asks for a
  // buffer of 1536 frames; the period is read back after the parameters are applied because it may
  // differ from the request.
  snd_pcm_uframes_t frames = snd_pcm_uframes_t(m_blockSize);
  snd_pcm_uframes_t buffer = frames * kPeriodsPerBuffer;
  int direction = 0;
  bool ok =
      SetBasics(pcm, hw, channels) && snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, &direction) >= 0 &&
      snd_pcm_hw_params_set_period_size_near(pcm, hw, &frames, &direction) >= 0 &&
      snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer) >= 0 && snd_pcm_hw_params(pcm, hw) >= 0 &&
      snd_pcm_hw_params_get_period_size(hw, &frames, &direction) >= 0;
  if (ok && stream == SND_PCM_STREAM_PLAYBACK) {
    snd_pcm_sw_params_t* sw = nullptr;
    snd_pcm_sw_params_alloca(&sw);
    // Playback begins as soon as one period has been written, without waiting for the whole buffer
    // to fill.
    ok = snd_pcm_sw_params_current(pcm, sw) >= 0 &&
         snd_pcm_sw_params_set_start_threshold(pcm, sw, frames) >= 0 && snd_pcm_sw_params(pcm, sw) >= 0;
  }
  if (!ok || snd_pcm_prepare(pcm) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  *period = frames;
  return pcm;
}

bool TAlsaDevice::StartStream(IBlockClient* client)
{
  if (IsStreaming() || !client)
    return false;
  snd_pcm_uframes_t playbackPeriod = 0;
  snd_pcm_uframes_t capturePeriod = 0;
  m_playback = OpenSide(SND_PCM_STREAM_PLAYBACK, m_outputChannels, &playbackPeriod);
  m_capture = OpenSide(SND_PCM_STREAM_CAPTURE, m_inputChannels, &capturePeriod);
  // Both sides stream one block per call: a side whose period differs from
  // the block size would drift, so it stays closed.
  if (m_playback && int(playbackPeriod) != m_blockSize) {
    snd_pcm_close(m_playback);
    m_playback = nullptr;
  }
  // With a block of 512, a capture period of 480 closes capture alone and playback still streams.
  if (m_capture && int(capturePeriod) != m_blockSize) {
    snd_pcm_close(m_capture);
    m_capture = nullptr;
  }
  if (!m_playback && !m_capture)
    return false;
  // Sized before the thread exists, so Run never allocates; a direction without channels still
  // gets one channel's worth.
  m_interleavedIn.assign(size_t(m_blockSize) * size_t(std::max(1, m_inputChannels)), 0.0f);
  m_interleavedOut.assign(size_t(m_blockSize) * size_t(std::max(1, m_outputChannels)), 0.0f);
  if (m_capture)
    snd_pcm_start(m_capture);
  // Must be set before the thread starts, or Run could see false and leave at once.
  m_running = true;
  m_thread = std::thread([this, client] { Run(client); });
  return true;
}

// The thread is joined before the handles are closed, because it may still be inside a read or
// write on them. It must not be called from the stream's own thread, which would wait for itself.
// A second call finds no thread and no handles and does nothing.
void TAlsaDevice::StopStream()
{
  m_running = false;
  if (m_thread.joinable())
    m_thread.join();
  for (snd_pcm_t** side : {&m_playback, &m_capture}) {
    if (*side) {
      snd_pcm_drop(*side);
      snd_pcm_close(*side);
      *side = nullptr;
    }
  }
}

void TAlsaDevice::Run(IBlockClient* client)
{
  using Clock = std::chrono::steady_clock;
  const snd_pcm_uframes_t frames = snd_pcm_uframes_t(m_blockSize);
  TakeDeviceThreadPriority();
  std::int64_t position = 0;
  while (m_running.load(std::memory_order_relaxed)) {
    if (m_capture) {
      snd_pcm_sframes_t got = snd_pcm_readi(m_capture, m_interleavedIn.data(), frames);
      // A successful recovery answers 0, so the block goes on as silence; a negative answer means
      // the error could not be handled and ends the stream.
      if (got < 0)
        got = snd_pcm_recover(m_capture, int(got), 1);
      if (got < 0) {
        client->DeviceFailed();
        return;
      }
      // A short read leaves the rest of the block silent: 100 frames of stereo keep the first 200
      // samples and zero everything after them.
      const size_t valid = size_t(got) * size_t(m_inputChannels);
      std::fill(m_interleavedIn.begin() + std::ptrdiff_t(std::min(valid, m_interleavedIn.size())),
                m_interleavedIn.end(), 0.0f);
      for (int c = 0; c < m_inputChannels; ++c) {
        float* samples = static_cast<float*>(getPort(kInputPorts, c)->getBuffer());
        for (snd_pcm_uframes_t f = 0; f < frames; ++f)
          samples[f] = m_interleavedIn[f * size_t(m_inputChannels) + size_t(c)];
      }
    }
    // The client gets nanoseconds of the steady clock, which setting the system time does not
    // move.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    client->ProcessBlock(now, position);
    if (m_playback) {
      for (int c = 0; c < m_outputChannels; ++c) {
        IPort* port = getPort(kOutputPorts, c);
        const float* samples = static_cast<const float*>(port->getBuffer());
        // Read once per block, so a port switched off midway does not cut the block; its channel
        // is still written, as zeros, to keep the interleaving.
        const bool active = port->isActive();
        for (snd_pcm_uframes_t f = 0; f < frames; ++f)
          m_interleavedOut[f * size_t(m_outputChannels) + size_t(c)] = active ? samples[f] : 0.0f;
      }
      snd_pcm_sframes_t put = snd_pcm_writei(m_playback, m_interleavedOut.data(), frames);
      // After a recovered underrun this block is not written again; the loop goes on with the next
      // one.
      if (put < 0)
        put = snd_pcm_recover(m_playback, int(put), 1);
      if (put < 0) {
        client->DeviceFailed();
        return;
      }
    }
    // Advances by a full block even after a recovered error, so the position counts blocks
    // processed, not frames heard.
    position += std::int64_t(frames);
  }
}

} // namespace Vantorell::Quilo
