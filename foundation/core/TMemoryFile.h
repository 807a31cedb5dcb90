#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A file that lives in memory, with the reading and writing calls of TFile:
// new audio of a few thousand bytes stays here instead of going to disk.
// Writing past the end grows it; new bytes are zero.
class TMemoryFile
{
public:
  explicit TMemoryFile(int64_t size = 0) : m_bytes(size_t(size > 0 ? size : 0)) {}

  int64_t ReadData(void* bytes, int64_t count);
  // Throws TException unless all bytes came.
  void ReadSecure(void* bytes, int64_t count);
  void Write(const void* bytes, int64_t count);
  void Seek(int64_t position) { m_position = position > 0 ? position : 0; }
  int64_t GetPosition() const { return m_position; }

  int64_t ReadAt(int64_t position, void* bytes, int64_t count) const;
  bool WriteAt(int64_t position, const void* bytes, int64_t count);

  int64_t GetSize() const { return int64_t(m_bytes.size()); }
  void AdjustSizeOfFile(int64_t size) { m_bytes.resize(size_t(size > 0 ? size : 0)); }

  // The bytes in place; valid until the size changes.
  char* GetData() { return m_bytes.data(); }
  const char* GetData() const { return m_bytes.data(); }

private:
  std::vector<char> m_bytes;
  int64_t m_position = 0;
};
