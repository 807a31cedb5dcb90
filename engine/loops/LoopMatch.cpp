/*
 * Scores how alike the audio is around two frames: 1000 for identical windows, less as they
 * differ. ComputeLoopMatch sizes equal windows around both points, has the cache fetch them
 * through the host into buffer 1 for a and buffer 0 for b, and scores the full width, a narrow
 * centre or both. A caller that tries many positions can pass its own cache, whose large blocks
 * then serve nearby windows without another read. Window needs a successful Fetch of its buffer
 * first.
 */
#include "engine/loops/LoopMatch.h"

#include "foundation/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <optional>

TLoopMatchCache::TLoopMatchCache(TLoopTuner& owner)
    : host(owner), channels(static_cast<int>(owner.Ask(ELoopTunerRequest::ltrChannelCount))),
      sampleRate(static_cast<int>(owner.Ask(ELoopTunerRequest::ltrSampleRate))),
      fileLength(owner.Ask(ELoopTunerRequest::ltrFileLength))
{
}

bool TLoopMatchCache::EnsureBuffer(int index, frame_t frames)
{
  TLoopChannelBuffers& buffer = m_buffers[index];
  if (!buffer.IsEmpty() && buffer.GetFrames() >= frames && buffer.GetChannelCount() == channels)
    return true;
  // Allocation replaces the contents, so the cached block is disowned first.
  m_blockStart[index] = -1;
  m_blockLength[index] = 0;
  return AllocChannelBuffers(buffer, channels, frames);
}

bool TLoopMatchCache::Fetch(int index, frame_t start, frame_t count, bool cached)
{
  if (channels < 1)
    return false;
  if (start == m_lastStart[index] && count == m_lastCount[index])
    return true;
  // Forgotten until the read succeeds, so that a failed one does not pass for a hit next time.
  m_lastStart[index] = -1;
  if (!cached) {
    if (!EnsureBuffer(index, std::max<frame_t>(count, 1)))
      return false;
    m_blockStart[index] = -1;
    TLoopReadRequest read{m_buffers[index].Pointers(), start, count, 1};
    if (host.Ask(ELoopTunerRequest::ltrReadAudio, &read) < 0)
      return false;
    m_offset[index] = 0;
  } else {
    const bool inside = m_blockStart[index] >= 0 && start >= m_blockStart[index] &&
                        start + count <= m_blockStart[index] + m_blockLength[index];
    if (!inside) {
      // The start is rounded down to a multiple of 16384 and the extra 16384 frames make up for
      // it: start 20000 with count 1000 reads 49152 frames from 16384, and the window begins at
      // offset 3616.
      const frame_t blockStart = start & ~frame_t(16383);
      const frame_t blockLength = (count + 32767) / 32768 * 32768 + 16384;
      if (!EnsureBuffer(index, blockLength))
        return false;
      TLoopReadRequest read{m_buffers[index].Pointers(), blockStart, blockLength, 1};
      if (host.Ask(ELoopTunerRequest::ltrReadAudio, &read) < 0)
        return false;
      m_blockStart[index] = blockStart;
      m_blockLength[index] = blockLength;
    }
    m_offset[index] = start - m_blockStart[index];
  }
  m_lastStart[index] = start;
  m_lastCount[index] = count;
  return true;
}

const float* TLoopMatchCache::Window(int index, int channel) const
{
  return m_buffers[index].Channel(channel) + m_offset[index];
}

void TLoopMatchCache::FreeBuffers()
{
  for (int i = 0; i < 2; ++i) {
    FreeChannelBuffers(m_buffers[i]);
    m_lastStart[i] = -1;
    m_blockStart[i] = -1;
  }
}

float LoopMatchScale()
{
  // Twice the mean of a half sine, about 1.273, computed once.
  static const float scale = [] {
    float sum = 0.0f;
    for (int k = 0; k < 100; ++k)
      sum += static_cast<float>(std::sin(k * 3.14159265 / 100));
    return 2.0f * sum / 100.0f;
  }();
  return scale;
}

namespace {

// The score of the n frames from offset (inside both fetched windows).
int WindowScore(const TLoopMatchCache& cache, frame_t offset, int n)
{
  const int channels = cache.channels;
  std::vector<double> distance(static_cast<size_t>(channels));
  // The floor keeps the division below defined for silence, which then scores 1000.
  float peak = 1e-7f;
  for (int c = 0; c < channels; ++c) {
    const float* around = cache.Window(1, c) + offset;
    const float* other = cache.Window(0, c) + offset;
    distance[static_cast<size_t>(c)] = VectorNorm(around, other, n);
    peak = std::max({peak, VectorFindMaxAbs(around, n), VectorFindMaxAbs(other, n)});
  }
  double m = distance[0];
  // Stereo takes the geometric mean, so distances 2 and 8 give 4; other channel counts use the
  // first channel alone.
  if (channels == 2) {
    const double product = distance[0] * distance[1];
    m = product > 0.0 ? std::sqrt(product) : 0.0;
  }
  const double scaled =
      m * 1000.0 / (static_cast<double>(peak) * (n * static_cast<double>(LoopMatchScale())));
  return static_cast<int>(1000.0 - std::trunc(scaled));
}

} // namespace

int ComputeLoopMatch(TLoopTuner& host, frame_t a, frame_t b, ELoopMatchMode mode, int accuracy, QString* text,
                     TLoopMatchCache* cache)
{
  std::optional<TLoopMatchCache> own;
  if (!cache)
    cache = &own.emplace(host);
  const bool cached = own.has_value() == false;
  const int rate = cache->sampleRate;
  const frame_t length = cache->fileLength;
  const frame_t w = static_cast<frame_t>(accuracy) * rate / 900;
  // Both windows shrink together near either end of the file, so they stay equally long and
  // aligned on their points. Accuracy 90 at 44100 Hz gives w = 4410; with a = 1000 and b further
  // in, far from the end, pre is 1000 and post 4410.
  const frame_t pre = std::max<frame_t>(std::min({w, a, b}), 0);
  const frame_t post = std::max<frame_t>(std::min({w, length - a, length - b}), 0);
  const frame_t full = pre + post;
  if (full <= 0 || !cache->Fetch(1, a - pre, full, cached) || !cache->Fetch(0, b - pre, full, cached))
    return kLoopMatchFailed;

  // This is 22 frames at 44100 Hz, so the narrow window spans about a millisecond around the
  // point.
  const frame_t half = (rate / 1000) / 2;
  const frame_t before = std::min(half, pre);
  const frame_t after = std::min(half, post);
  int fullScore = 0, narrowScore = 0;
  if (mode != ELoopMatchMode::kNarrow)
    fullScore = WindowScore(*cache, 0, static_cast<int>(full));
  if (mode != ELoopMatchMode::kFull) {
    if (before + after <= 0)
      return kLoopMatchFailed;
    narrowScore = WindowScore(*cache, pre - before, static_cast<int>(before + after));
  }
  if (mode == ELoopMatchMode::kNarrow)
    return narrowScore;
  if (mode == ELoopMatchMode::kBoth && text)
    *text = QStringLiteral("%1 / %2").arg(fullScore).arg(narrowScore);
  return fullScore;
}
