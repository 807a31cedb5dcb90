#pragma once

#include "foundation/base/host/IDynamicLibrary.h"
#include "foundation/base/objects/CmObject.h"

class FDynLibrary;

// A dynamic library that a module asks the host to load, made through the
// class factory. It owns the library once loaded.
class FDynLibHostClass : public CmObject, public IDynamicLibrary
{
  FOBJECT_CLASS(FDynLibHostClass, CmObject)
public:
  FDynLibHostClass() = default;
  FDynLibHostClass(const FDynLibHostClass&) = delete;
  ~FDynLibHostClass() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }

  ResultCode load(IDynamicLibraryPath* path) override;
  void* handle() override;
  void* symbol(const char* name) override;

private:
  FDynLibrary* m_library = nullptr;
};
