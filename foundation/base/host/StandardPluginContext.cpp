/*
 * Answers interface queries through one process-wide container, which asks its registered
 * providers in order under a lock. The first instance() call builds the container and hands it to
 * the archive manager. A namespace-scope constant makes that call during static initialisation, so
 * no explicit set-up step is needed.
 */
#include "foundation/base/host/StandardPluginContext.h"

#include "foundation/base/files/FArchiveManager.h"

#include <algorithm>
#include <mutex>

ResultCode StandardPluginContext::InterfaceContainer::queryInterface(const TUID iid, void** object)
{
  if (!object)
    return resultInvalidArgument;
  std::lock_guard guard(m_lock);
  // The lock stays held while providers run, so removeProvider on another thread waits until a
  // running query is done.
  for (FUnknown* provider : m_providers) {
    void* answer = nullptr;
    // A provider that reports success but leaves a null answer is passed over.
    if (provider->queryInterface(iid, &answer) == resultOk && answer) {
      *object = answer;
      return resultOk;
    }
  }
  *object = nullptr;
  return resultNoInterface;
}

void StandardPluginContext::InterfaceContainer::addProvider(FUnknown* provider)
{
  if (!provider)
    return;
  std::lock_guard guard(m_lock);
  m_providers.push_back(provider);
}

void StandardPluginContext::InterfaceContainer::removeProvider(FUnknown* provider)
{
  std::lock_guard guard(m_lock);
  std::erase(m_providers, provider);
}

StandardPluginContext::InterfaceContainer* StandardPluginContext::instance()
{
  static InterfaceContainer container;
  static const bool installed = [] {
    // Archives mount their plug-ins with the same context.
    FArchiveManager::setPluginContext(&container);
    return true;
  }();
  (void)installed;
  return &container;
}

namespace {

// The context exists from start-up on, so that archive plug-ins get it too.
const bool s_contextMade = StandardPluginContext::instance() != nullptr;

} // namespace
