/*
 * Manages one block from the C allocator together with its allocated size and the part in use. The
 * put overloads and the opening of a gap go through growFor and grow, which round the request up
 * and leave the allocation to setSize. The fill size never exceeds the memory size, and a null
 * block goes with a memory size of zero. The text conversions build a second block and replace the
 * first only when they succeed.
 */
#include "foundation/base/Buffer.h"

#include "foundation/base/String.h"

#include <cstdlib>
#include <cstring>
#include <string>

Buffer::Buffer() : m_data(nullptr), m_memorySize(0), m_fillSize(0), m_delta(kDefaultDelta) {}

Buffer::Buffer(uint32_t size) : Buffer()
{
  if (size > 0) {
    // calloc supplies the zero fill; if it fails, the buffer is simply empty, which callers can
    // tell from a memory size of 0.
    m_data = static_cast<uint8_t*>(std::calloc(size, 1));
    m_memorySize = m_data ? size : 0;
  }
}

Buffer::Buffer(const void* data, uint32_t size) : Buffer(size)
{
  if (m_data && data) {
    std::memcpy(m_data, data, size);
    m_fillSize = size;
  }
}

// Copies the whole block and not just the used bytes, because operator== compares whole blocks.
Buffer::Buffer(const Buffer& other) : Buffer(other.m_memorySize)
{
  m_delta = other.m_delta;
  if (m_data) {
    std::memcpy(m_data, other.m_data, other.m_memorySize);
    m_fillSize = other.m_fillSize;
  }
}

Buffer::~Buffer()
{
  std::free(m_data);
}

bool Buffer::setSize(uint32_t size)
{
  if (size == m_memorySize)
    return size == 0 || m_data;
  if (size == 0) {
    std::free(m_data);
    m_data = nullptr;
  } else if (!m_data) {
    m_data = static_cast<uint8_t*>(std::calloc(size, 1));
  } else {
    uint8_t* data = static_cast<uint8_t*>(std::realloc(m_data, size));
    // When realloc fails the old block is still valid, so a fresh block is tried and the content
    // copied over. If that fails too, the old block is freed and the buffer ends up empty with
    // sizes of 0.
    if (!data) {
      data = static_cast<uint8_t*>(std::malloc(size));
      if (data)
        std::memcpy(data, m_data, std::min(size, m_memorySize));
      std::free(m_data);
    }
    m_data = data;
    // realloc leaves the added bytes undefined; clearing them keeps whole-block comparison
    // deterministic.
    if (m_data && size > m_memorySize)
      std::memset(m_data + m_memorySize, 0, size - m_memorySize);
  }
  m_memorySize = m_data ? size : 0;
  if (m_fillSize > m_memorySize)
    m_fillSize = m_memorySize;
  return size == 0 ? !m_data : m_data != nullptr;
}

bool Buffer::grow(uint32_t size)
{
  if (m_memorySize >= size)
    return true;
  if (m_delta == 0)
    m_delta = kDefaultDelta;
  // A request for 5000 bytes with a delta of 4096 gives 2 * 4096 = 8192. The 64-bit sum cannot
  // wrap, so an oversized result is caught by the check below.
  const uint64_t rounded = (static_cast<uint64_t>(size) + m_delta - 1) / m_delta * m_delta;
  if (rounded > UINT32_MAX)
    return false;
  return setSize(static_cast<uint32_t>(rounded));
}

bool Buffer::growFor(uint32_t count)
{
  const uint64_t needed = static_cast<uint64_t>(m_fillSize) + count;
  return needed <= UINT32_MAX && grow(static_cast<uint32_t>(needed));
}

bool Buffer::setFillSize(uint32_t size)
{
  if (size > m_memorySize)
    return false;
  m_fillSize = size;
  return true;
}

bool Buffer::put(uint8_t byte)
{
  return put(&byte, 1);
}

bool Buffer::put(char c)
{
  return put(&c, 1);
}

bool Buffer::put(char16_t c)
{
  return put(&c, sizeof c);
}

bool Buffer::put(const void* data, uint32_t count)
{
  if (count == 0)
    return true;
  if (!data || !growFor(count))
    return false;
  std::memcpy(m_data + m_fillSize, data, count);
  m_fillSize += count;
  return true;
}

