#pragma once

#include "foundation/base/host/FModuleBase.h"
#include "foundation/base/plugins/QbxInterfaces.h"

// A module of version 3 of the plug-in standard: loading it fetches its
// class factory through "GetPluginFactory" and hands the factory the
// standard plug-in context as its host context.
class FModule : public FModuleBase
{
  CM_CLASS(FModule, FModuleBase)
public:
  explicit FModule(FPath* path = nullptr);
  ~FModule() override;

  CmObject* clone() const override;
  bool onLoaded() override;
  void onUnloading() override;

  // The factory without an added reference; with `load`, the module is
  // loaded first when no factory is held.
  Qbx::IPluginFactory* getFactory(bool load = true);
  // With flag value 8 (the component is not discardable) the module stays
  // loaded until it is destroyed.
  void setFactoryInfo(const Qbx::FactoryInfo& info);
  const Qbx::FactoryInfo& factoryInfo() const { return m_factoryInfo; }

  static constexpr std::int32_t kNonDiscardable = 8;

private:
  Qbx::FactoryInfo m_factoryInfo{};
  Qbx::IPluginFactory* m_factory = nullptr;
};
