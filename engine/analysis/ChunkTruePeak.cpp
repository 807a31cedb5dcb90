#include "engine/analysis/ChunkTruePeak.h"

#include "engine/processors/loudness/UpsamplerSinc.h"

#include <algorithm>
#include <cstdint>

namespace {

// The inputs upsampled at a time: their output stays in the first cache.
constexpr int kPieceFrames = 2048;
// The first part's first frames, which look back over the chunk before.
constexpr int kSeamFrames = 64;

} // namespace

TChunkTruePeak::TChunkTruePeak(double sampleRate, float factor)
{
  // The meters' own kernel, so that the peak is the true-peak meter's.
  UpsamplerSinc upsampler(kPieceFrames, sampleRate, factor);
  upsampler.Prepare();
  const std::vector<float>& kernel = upsampler.GetKernel();
  m_filter =
      std::make_unique<TFirState>(kernel.data(), int(kernel.size()), kPieceFrames, upsampler.GetFactor());
  m_history = m_filter->GetHistory();
  // The frames after the last that still reach the kernel's centre.
  m_finishFrames = int(kernel.size() / 2) / upsampler.GetFactor() + 1;
  // Enough that the rest of a chunk looks back over itself alone, and
  // enough for the outputs that let the last chunk ring out.
  m_seamFrames = std::max({m_history, m_finishFrames, kSeamFrames});
  for (TPart& part : m_parts)
    part.scratch.resize(size_t(kPieceFrames));
  // Before the first chunk the filter holds silence.
  m_tail.assign(size_t(m_history), 0.0f);
  m_seam.assign(size_t(m_history + m_seamFrames), 0.0f);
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
    part.peak = std::max(part.peak, m_filter->PeakInPlace(in + done, n, part.scratch.data()));
    done += n;
  }
}

void TChunkTruePeak::UpsampleAfterTail(TPart& part, const float* chunk, int frames)
{
  std::copy(m_tail.begin(), m_tail.end(), m_seam.begin());
  if (chunk)
    std::copy_n(chunk, frames, m_seam.begin() + m_history);
  else
    std::fill_n(m_seam.begin() + m_history, frames, 0.0f);
  Upsample(part, m_seam.data() + m_history, frames);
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
    const int seam = std::min(to, m_seamFrames);
    UpsampleAfterTail(part, chunk, seam);
    Upsample(part, chunk + seam, to - seam);
    KeepTail(chunk, frames);
    return;
  }
  if (to > from)
    Upsample(part, chunk + from, to - from);
}

void TChunkTruePeak::Finish()
{
  // The first part has every chunk's end: it lets the last one ring out.
  UpsampleAfterTail(m_parts[0], nullptr, m_finishFrames);
}

float TChunkTruePeak::GetPeak() const
{
  float peak = 0.0f;
  for (const TPart& part : m_parts)
    peak = std::max(peak, part.peak);
  return peak;
}
