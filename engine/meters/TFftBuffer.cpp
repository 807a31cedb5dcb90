/*
 * Gathers pushed samples in m_input until a frame is full, then windows, transforms and scales
 * each channel into m_power before the callback runs. Setup must succeed first: it sizes the
 * buffers, computes the window and makes the tasks. After each frame Process moves the overlap to
 * the front and goes on with the rest of the push. The tasks and the pushing thread share
 * m_running under m_doneMutex.
 */
#include "engine/meters/TFftBuffer.h"

#include "foundation/core/FastMemory.h"

#include <QRunnable>

#include <algorithm>
#include <cmath>

// One channel's analysis of the current frame, reused for every frame.
class TFftBuffer::TChannelTask : public QRunnable
{
public:
  // m_tasks owns the tasks and starts them again for every frame, so the pool must not delete them
  // after run().
  TChannelTask(TFftBuffer& owner, int channel) : m_owner(owner), m_channel(channel) { setAutoDelete(false); }
  // Pool thread.
  void run() override
  {
    m_owner.AnalyseChannel(m_mode, m_channel);
    std::lock_guard<std::mutex> lock(m_owner.m_doneMutex);
    // Counting down under the mutex keeps the waiting thread from missing the notification between
    // its check and its sleep.
    if (--m_owner.m_running == 0)
      m_owner.m_doneCondition.notify_all();
  }
  EModeMonitoring m_mode = EModeMonitoring::kNothing;

private:
  TFftBuffer& m_owner;
  int m_channel;
};

int GetNumSamplesInOverlap(int n, float overlap)
{
  if (overlap <= 0.0f)
    return 0;
  // At most n - 1, so that every frame takes at least one new sample; otherwise Process would loop
  // forever. For example, 2048 samples at 0.75 keep 1536.
  return std::clamp(int(double(n) * overlap), 0, n - 1);
}

TFftBuffer::TFftBuffer(TFftSettings& settings) : m_settings(settings)
{
  // With -1 idle pool threads never expire, so a frame after a pause needs no new threads.
  m_pool.setExpiryTimeout(-1);
}

TFftBuffer::~TFftBuffer()
{
  m_pool.waitForDone();
}

bool TFftBuffer::Setup(int sampleRate, int channelCount, bool prefillOverlap, bool force)
{
  // A task may still be leaving run() after m_running reached 0; it must be out before m_tasks is
  // cleared below.
  m_pool.waitForDone();
  int wanted = m_settings.fftSize;
  if (binWidthLimit != 0) {
    // Rounds up, then the loop takes the next power of two: 44100 Hz with a limit of 20 wants 2205
    // samples and gets 4096, order 12, with bins of about 10.8 Hz.
    wanted = (sampleRate + binWidthLimit - 1) / binWidthLimit;
  }
  int n = 2;
  int order = 1;
  while (n < wanted && order < 20) {
    n <<= 1;
    ++order;
  }
  if (binWidthLimit != 0)
    m_settings.fftSize = n;
  channelCount = std::max(0, channelCount);
  // The window settings are not compared here, so a change of window alone takes effect only with
  // force.
  if (channelCount != m_channels || order != m_order || n != m_size || force || !m_windowComputed) {
    m_ready = false;
    m_order = order;
    m_size = n;
    m_bins = n / 2;
    m_channels = channelCount;
    if (!m_input.Resize(channelCount, n + 2, true) || !m_work.Resize(channelCount, n + 2, true) ||
        !m_power.Resize(channelCount, n / 2, true) || !m_fft.Init(order))
      return false;
    m_windowKind = m_settings.window;
    m_window.assign(size_t(n), 0.0f);
    GenerateWindowCoefficients(m_windowKind, m_window.data(), n, m_settings.windowParameter);
    m_windowComputed = true;
    m_tasks.clear();
    for (int c = 0; c < channelCount; ++c)
      m_tasks.push_back(std::make_unique<TChannelTask>(*this, c));
    m_pool.setMaxThreadCount(std::max(1, channelCount));
    m_ready = true;
  }
  m_fill = 0;
  m_onlyPrefill = false;
  m_framesAnalysed = 0;
  if (prefillOverlap && m_settings.overlap != 0.0f) {
    const int g = GetNumSamplesInOverlap(m_size, m_settings.overlap);
    for (int c = 0; c < m_channels; ++c)
      FastZeroEx(m_input[c], g);
    m_fill = g;
    m_onlyPrefill = g > 0;
  }
  return m_ready;
}

