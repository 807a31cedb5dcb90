#pragma once

#include <cstdint>

class TFile;

// A whole file mapped into memory (mmap). Valid peak files are read through
// a read-only mapping instead of being loaded. The mapping stays valid after
// the file it was made from is closed; Close (or destruction) unmaps it. A
// read-only mapping is guarded (TMappingGuard): when the file shrinks under
// it, the pages past the new end read as zeros and IsLost says so, where
// touching them would otherwise end the program.
class TMemoryMappedFile
{
public:
  TMemoryMappedFile() = default;
  ~TMemoryMappedFile() { Close(); }
  TMemoryMappedFile(const TMemoryMappedFile&) = delete;
  TMemoryMappedFile& operator=(const TMemoryMappedFile&) = delete;

  // Maps the whole file behind the descriptor. False (and nothing mapped)
  // when the file is empty or cannot be mapped.
  bool MapDescriptor(int descriptor, bool writable = false);
  // The same over an open file (which needs kReadWrite or kCreate to map it
  // writable).
  bool Map(const TFile& file, bool writable = false);
  void Close();

  bool IsMapped() const { return m_data != nullptr; }
  // Whether a read-only mapping is guarded (false only when the guard's
  // table is full, or for writable mappings).
  bool IsGuarded() const { return m_guard >= 0; }
  // Whether part of the mapping reads zeros because the file had shrunk
  // under a read of it.
  bool IsLost() const;
  const char* GetData() const { return static_cast<const char*>(m_data); }
  char* GetWritableData() { return m_writable ? static_cast<char*>(m_data) : nullptr; }
  int64_t GetSize() const { return m_size; }

private:
  void* m_data = nullptr;
  int64_t m_size = 0;
  bool m_writable = false;
  int m_guard = -1; // the handle of the mapping's guarded range
};
