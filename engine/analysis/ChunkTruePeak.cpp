#include "engine/analysis/ChunkTruePeak.h"

#include "engine/processors/loudness/UpsamplerSinc.h"

#include <algorithm>

namespace {

// The inputs upsampled at a time: their output stays in the first cache.
constexpr int kPieceFrames = 2048;

} // namespace

TChunkTruePeak::TChunkTruePeak(double sampleRate, float factor)
{
  // The meters' own kernel, so that the peak is the true-peak meter's.
  UpsamplerSinc upsampler(kPieceFrames, sampleRate, factor);
  upsampler.Prepare();
  const std::vector<float>& kernel = upsampler.GetKernel();
  m_factor = upsampler.GetFactor();
  // The samples each output phase looks back over, and the frames after
  // the last that still reach the kernel's centre.
  m_history = (int(kernel.size()) + m_factor - 1) / m_factor - 1;
  m_finishFrames = int(kernel.size() / 2) / m_factor + 1;
  for (THalf& half : m_halves) {
    half.filter = std::make_unique<TFirState>(kernel.data(), int(kernel.size()), kPieceFrames, m_factor);
    half.upsampled.resize(size_t(kPieceFrames * m_factor));
  }
  // Before the first chunk the filters hold silence.
  m_tail.assign(size_t(m_history), 0.0f);
}

int TChunkTruePeak::SplitOf(int frames) const
{
  const int split = frames / 2;
  return split > m_history ? split : frames;
}

void TChunkTruePeak::Upsample(THalf& half, const float* in, int frames)
{
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, kPieceFrames);
    half.peak = std::max(half.peak, half.filter->InterpolatePeak(in + done, n, half.upsampled.data()));
    done += n;
  }
}

void TChunkTruePeak::Prime(THalf& half, const float* in, int frames)
{
  // Its outputs were the other half's, or are measured again after it.
  const float peak = half.peak;
  Upsample(half, in, frames);
  half.peak = peak;
}

void TChunkTruePeak::KeepTail(const float* chunk, int frames)
{
  const int kept = std::min(frames, m_history);
  std::move(m_tail.begin() + kept, m_tail.end(), m_tail.begin());
  std::copy_n(chunk + frames - kept, kept, m_tail.end() - kept);
}

void TChunkTruePeak::MeasureHalf(int which, const float* chunk, int frames)
{
  const int split = SplitOf(frames);
  if (which == 0) {
    THalf& first = m_halves[0];
    Prime(first, m_tail.data(), m_history);
    Upsample(first, chunk, split);
    KeepTail(chunk, frames);
    return;
  }
  if (split == frames)
    return;
  THalf& second = m_halves[1];
  Prime(second, chunk + split - m_history, m_history);
  Upsample(second, chunk + split, frames - split);
}

void TChunkTruePeak::Finish()
{
  // The first half's filter has every chunk's end: it lets the last one ring out.
  THalf& first = m_halves[0];
  Prime(first, m_tail.data(), m_history);
  const std::vector<float> silence(size_t(m_finishFrames), 0.0f);
  Upsample(first, silence.data(), m_finishFrames);
}

float TChunkTruePeak::GetPeak() const
{
  return std::max(m_halves[0].peak, m_halves[1].peak);
}