void TFftBuffer::AnalyseChannel(EModeMonitoring /*mode*/, int c)
{
  if (c < 0 || c >= m_channels)
    return;
  float* work = m_work[c];
  const float* input = m_input[c];
  for (int i = 0; i < m_size; ++i)
    work[i] = m_window[size_t(i)] * input[i];
  m_fft.Execute(work);
  float* power = m_power[c];
  VectorPowerSpectrum(work, power, m_size, m_bins);
  // 4 / n² undoes (n / 2)², the power that an unnormalised FFT gives a sine of amplitude 1 centred
  // on a bin.
  const float scale = powerGain * 4.0f / (float(m_size) * float(m_size));
  for (int k = 0; k < m_bins; ++k)
    power[k] *= scale;
}

void TFftBuffer::AnalyseFrame(EModeMonitoring mode)
{
  if (!multiTasking || m_channels <= 1) {
    for (int c = 0; c < m_channels; ++c)
      AnalyseChannel(mode, c);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_doneMutex);
    // Set before any task starts, since a quick task may count down before the next one is queued.
    m_running = m_channels - 1;
  }
  for (int c = 1; c < m_channels; ++c) {
    m_tasks[size_t(c)]->m_mode = mode;
    m_pool.start(m_tasks[size_t(c)].get());
  }
  // The first channel on this thread, while the pool runs the others.
  AnalyseChannel(mode, 0);
  std::unique_lock<std::mutex> lock(m_doneMutex);
  m_doneCondition.wait(lock, [this] { return m_running == 0; });
}

void TFftBuffer::Process(const float* const* channels, int offset, int frames, int position,
                         EModeMonitoring mode, const TOnFrame& onFrame)
{
  if (!m_ready)
    return;
  if (!channels) {
    if (m_fill > 0) {
      for (int c = 0; c < m_channels; ++c)
        FastZeroEx(m_input[c] + m_fill, m_size - m_fill);
      for (int c = 0; c < m_channels; ++c)
        AnalyseChannel(mode, c);
      ++m_framesAnalysed;
      if (onFrame)
        onFrame(m_input.GetBuffers(), m_framePosition);
    }
    if (onFrame)
      onFrame(nullptr, 0);
    return;
  }
  if (frames <= 0)
    return;
  int consumed = 0;
  for (;;) {
    // A zero prefill does not count as the frame's start: the position is that of its first real
    // sample.
    if (m_fill == 0 || m_onlyPrefill)
      m_framePosition = position + consumed;
    const int n = std::min(frames - consumed, m_size - m_fill);
    for (int c = 0; c < m_channels; ++c)
      FastCopyEx(m_input[c] + m_fill, channels[c] + offset + consumed, n);
    m_fill += n;
    consumed += n;
    if (n > 0)
      m_onlyPrefill = false;
    if (m_fill < m_size)
      return;
    AnalyseFrame(mode);
    ++m_framesAnalysed;
    if (onFrame)
      onFrame(m_input.GetBuffers(), m_framePosition);
    m_fill = 0;
    const int g = GetNumSamplesInOverlap(m_size, m_settings.overlap);
    if (g > 0) {
      for (int c = 0; c < m_channels; ++c)
        FastMoveEx(m_input[c], m_input[c] + m_size - g, g);
      m_fill = g;
      // The next frame starts at the kept samples: with 2048 samples and 1024 kept, a frame at 0
      // is followed by one at 1024.
      m_framePosition += m_size - g;
    }
    if (consumed == frames)
      return;
  }
}
