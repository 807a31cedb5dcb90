#include "engine/analysis/ChunkTruePeak.h"

#include "engine/processors/loudness/UpsamplerSinc.h"

#include <algorithm>
#include <cstdint>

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
  for (TPart& part : m_parts) {
    part.filter = std::make_unique<TFirState>(kernel.data(), int(kernel.size()), kPieceFrames, m_factor);
    part.upsampled.resize(size_t(kPieceFrames * m_factor));
  }
  // Before the first chunk the filters hold silence.
  m_tail.assign(size_t(m_history), 0.0f);
}

int TChunkTruePeak::PartStart(int frames, int part) const
{
  if (part <= 0)
    return 0;
  if (part >= kParts || frames / kParts <= m_history)
    return frames;
  return int(int64_t(frames) * part / kParts);
}

void TChunkTruePeak::Upsample(TPart& part, const float* in, int frames)
{
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, kPieceFrames);
    part.peak = std::max(part.peak, part.filter->InterpolatePeak(in + done, n, part.upsampled.data()));
    done += n;
  }
}

void TChunkTruePeak::Prime(TPart& part, const float* in, int frames)
{
  // Its outputs were another part's, or are measured again after it.
  const float peak = part.peak;
  Upsample(part, in, frames);
  part.peak = peak;
}

void TChunkTruePeak::KeepTail(const float* chunk, int frames)
{
  const int kept = std::min(frames, m_history);
  std::move(m_tail.begin() + kept, m_tail.end(), m_tail.begin());
  std::copy_n(chunk + frames - kept, kept, m_tail.end() - kept);
}

void TChunkTruePeak::MeasurePart(int which, const float* chunk, int frames)
{
  const int from = PartStart(frames, which), to = PartStart(frames, which + 1);
  TPart& part = m_parts[which];
  if (which == 0) {
    Prime(part, m_tail.data(), m_history);
    Upsample(part, chunk, to);
    KeepTail(chunk, frames);
    return;
  }
  if (to <= from)
    return;
  Prime(part, chunk + from - m_history, m_history);
  Upsample(part, chunk + from, to - from);
}

void TChunkTruePeak::Finish()
{
  // The first part's filter has every chunk's end: it lets the last one ring out.
  TPart& first = m_parts[0];
  Prime(first, m_tail.data(), m_history);
  const std::vector<float> silence(size_t(m_finishFrames), 0.0f);
  Upsample(first, silence.data(), m_finishFrames);
}

float TChunkTruePeak::GetPeak() const
{
  float peak = 0.0f;
  for (const TPart& part : m_parts)
    peak = std::max(peak, part.peak);
  return peak;
}
