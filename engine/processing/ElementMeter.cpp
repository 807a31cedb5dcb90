#include "engine/processing/ElementMeter.h"

#include "foundation/dsp/VectorOps.h"

#include <algorithm>
#include <new>

void TElementMeter::Clear()
{
  m_peaks.clear();
  m_overs.clear();
  m_positions.clear();
  m_lines.clear();
  m_delay = 0;
}

void TElementMeter::SizeArrays()
{
  m_peaks.assign(kMaxChannels, 0.0f);
  m_overs.assign(kMaxChannels, 0);
  m_positions.assign(kMaxChannels, 0);
}

void TElementMeter::ZeroLevels()
{
  std::fill(m_peaks.begin(), m_peaks.end(), 0.0f);
  std::fill(m_overs.begin(), m_overs.end(), 0);
}

void TElementMeter::SetDelay(int frames, int channels)
{
  m_lines.clear();
  m_delay = frames;
  std::fill(m_positions.begin(), m_positions.end(), 0);
  ZeroLevels();
  if (frames <= 0 || m_peakMode == 0)
    return;
  try {
    m_lines.assign(std::min(channels, kMaxChannels), std::vector<float>(frames, 0.0f));
  } catch (const std::bad_alloc&) {
    m_lines.clear(); // metered without delay rather than not at all
  }
}

int TElementMeter::PeaksOn(bool sticky, int channels)
{
  const int previous = m_peakMode;
  if (previous == 0) {
    m_peakMode = sticky ? -1 : 1;
    SetDelay(m_delay, channels);
  }
  return previous;
}

int TElementMeter::PeaksOff()
{
  const int previous = m_peakMode;
  if (previous != -1) {
    m_lines.clear();
    m_peakMode = 0;
  }
  return previous;
}

int TElementMeter::OversOn(bool sticky)
{
  const int previous = m_overMode;
  std::fill(m_overs.begin(), m_overs.end(), 0);
  if (sticky)
    m_overMode = -1;
  else if (m_overMode == 0)
    m_overMode = 1;
  return previous;
}

int TElementMeter::OversOff()
{
  const int previous = m_overMode;
  if (previous != -1)
    m_overMode = 0;
  return previous;
}

bool TElementMeter::TakePeaks(float* out, int count, int channels, bool opened)
{
  if (!out || count <= 0)
    return false;
  const bool copy = opened && m_peakMode != 0 && !m_peaks.empty();
  const int copied = copy ? std::min({count, channels, kMaxChannels}) : 0;
  for (int c = 0; c < copied; ++c) {
    out[c] = m_peaks[c];
    m_peaks[c] = 0.0f;
  }
  std::fill(out + copied, out + count, 0.0f);
  return copy;
}

void TElementMeter::TakeOvers(int* out, int count, int channels, bool opened)
{
  if (!out || count <= 0)
    return;
  const bool copy = opened && m_overMode != 0 && !m_overs.empty();
  const int copied = copy ? std::min({count, channels, kMaxChannels}) : 0;
  for (int c = 0; c < copied; ++c) {
    out[c] = m_overs[c];
    m_overs[c] = 0;
  }
  std::fill(out + copied, out + count, 0);
}

void TElementMeter::Delay(int channel, const float* source, float* target, int frames)
{
  if (m_delay <= 0 || channel >= static_cast<int>(m_lines.size())) {
    std::copy(source, source + frames, target);
    return;
  }
  float* line = m_lines[channel].data();
  int position = m_positions[channel];
  for (int i = 0; i < frames; ++i) {
    target[i] = line[position];
    line[position] = source[i];
    if (++position == m_delay)
      position = 0;
  }
  m_positions[channel] = position;
}

void TElementMeter::RaisePeak(int channel, float peak)
{
  if (peak > m_peaks[channel])
    m_peaks[channel] = peak;
}

void TElementMeter::CountOvers(int channel, const float* samples, int frames)
{
  int overs = 0;
  for (int i = 0; i < frames; ++i)
    overs += (samples[i] < -1.0f || samples[i] > 1.0f) ? 1 : 0;
  m_overs[channel] += overs;
}

bool TMeterScratch::Fit(int channelCount, int frameCount)
{
  const int needed = frameCount + extraFrames;
  if (channelCount == channels && needed <= frames)
    return true;
  if (!buffers.Resize(channelCount, std::max(needed, frames))) {
    channels = frames = 0;
    return false;
  }
  channels = channelCount;
  frames = std::max(needed, frames);
  return true;
}
