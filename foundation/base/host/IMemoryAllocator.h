#pragma once

#include "foundation/base/FUnknown.h"

#include <cstddef>

// Memory blocks that one module allocates and another frees, from one heap.
// The slot order is a binary contract.
class IMemoryAllocator : public FUnknown
{
public:
  virtual void* allocate(std::size_t size, std::uint32_t flags) = 0;
  // Resizes a block of this allocator, keeping its contents.
  virtual void* reallocate(void* block, std::size_t size) = 0;
  // Null is ignored.
  virtual void free(void* block) = 0;

  static inline const FUID iid{0x306627A6, 0x94D04879, 0x828E0215, 0x647EA9A3};

protected:
  ~IMemoryAllocator() = default;
};
