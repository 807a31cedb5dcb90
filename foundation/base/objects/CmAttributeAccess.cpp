/*
 * Keeps one program-wide accessor pointer in an atomic; it is null until install is called.
 */
#include "foundation/base/objects/CmAttributeAccess.h"

#include <atomic>

namespace {

std::atomic<ICmAttributeAccess*> s_access{nullptr};

} // namespace

ICmAttributeAccess* ICmAttributeAccess::installed()
{
  return s_access.load();
}

void ICmAttributeAccess::install(ICmAttributeAccess* access)
{
  s_access.store(access);
}
