/*
 * Maps a whole file and ties the mapping to a guard against the file shrinking. MapDescriptor sets
 * up both, Close takes both down, and IsLost asks the guard.
 */
#include "foundation/core/TMemoryMappedFile.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMappingGuard.h"

#include <sys/mman.h>
#include <sys/stat.h>

bool TMemoryMappedFile::MapDescriptor(int descriptor, bool writable)
{
  // The old mapping goes first, so the object is left unmapped when a later step fails.
  Close();
  struct stat info;
  if (descriptor < 0 || fstat(descriptor, &info) != 0 || info.st_size <= 0)
    return false;
  // Shared when writable, so that changes reach the file.
  void* data = mmap(nullptr, size_t(info.st_size), writable ? PROT_READ | PROT_WRITE : PROT_READ,
                    writable ? MAP_SHARED : MAP_PRIVATE, descriptor, 0);
  if (data == MAP_FAILED)
    return false;
  m_data = data;
  m_size = info.st_size;
  m_writable = writable;
  // Mapping succeeds even if no guard was to be had; m_guard is then -1 and IsGuarded answers
  // false.
  if (!writable)
    m_guard = TMappingGuard::Guard(data, size_t(info.st_size));
  return true;
}

void TMemoryMappedFile::Close()
{
  // The guard ends first: once unmapped, the addresses may be mapped again
  // by anything else.
  TMappingGuard::Release(m_guard);
  // Release and IsLost ignore -1, so Close may run repeatedly or with nothing mapped.
  m_guard = -1;
  if (m_data)
    munmap(m_data, size_t(m_size));
  m_data = nullptr;
  m_size = 0;
  m_writable = false;
}

bool TMemoryMappedFile::Map(const TFile& file, bool writable)
{
  return MapDescriptor(file.GetDescriptor(), writable);
}

bool TMemoryMappedFile::IsLost() const
{
  return TMappingGuard::IsLost(m_guard);
}
