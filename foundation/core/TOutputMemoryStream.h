#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An output stream into a growable memory block. Code that writes either to
// a file or to memory (peak data of short files) writes here in the memory
// case; TakeBuffer then hands the bytes over to their new owner, so the
// buffer outlives the stream without a copy.
class TOutputMemoryStream
{
public:
  explicit TOutputMemoryStream(int64_t initialSize = 0);

  // Appends the bytes at the current end.
  void Write(const void* bytes, int64_t count);
  // Makes room for at least that many bytes in total without writing any.
  void Reserve(int64_t capacity);
  // Cuts the content to size bytes (a larger size is ignored).
  void Truncate(int64_t size);
  // Gives back the capacity beyond the content.
  void ReleaseSpareCapacity() { m_bytes.shrink_to_fit(); }

  int64_t GetSize() const { return int64_t(m_bytes.size()); }
  int64_t GetCapacity() const { return int64_t(m_bytes.capacity()); }
  const char* GetData() const { return m_bytes.data(); }

  // Moves the content out; the stream is empty afterwards.
  std::vector<char> TakeBuffer();

private:
  std::vector<char> m_bytes;
};
