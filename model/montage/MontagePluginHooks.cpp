#include "model/montage/MontagePluginHooks.h"

// The neutral answer (a montage without the engine, in the model's tests)
// keeps the slots as they were read.
THook<IMontagePluginHost> g_montagePluginHook("g_montagePluginHook", EHookNeed::kRequired);

TPluginRef IMontagePluginHost::Resolve(const QByteArray& key, const QString& name, const QByteArray& uniqueId,
                                       int type)
{
  if (key.isEmpty())
    return TPluginRef();
  return TPluginRef::Create(name, type, uniqueId).WithKey(key);
}

bool IMontagePluginHost::IsKnown(const TPluginRef&)
{
  return true;
}

QString IMontagePluginHost::GetDisplayName(const TPluginRef& plugin)
{
  return plugin.GetName();
}

TPluginRef IMontagePluginHost::GetRemoveSlotIdentity()
{
  return TPluginRef();
}

std::unique_ptr<IMontageSlotPlugin> IMontagePluginHost::Create(TMontage&, const TPluginRef&, int,
                                                               EMontagePluginContext)
{
  return nullptr;
}
