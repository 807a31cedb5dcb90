/*
 * Keeps the content in one vector whose size is the stream's length.
 */
#include "foundation/core/TOutputMemoryStream.h"

#include <utility>

TOutputMemoryStream::TOutputMemoryStream(int64_t initialSize)
{
  Reserve(initialSize);
}

void TOutputMemoryStream::Write(const void* bytes, int64_t count)
{
  if (count <= 0)
    return;
  const char* first = static_cast<const char*>(bytes);
  m_bytes.insert(m_bytes.end(), first, first + count);
}

void TOutputMemoryStream::Reserve(int64_t capacity)
{
  if (capacity > 0)
    m_bytes.reserve(size_t(capacity));
}

void TOutputMemoryStream::Truncate(int64_t size)
{
  // Only shrinks: with 10 bytes held, 4 keeps the first four, while 12 or -1 changes nothing.
  if (size >= 0 && size < GetSize())
    m_bytes.resize(size_t(size));
}

std::vector<char> TOutputMemoryStream::TakeBuffer()
{
  std::vector<char> bytes = std::move(m_bytes);
  m_bytes.clear();
  return bytes;
}
