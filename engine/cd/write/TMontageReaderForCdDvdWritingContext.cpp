#include "engine/cd/write/TMontageReaderForCdDvdWritingContext.h"

#include "engine/cd/write/ICdWriteProgress.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/TMontageStreamer.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int16_t ToCdSample(float value)
{
  const float scaled = std::nearbyint(value * 32768.0f);
  return int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
}

} // namespace

TMontageReaderForCdDvdWritingContext::TMontageReaderForCdDvdWritingContext(
    TMontage& montage, std::vector<std::pair<int64_t, int64_t>> ranges)
    : m_montage(montage), m_ranges(std::move(ranges)), m_ring(size_t(kCapacityFrames) * kChannels, 0)
{
}

TMontageReaderForCdDvdWritingContext::~TMontageReaderForCdDvdWritingContext()
{
  {
    const std::lock_guard lock(m_lock);
    m_readerGone = true;
  }
  m_spaceAvailable.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

TStatus TMontageReaderForCdDvdWritingContext::Start()
{
  if (m_montage.GetSampleRate() != 44100)
    return TError{QStringLiteral("The montage's sample rate is not 44100 Hz.")};
  m_thread = std::thread([this] { Render(); });
  return {};
}

void TMontageReaderForCdDvdWritingContext::Render()
{
  int64_t end = 0;
  for (const auto& range : m_ranges)
    end = std::max(end, range.second);
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(m_montage.GetMutex());
    TMontageStreamOptions options;
    options.rendering = true;
    options.markRange = TFrameRange(0, std::max<frame_t>(GetEndWithTails(m_montage), frame_t(end)) - 1);
    streamer = std::make_unique<TMontageStreamer>(m_montage, options);
  }
  {
    TSampleRangeList& list = streamer->GetRangeList();
    QMutexLocker lock(list.GetMutex());
    list.AddRange(0, frame_t(end));
    list.Seek(0, true, true);
  }
  streamer->Prepare();
  const int channels = std::max(1, streamer->GetOutputChannelCount());
  // A mono montage streams in two channels of which the first is its own:
  // that one goes to both sides of the disc.
  const int heard = std::clamp(m_montage.GetSamplePattern().GetChannelCount(), 1, channels);
  constexpr int kBlock = TMontageStreamer::kBlockSize;
  std::vector<std::vector<float>> buffers(size_t(channels), std::vector<float>(kBlock, 0.0f));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  std::vector<int16_t> samples(size_t(kBlock) * kChannels);
  int64_t position = 0;
  size_t range = 0;
  while (position < end && range < m_ranges.size()) {
    const int wanted = int(std::min<int64_t>(kBlock, end - position));
    int got = streamer->Read(pointers.data(), 0, wanted, nullptr, {});
    if (got <= 0) {
      // The montage ran out: what is left of the disc is silence.
      got = wanted;
      for (auto& buffer : buffers)
        std::fill(buffer.begin(), buffer.begin() + got, 0.0f);
    }
    // Keep the frames of this block that lie in the ranges.
    int kept = 0;
    for (int i = 0; i < got; ++i) {
      const int64_t frame = position + i;
      while (range < m_ranges.size() && frame >= m_ranges[range].second)
        ++range;
      if (range >= m_ranges.size() || frame < m_ranges[range].first)
        continue;
      for (int c = 0; c < kChannels; ++c)
        samples[size_t(kept * kChannels + c)] =
            ToCdSample(buffers[size_t(std::min(c, heard - 1))][size_t(i)]);
      ++kept;
    }
    position += got;
    if (kept > 0 && !Push(samples.data(), kept))
      break;
  }
  {
    const std::lock_guard lock(m_lock);
    m_producerEnded = true;
  }
  m_dataAvailable.notify_all();
}

bool TMontageReaderForCdDvdWritingContext::Push(const int16_t* samples, int frames)
{
  std::unique_lock lock(m_lock);
  while (frames > 0) {
    m_spaceAvailable.wait(lock, [this] { return m_fill < kCapacityFrames || m_readerGone; });
    if (m_readerGone)
      return false;
    const int k = std::min({frames, kCapacityFrames - m_fill, kCapacityFrames - m_writePos});
    std::copy_n(samples, size_t(k) * kChannels, m_ring.begin() + ptrdiff_t(m_writePos) * kChannels);
    samples += ptrdiff_t(k) * kChannels;
    frames -= k;
    m_fill += k;
    m_writePos = (m_writePos + k) % kCapacityFrames;
    m_dataAvailable.notify_all();
  }
  return true;
}

bool TMontageReaderForCdDvdWritingContext::Read(int16_t* buffer, int frames, ICdWriteProgress* progress)
{
  int remaining = frames;
  std::unique_lock lock(m_lock);
  while (remaining > 0) {
    m_dataAvailable.wait(lock, [this] { return m_fill > 0 || m_producerEnded; });
    if (m_fill == 0)
      break; // the producer ended before the kit had all its frames
    int readPos = m_writePos - m_fill;
    if (readPos < 0)
      readPos += kCapacityFrames;
    const int k = std::min({remaining, m_fill, kCapacityFrames - readPos});
    std::copy_n(m_ring.begin() + ptrdiff_t(readPos) * kChannels, size_t(k) * kChannels, buffer);
    buffer += ptrdiff_t(k) * kChannels;
    remaining -= k;
    m_fill -= k;
    if (progress)
      progress->StoreReadAdvance(float(m_fill) / float(kCapacityFrames));
    m_spaceAvailable.notify_all();
  }
  if (remaining == 0 && byteSwap) {
    auto* swapped = reinterpret_cast<uint16_t*>(buffer) - ptrdiff_t(frames) * kChannels;
    for (int i = 0; i < frames * kChannels; ++i)
      swapped[i] = uint16_t((swapped[i] << 8) | (swapped[i] >> 8));
  }
  return remaining == 0;
}
