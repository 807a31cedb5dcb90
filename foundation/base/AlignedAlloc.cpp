/*
 * Takes a larger malloc block, rounds an address inside it up to the alignment, and leaves behind
 * what the release needs to find the block again.
 */
#include "foundation/base/AlignedAlloc.h"

#include <cstdlib>
#include <cstring>

namespace {
// The start of the underlying block is kept in the bytes just below the answer.
constexpr size_t kHeader = sizeof(void*);
} // namespace

void* AlignedAlloc(size_t size, uint32_t alignment)
{
  if (alignment < 2 || (alignment & (alignment - 1)) != 0)
    return nullptr;
  if (size > SIZE_MAX - alignment - kHeader)
    throw "Not enough memory!";
  char* block = static_cast<char*>(std::malloc(size + alignment + kHeader));
  if (!block)
    throw "Not enough memory!";
  // With alignment 16, 8-byte pointers and a block at 1008, 1032 rounds down to 1024, leaving 16
  // bytes below for the header.
  const uintptr_t aligned =
      (reinterpret_cast<uintptr_t>(block) + alignment + kHeader) & ~uintptr_t(alignment - 1);
  char* answer = reinterpret_cast<char*>(aligned);
  std::memcpy(answer - kHeader, &block, sizeof block);
  return answer;
}

bool AlignedFree(void* pointer)
{
  if (pointer) {
    void* block;
    std::memcpy(&block, static_cast<char*>(pointer) - kHeader, sizeof block);
    std::free(block);
  }
  return true;
}
