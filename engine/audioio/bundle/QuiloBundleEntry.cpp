// The entry points of the module "quilo.bundle". A build with
// QUILO_REFUSE_ENTRY answers false from bundleEntry (a test of the host's
// handling of a bundle that will not run).
#include "engine/audioio/TQuiloFactory.h"

#define QUILO_EXPORT extern "C" __attribute__((visibility("default")))

QUILO_EXPORT bool bundleEntry(void* bundle)
{
#ifdef QUILO_REFUSE_ENTRY
  return false;
#else
  return bundle != nullptr;
#endif
}

QUILO_EXPORT bool bundleExit()
{
  return true;
}

// A new factory; the caller owns its one reference.
QUILO_EXPORT Qbx::IPluginFactory* GetPluginFactory()
{
  return new Vantorell::Quilo::TQuiloFactory;
}
