#include "foundation/base/host/FDynLibHostClass.h"

#include "foundation/base/host/FDynLibrary.h"

FDynLibHostClass::~FDynLibHostClass()
{
  if (m_library)
    m_library->release();
}

ResultCode FDynLibHostClass::queryInterface(const TUID iid, void** object)
{
  if (answerInterface<IDynamicLibrary>(this, iid, object))
    return resultOk;
  return CmObject::queryInterface(iid, object);
}

ResultCode FDynLibHostClass::load(IDynamicLibraryPath* path)
{
  if (m_library)
    return resultRefused;
  if (!path)
    return resultInvalidArgument;
  char buffer[IDynamicLibraryPath::kPathBufferSize] = {};
  path->getPath(buffer);
  buffer[sizeof buffer - 1] = 0;
  auto* library = new FDynLibrary;
  if (!library->init(buffer)) {
    library->release();
    return resultFalse;
  }
  m_library = library;
  return resultOk;
}

void* FDynLibHostClass::handle()
{
  return m_library ? m_library->handle() : nullptr;
}

void* FDynLibHostClass::symbol(const char* name)
{
  return m_library ? m_library->getFunction(name) : nullptr;
}
