/*
 * Allocates fenced blocks of floats and manages a set of them, one per channel, that share one
 * capacity. Callers hold a pointer to the samples; the header in front of it and the guard words
 * behind are found again from that pointer and the stored capacity. A buffer therefore has to be
 * released through FreeChannelBuffer, since the sample pointer is not the address the allocator
 * returned. Resize first allocates what it needs, then moves or reuses samples, and only then
 * frees old buffers, which is how a failed call leaves the set unchanged.
 */
#include "model/audio/TChannelBuffers.h"

#include <QtDebug>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

// Layout of one buffer: a 64-byte header (the capacity in frames, then guard
// words), the samples (capacity a multiple of 8 floats, so the tail stays
// aligned), then 32 bytes of guard words. The samples start on a cache line,
// where the widest vector loads and stores of the conversions never split.
namespace {

constexpr std::size_t kAlignment = 64;
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kTailBytes = 32;
constexpr uint32_t kGuardWord = 0x5A0DF00Du;
// The 8-byte capacity leaves 56 of the 64 header bytes, which makes 14 guard words; the tail holds
// 8.
constexpr int kHeaderGuards = (kHeaderBytes - sizeof(int64_t)) / sizeof(uint32_t);
constexpr int kTailGuards = kTailBytes / sizeof(uint32_t);

uint8_t* BlockOf(const float* data)
{
  return reinterpret_cast<uint8_t*>(const_cast<float*>(data)) - kHeaderBytes;
}

int64_t CapacityOf(const float* data)
{
  int64_t capacity;
  std::memcpy(&capacity, BlockOf(data), sizeof capacity);
  return capacity;
}

bool WordsIntact(const uint8_t* p, int count)
{
  for (int i = 0; i < count; ++i) {
    uint32_t w;
    std::memcpy(&w, p + i * sizeof w, sizeof w);
    if (w != kGuardWord)
      return false;
  }
  return true;
}

void FillGuards(uint8_t* p, int count)
{
  for (int i = 0; i < count; ++i)
    std::memcpy(p + i * sizeof kGuardWord, &kGuardWord, sizeof kGuardWord);
}

// The largest capacity whose byte size can be represented.
constexpr qint64 kMaxFrames = static_cast<qint64>(
    (std::numeric_limits<std::size_t>::max() - kHeaderBytes - kTailBytes) / sizeof(float) / 2);

// -1 for a size that cannot be allocated.
qint64 RoundedCapacity(qint64 frames)
{
  // The limit is tested before rounding, so that adding 7 below cannot overflow.
  if (frames > kMaxFrames)
    return -1;
  // Rounds up to a multiple of 8 with at least one frame counted: 0 and 8 both give 8, 9 gives 16.
  // A request for no frames thus still gets a real buffer.
  return (std::max<qint64>(frames, 1) + 7) / 8 * 8;
}

// Null when the size cannot be represented or the memory is not there.
float* AllocateRounded(qint64 capacity)
{
  // The -1 that RoundedCapacity answers for an impossible size ends here as a null pointer.
  if (capacity <= 0 || capacity > kMaxFrames)
    return nullptr;
  // aligned_alloc takes whole multiples of the alignment.
  const std::size_t bytes =
      (kHeaderBytes + std::size_t(capacity) * sizeof(float) + kTailBytes + kAlignment - 1) / kAlignment *
      kAlignment;
  auto* block = static_cast<uint8_t*>(std::aligned_alloc(kAlignment, bytes));
  if (!block)
    return nullptr;
  const int64_t stored = capacity;
  std::memcpy(block, &stored, sizeof stored);
  FillGuards(block + sizeof stored, kHeaderGuards);
  // The tail guards follow the last sample directly. For 16 frames they start at byte 128 of a
  // 192-byte block, and the 32 bytes left over by rounding to the alignment stay unfilled.
  FillGuards(block + kHeaderBytes + std::size_t(capacity) * sizeof(float), kTailGuards);
  return reinterpret_cast<float*>(block + kHeaderBytes);
}

void ReportIfDamaged(const float* buffer)
{
  // Damage is reported but not repaired. Where Qt's asserts are disabled, the caller carries on
  // after the message.
  if (!ChannelBufferGuardsIntact(buffer)) {
    qCritical("Channel buffer %p: guard words damaged (written outside the buffer)",
              static_cast<const void*>(buffer));
    Q_ASSERT_X(false, "TChannelBuffers", "guard words damaged");
  }
}

} // namespace

