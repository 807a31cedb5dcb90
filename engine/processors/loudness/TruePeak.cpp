/*
 * Keeps one upsampler per channel and compares the largest upsampled value of each block with the
 * channel's peak so far. SetChannels, which Prepare also goes through, builds the upsamplers, and
 * Process does nothing until they exist. Process cuts its input into pieces the upsamplers can
 * hold; ProcessPiece runs ChannelStep on each channel and then advances the shared frame count.
 * Flush sends silence down the same path.
 */
#include "engine/processors/loudness/TruePeak.h"

#include "foundation/dsp/VectorOps.h"

#include <algorithm>

TruePeak::TruePeak(int maxBlockSize, double sampleRate, float factor)
    : DSP::Algo<double>(maxBlockSize, sampleRate), m_factor(factor)
{
}

int TruePeak::Prepare()
{
  SetChannels(m_channels, m_channels);
  return 0;
}

int TruePeak::Release()
{
  m_upsamplers.clear();
  return 0;
}

int TruePeak::SetChannels(int inputs, int outputs)
{
  if (inputs != outputs || inputs <= 0)
    return 1;
  // The size test matters after construction or Release, when the count matches but there are no
  // upsamplers. A call that returns here keeps the peaks.
  if (inputs == m_channels && int(m_upsamplers.size()) == inputs)
    return 0;
  m_upsamplers.clear();
  m_channels = inputs;
  for (int c = 0; c < m_channels; ++c) {
    auto upsampler = std::make_unique<UpsamplerSinc>(m_maxBlockSize, m_sampleRate, m_factor);
    upsampler->Prepare();
    upsampler->Reset();
    m_upsamplers.push_back(std::move(upsampler));
  }
  m_peaks.assign(m_channels, 0.0f);
  m_positions.assign(m_channels, -1);
  m_pieces.assign(m_channels, nullptr);
  m_overallPeak = 0;
  m_frames = 0;
  return 0;
}

void TruePeak::Reset()
{
  m_overallPeak = 0;
  std::fill(m_peaks.begin(), m_peaks.end(), 0.0f);
  std::fill(m_positions.begin(), m_positions.end(), -1);
  m_frames = 0;
}

float TruePeak::GetPeak(int channel, qint64* position) const
{
  const bool valid = channel >= 0 && channel < int(m_peaks.size());
  if (position)
    *position = valid ? m_positions[channel] : -1;
  return valid ? m_peaks[channel] : 0.0f;
}

void TruePeak::Process(const float* const* inputs, int frames)
{
  if (int(m_upsamplers.size()) != m_channels || m_maxBlockSize <= 0)
    return;
  // With a maximum of 2048, 5000 frames go through as 2048, 2048 and 904.
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, m_maxBlockSize);
    for (int c = 0; c < m_channels; ++c)
      m_pieces[c] = inputs[c] + done;
    ProcessPiece(m_pieces.data(), n);
    done += n;
  }
}

void TruePeak::Flush()
{
  if (m_upsamplers.empty() || int(m_upsamplers.size()) != m_channels)
    return;
  // The kernel's centre lies half its length behind the newest input; one
  // frame more lets the waveform after the last frame show.
  const UpsamplerSinc& upsampler = *m_upsamplers.front();
  // At factor 4 the kernel has 81 taps: 81 / 2 = 40, 40 / 4 = 10, and one more makes 11 frames.
  const int frames = int(upsampler.GetKernel().size() / 2) / upsampler.GetFactor() + 1;
  const std::vector<float> silence(size_t(frames), 0.0f);
  const std::vector<const float*> inputs(size_t(m_channels), silence.data());
  Process(inputs.data(), frames);
}

void TruePeak::ProcessPiece(const float* const* inputs, int frames)
{
  for (int c = 0; c < m_channels; ++c)
    ChannelStep(inputs, frames, nullptr, c);
  m_overallPeak = std::max(m_overallPeak, *std::max_element(m_peaks.begin(), m_peaks.end()));
  // Advanced only after the last channel, because ChannelStep takes m_frames as the position of
  // the piece's first frame.
  m_frames += frames;
}

void TruePeak::ChannelStep(const float* const* inputs, int frames, float* perSample, int channel)
{
  UpsamplerSinc& upsampler = *m_upsamplers[channel];
  const int factor = upsampler.GetFactor();
  const float* const upsampled = upsampler.ProcessBlockInput(inputs[channel], frames);
  const int count = frames * factor;
  if (perSample)
    for (int k = 0; k < frames; ++k)
      perSample[k] = VectorFindMaxAbs(upsampled + k * factor, factor);
  // The index only when the peak grows: most blocks stay below it.
  if (VectorFindMaxAbs(upsampled, count) <= m_peaks[channel])
    return;
  // The index counts upsampled values: at factor 4, index 10 in a piece that starts at frame 2048
  // gives frame 2050. A later equal value leaves the earlier position in place.
  int at = 0;
  m_peaks[channel] = VectorFindMaxAbs(upsampled, count, &at);
  // The filter's delay is not taken off: positions are late by 10 frames.
  m_positions[channel] = m_frames + at / factor;
}
