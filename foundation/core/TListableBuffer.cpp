/*
 * Fills a fixed block from its start, keeping the size between 0 and the capacity.
 */
#include "foundation/core/TListableBuffer.h"

#include <algorithm>
#include <cstring>

// A capacity of zero or less allocates one byte but counts as zero.
TListableBuffer::TListableBuffer(int64_t capacity)
    : m_data(new char[size_t(std::max<int64_t>(capacity, 1))]), m_capacity(std::max<int64_t>(capacity, 0))
{
}

int64_t TListableBuffer::Append(const void* bytes, int64_t count)
{
  const int64_t taken = std::clamp<int64_t>(count, 0, GetFreeSpace());
  if (taken > 0)
    std::memcpy(GetWritePointer(), bytes, size_t(taken));
  m_size += taken;
  return taken;
}

void TListableBuffer::Grow(int64_t count)
{
  m_size = std::clamp<int64_t>(m_size + count, 0, m_capacity);
}
