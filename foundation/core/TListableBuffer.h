#pragma once

#include <cstdint>
#include <memory>

// A fixed-capacity byte block that is filled from its start, for code that
// collects data in a chain of blocks (the peak builder keeps each level as a
// list of these). The capacity never changes; Clear makes the block empty
// again without releasing its memory.
class TListableBuffer
{
public:
  explicit TListableBuffer(int64_t capacity);

  int64_t GetCapacity() const { return m_capacity; }
  int64_t GetSize() const { return m_size; }
  int64_t GetFreeSpace() const { return m_capacity - m_size; }
  bool IsFull() const { return m_size >= m_capacity; }
  bool IsEmpty() const { return m_size == 0; }

  char* GetData() { return m_data.get(); }
  const char* GetData() const { return m_data.get(); }
  // Where the next byte goes.
  char* GetWritePointer() { return m_data.get() + m_size; }

  // Appends as much of the bytes as fits; answers the number taken.
  int64_t Append(const void* bytes, int64_t count);
  // Accounts for bytes written through GetWritePointer; clamped to the capacity.
  void Grow(int64_t count);
  void Clear() { m_size = 0; }

private:
  std::unique_ptr<char[]> m_data;
  int64_t m_capacity;
  int64_t m_size = 0;
};
