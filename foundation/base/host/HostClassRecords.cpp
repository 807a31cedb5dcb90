// The service objects that modules reach through the class factory, each
// registered under the id of the interface it answers, in this order.
#include "foundation/base/ClassFactory.h"
#include "foundation/base/UpdateHandler.h"
#include "foundation/base/host/FDynLibHostClass.h"
#include "foundation/base/host/FMemoryAllocatorImp.h"
#include "foundation/base/host/UComparer.h"
#include "foundation/base/host/UHostList.h"

namespace {

FObject* newComparer()
{
  return &UComparer::instance();
}

FObject* newList()
{
  return new UHostList;
}

FObject* newAllocator()
{
  return FMemoryAllocatorImp::instance();
}

FObject* newDynamicLibrary()
{
  return new FDynLibHostClass;
}

FObject* updateHandler()
{
  UpdateHandler* handler = UpdateHandler::instance();
  if (handler)
    handler->addRef();
  return handler;
}

MetaClass s_comparerRecord(nullptr, newComparer, IComparer::iid);

} // namespace

MetaClass UHostList::metaClassRecord("UHostList", newList, nullptr, &CmObject::metaClassRecord);

namespace {

MetaClass s_listRecord(nullptr, newList, IList::iid);
MetaClass s_allocatorRecord(nullptr, newAllocator, IMemoryAllocator::iid);
MetaClass s_dynamicLibraryRecord(nullptr, newDynamicLibrary, IDynamicLibrary::iid);
MetaClass s_updateHandlerRecord(nullptr, updateHandler, IUpdateHandler::iid);

} // namespace
