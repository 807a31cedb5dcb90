#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/FUnknown.h"

#include <vector>

// The context handed to every loaded plug-in factory and virtual file system
// as its host context: a container that answers an interface query with the
// first of its providers that knows the interface.
class StandardPluginContext
{
public:
  class InterfaceContainer : public FUnknown
  {
  public:
    // Answers the first provider's interface; null and resultNoInterface
    // when no provider answers.
    ResultCode queryInterface(const TUID iid, void** object) override;
    // The container lives as long as the process.
    std::uint32_t addRef() override { return 1; }
    std::uint32_t release() override { return 1; }

    // Providers are not referenced: they must outlive their use here.
    void addProvider(FUnknown* provider);
    void removeProvider(FUnknown* provider);

  private:
    FLock m_lock{"FLock"};
    std::vector<FUnknown*> m_providers;
  };

  // Made on first request; any thread.
  static InterfaceContainer* instance();
};