float* AllocateChannelBuffer(qint64 frames)
{
  if (frames < 0)
    return nullptr;
  float* buffer = AllocateRounded(RoundedCapacity(frames));
  if (buffer)
    std::memset(buffer, 0, std::size_t(CapacityOf(buffer)) * sizeof(float));
  return buffer;
}

bool ChannelBufferGuardsIntact(const float* buffer)
{
  const uint8_t* block = BlockOf(buffer);
  const int64_t capacity = CapacityOf(buffer);
  return WordsIntact(block + sizeof(int64_t), kHeaderGuards) &&
         WordsIntact(block + kHeaderBytes + std::size_t(capacity) * sizeof(float), kTailGuards);
}

void FreeChannelBuffer(float* buffer)
{
  if (!buffer)
    return;
  ReportIfDamaged(buffer);
  std::free(BlockOf(buffer));
}

void DestroyChannelBufferVector(std::vector<float*>& buffers)
{
  for (float* buffer : buffers)
    FreeChannelBuffer(buffer);
  buffers.clear();
}

TChannelBuffers::~TChannelBuffers()
{
  Clear();
}

TChannelBuffers::TChannelBuffers(TChannelBuffers&& other) noexcept
    : m_pointers(std::move(other.m_pointers)), m_frames(std::exchange(other.m_frames, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
  // The source must end up without pointers, or both sets would free the same buffers.
  other.m_pointers.clear();
}

TChannelBuffers& TChannelBuffers::operator=(TChannelBuffers&& other) noexcept
{
  if (this != &other) {
    // The set's own buffers are freed before the pointers are overwritten; afterwards nothing
    // would refer to them.
    Clear();
    m_pointers = std::move(other.m_pointers);
    other.m_pointers.clear();
    m_frames = std::exchange(other.m_frames, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
  }
  return *this;
}

void TChannelBuffers::Clear()
{
  DestroyChannelBufferVector(m_pointers);
  m_frames = 0;
  m_capacity = 0;
}

bool TChannelBuffers::CheckGuards() const
{
  return std::all_of(m_pointers.begin(), m_pointers.end(),
                     [](const float* buffer) { return ChannelBufferGuardsIntact(buffer); });
}

bool TChannelBuffers::Resize(int channels, qint64 frames, bool zero)
{
  if (channels < 0 || frames < 0)
    return false;
  for (const float* buffer : m_pointers)
    ReportIfDamaged(buffer);

  // All buffers share one capacity, so one frame too many replaces them all: with capacity 8,
  // asking for 9 frames allocates every channel anew with 16. Asking for fewer frames keeps the
  // buffers and their capacity.
  const bool grow = channels > 0 && (m_capacity == 0 || frames > m_capacity);
  const qint64 capacity = grow ? RoundedCapacity(frames) : m_capacity;
  const int kept = std::min(channels, GetChannelCount());

  // Everything that must be allocated is allocated before anything changes.
  std::vector<float*> fresh;
  // Without growth only the added channels need memory; when channels are removed, kept equals
  // channels and this is 0.
  const int needed = grow ? channels : channels - kept;
  fresh.reserve(std::max(needed, 0));
  for (int i = 0; i < needed; ++i) {
    float* buffer = AllocateRounded(capacity);
    if (!buffer) {
      DestroyChannelBufferVector(fresh);
      return false;
    }
    fresh.push_back(buffer);
  }

  std::vector<float*> next(channels, nullptr);
  const qint64 keptFrames = zero ? 0 : std::min(m_frames, frames);
  for (int c = 0; c < channels; ++c) {
    float* target;
    if (grow) {
      target = fresh[c];
      if (c < kept && keptFrames > 0)
        std::memcpy(target, m_pointers[c], std::size_t(keptFrames) * sizeof(float));
    } else {
      target = c < kept ? m_pointers[c] : fresh[c - kept];
    }
    const qint64 keep = c < kept ? keptFrames : 0;
    // Clearing runs to the capacity, not just to the frame count. Otherwise a set shrunk from 16
    // frames to 4 and then widened to 12 would show the old samples again in frames 4 to 11.
    std::memset(target + keep, 0, std::size_t(capacity - keep) * sizeof(float));
    next[c] = target;
  }

  // Buffers no longer used: all old ones after a reallocation, else the
  // surplus channels.
  for (int c = grow ? 0 : kept; c < GetChannelCount(); ++c)
    FreeChannelBuffer(m_pointers[c]);
  m_pointers = std::move(next);
  // A set without channels goes back to capacity 0, which makes the next Resize with channels take
  // the allocating path.
  m_frames = channels > 0 ? frames : 0;
  m_capacity = channels > 0 ? capacity : 0;
  return true;
}
