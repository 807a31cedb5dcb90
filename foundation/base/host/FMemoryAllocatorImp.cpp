#include "foundation/base/host/FMemoryAllocatorImp.h"

#include <cstdlib>

namespace {

FMemoryAllocatorImp s_allocator;
FMemoryAllocatorImp* s_allocatorPointer = &s_allocator;

} // namespace

ResultCode FMemoryAllocatorImp::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, IMemoryAllocator::iid)) {
    *object = static_cast<IMemoryAllocator*>(this);
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

void* FMemoryAllocatorImp::allocate(std::size_t size, std::uint32_t)
{
  return std::malloc(size);
}

void* FMemoryAllocatorImp::reallocate(void* block, std::size_t size)
{
  return std::realloc(block, size);
}

void FMemoryAllocatorImp::free(void* block)
{
  std::free(block);
}

FMemoryAllocatorImp* FMemoryAllocatorImp::instance()
{
  return s_allocatorPointer;
}