bool Buffer::put(const char* text)
{
  if (!text)
    return false;
  // The terminating zero is not stored, so successive puts join their texts.
  return put(static_cast<const void*>(text), static_cast<uint32_t>(strlen(text)));
}

bool Buffer::put(const char16_t* text)
{
  if (!text)
    return false;
  return put(static_cast<const void*>(text),
             static_cast<uint32_t>(std::char_traits<char16_t>::length(text) * sizeof(char16_t)));
}

void Buffer::shift(uint32_t position, int32_t amount)
{
  if (amount > 0) {
    const uint32_t count = static_cast<uint32_t>(amount);
    if (!growFor(count))
      return;
    // Opening a gap does not clear it: the bytes between position and position + count keep their
    // old values until the caller writes them.
    if (position < m_fillSize)
      std::memmove(m_data + position + count, m_data + position, m_fillSize - position);
    m_fillSize += count;
  } else if (amount < 0) {
    // Negating in 64 bits keeps the smallest int32_t value from overflowing.
    const uint32_t count = static_cast<uint32_t>(-static_cast<int64_t>(amount));
    if (m_fillSize == 0 || m_fillSize <= count)
      return;
    // With 10 bytes in use, position 2 and amount -3, bytes 5 to 9 move down to 2 and the fill
    // size becomes 7.
    if (position < m_fillSize && static_cast<uint64_t>(position) + count < m_fillSize)
      std::memmove(m_data + position, m_data + position + count, m_fillSize - position - count);
    m_fillSize -= count;
  }
}

void Buffer::take(Buffer& other)
{
  // Taking from itself would free the very block it is about to keep. The delta is not taken over.
  if (&other == this)
    return;
  std::free(m_data);
  m_data = other.m_data;
  m_memorySize = other.m_memorySize;
  m_fillSize = other.m_fillSize;
  other.m_data = nullptr;
  other.m_memorySize = 0;
  other.m_fillSize = 0;
}

void* Buffer::detach()
{
  void* data = m_data;
  m_data = nullptr;
  m_memorySize = 0;
  m_fillSize = 0;
  return data;
}

bool Buffer::operator==(const Buffer& other) const
{
  if (&other == this)
    return true;
  if (m_memorySize != other.m_memorySize)
    return false;
  return m_memorySize == 0 || std::memcmp(m_data, other.m_data, m_memorySize) == 0;
}

bool Buffer::makeWide(int32_t codePage)
{
  if (m_fillSize == 0)
    return true;
  // The text needs a terminating zero for the conversion; it is taken off the fill size again at
  // the end.
  if (m_data[m_fillSize - 1] != 0 && !put(static_cast<uint8_t>(0)))
    return false;
  const uint32_t size = m_fillSize * 2;
  char16_t* wide = static_cast<char16_t*>(std::calloc(size, 1));
  if (!wide)
    return false;
  const int32_t converted = String::multiByteToWide(wide, str8(), static_cast<int32_t>(m_fillSize), codePage);
  if (converted < 1) {
    std::free(wide);
    return false;
  }
  std::free(m_data);
  m_data = reinterpret_cast<uint8_t*>(wide);
  m_memorySize = size;
  // For "abc" the zero makes 4 bytes and the new block 8; a conversion answering 4 units leaves a
  // fill size of 6, with the terminator just behind it.
  const uint32_t fill = static_cast<uint32_t>(converted - 1) * 2;
  m_fillSize = fill > m_memorySize ? 0 : fill;
  return true;
}

bool Buffer::makeNarrow(int32_t codePage)
{
  if (m_fillSize == 0)
    return true;
  // The content is read as whole 16-bit units with a terminating zero unit.
  if (m_fillSize % 2 != 0 && !put(static_cast<uint8_t>(0)))
    return false;
  if (str16()[m_fillSize / 2 - 1] != 0 && !put(u'\0'))
    return false;
  const uint32_t size = m_fillSize;
  char* narrow = static_cast<char*>(std::calloc(size, 1));
  if (!narrow)
    return false;
  const int32_t converted = String::wideToMultiByte(narrow, str16(), static_cast<int32_t>(size), codePage);
  if (converted < 1) {
    std::free(narrow);
    return false;
  }
  std::free(m_data);
  m_data = reinterpret_cast<uint8_t*>(narrow);
  m_memorySize = size;
  m_fillSize = static_cast<uint32_t>(converted - 1);
  return true;
}
