/*
 * Copies, moves and clears runs of floats and hands out page-aligned blocks, all through the C
 * library.
 */
#include "foundation/core/FastMemory.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

void FastCopyEx(float* destination, const float* source, int64_t count)
{
  // A negative count would turn into a huge size_t, so it does nothing, like zero.
  if (count > 0)
    std::memcpy(destination, source, size_t(count) * sizeof(float));
}

void FastMoveEx(float* destination, const float* source, int64_t count)
{
  if (count > 0)
    std::memmove(destination, source, size_t(count) * sizeof(float));
}

void FastZeroEx(float* destination, int64_t count)
{
  if (count > 0)
    std::memset(destination, 0, size_t(count) * sizeof(float));
}

size_t GetMemoryPageSize()
{
  static const size_t pageSize = [] {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? size_t(size) : size_t(4096);
  }();
  return pageSize;
}

void* AllocPageAlignedMemory(size_t bytes)
{
  void* block = nullptr;
  // Zero bytes become one, as a request for none may give a null pointer even on success.
  if (posix_memalign(&block, GetMemoryPageSize(), bytes ? bytes : 1) != 0)
    return nullptr;
  return block;
}

void FreePageAlignedMemory(void* block)
{
  std::free(block);
}
