#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/host/IMemoryAllocator.h"

// The one heap that modules share through the class factory. It lives as
// long as the process: counting does nothing.
class FMemoryAllocatorImp : public FObject, public IMemoryAllocator
{
  FOBJECT_CLASS(FMemoryAllocatorImp, FObject)
public:
  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }

  void* allocate(std::size_t size, std::uint32_t flags) override;
  void* reallocate(void* block, std::size_t size) override;
  void free(void* block) override;

  // The process-wide allocator; null when there is none.
  static FMemoryAllocatorImp* instance();
};
