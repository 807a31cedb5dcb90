/*
 * Allocates, resizes and frees 16-bit sample memory whose data starts on a 32-byte boundary
 * between two guard words. The tail guard sits right after the last sample, so each change of
 * count has to place it again. The raw pointer is the one to free; the data pointer lies inside
 * it.
 */
#include "model/audio/TInt16SampleBlock.h"

#include <cstdlib>
#include <cstring>

namespace {

// Covers the worst case: the data starts at most 4 + 31 = 35 bytes in, and the tail guard takes 4
// more, 39 in all.
constexpr size_t kSlack = 40;

size_t RawSize(int32_t count)
{
  return 2 * size_t(count) + kSlack;
}

// The first 32-byte boundary at least 4 bytes into the raw block.
size_t DataOffset(void* raw)
{
  const auto address = reinterpret_cast<uintptr_t>(raw) + 4;
  return size_t(((address + 31) & ~uintptr_t(31)) - reinterpret_cast<uintptr_t>(raw));
}

void PlaceGuards(TAlignedInt16Buffer& buffer)
{
  std::memcpy(reinterpret_cast<char*>(buffer.data) - 4, &kInt16BufferHeadGuard, 4);
  std::memcpy(buffer.data + buffer.count, &kInt16BufferTailGuard, 4);
}

void Release(TAlignedInt16Buffer& buffer)
{
  if (buffer.raw) {
    std::memset(buffer.data, 0, 2 * size_t(buffer.count));
    std::free(buffer.raw);
  }
  buffer.raw = nullptr;
  buffer.data = nullptr;
  buffer.count = 0;
}

} // namespace

bool TAlignedInt16Buffer::Allocate(TAlignedInt16Buffer& buffer, int32_t count)
{
  if (count < 0)
    return false;
  if (buffer.raw && buffer.count == count)
    return true;
  // The new block is obtained before the old one is released, so a failure loses nothing.
  void* raw = std::calloc(1, RawSize(count));
  if (!raw)
    return false;
  Release(buffer);
  buffer.raw = raw;
  buffer.data = reinterpret_cast<int16_t*>(static_cast<char*>(raw) + DataOffset(raw));
  buffer.count = count;
  PlaceGuards(buffer);
  return true;
}

bool TAlignedInt16Buffer::Resize(TAlignedInt16Buffer& buffer, int32_t count)
{
  if (!buffer.raw)
    return Allocate(buffer, count);
  if (count < 0)
    return false;
  // Shrinking keeps the memory and only moves the tail guard down.
  if (count <= buffer.count) {
    buffer.count = count;
    PlaceGuards(buffer);
    return true;
  }
  const size_t oldOffset = size_t(reinterpret_cast<char*>(buffer.data) - static_cast<char*>(buffer.raw));
  void* raw = std::realloc(buffer.raw, RawSize(count));
  if (!raw)
    return false;
  char* base = static_cast<char*>(raw);
  const size_t offset = DataOffset(raw);
  // The new block may be aligned differently, while realloc kept the samples at their old offset.
  // The two places can overlap, hence memmove.
  if (offset != oldOffset)
    std::memmove(base + offset, base + oldOffset, 2 * size_t(buffer.count));
  buffer.raw = raw;
  buffer.data = reinterpret_cast<int16_t*>(base + offset);
  std::memset(buffer.data + buffer.count, 0, 2 * size_t(count - buffer.count));
  buffer.count = count;
  PlaceGuards(buffer);
  return true;
}

bool TAlignedInt16Buffer::GuardsIntact() const
{
  if (!raw)
    return true;
  uint32_t head = 0, tail = 0;
  std::memcpy(&head, reinterpret_cast<const char*>(data) - 4, 4);
  std::memcpy(&tail, data + count, 4);
  return head == kInt16BufferHeadGuard && tail == kInt16BufferTailGuard;
}

void FreeInt16Buffer(TInt16SampleBlock& block)
{
  Release(block.buffer);
  block.channels = block.frames = block.counter = block.fill = 0;
}
