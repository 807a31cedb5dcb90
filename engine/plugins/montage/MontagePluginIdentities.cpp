/*
 * Looks the audio engine up at the call and keeps no pointer to it, so answers follow the engine
 * present at that moment; the remove-slot identity is matched by key and needs no engine.
 */
#include "engine/plugins/montage/MontagePluginIdentities.h"

#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/processing/TAudioEngine.h"
#include "model/montage/MontagePluginHooks.h"

namespace {

const char kRemoveSlotKey[] = "{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}";

} // namespace

TPluginRef ResolveMontagePlugin(const QByteArray& key, const QString& name, const QByteArray& uniqueId,
                                int type)
{
  // Tested ahead of the registry, so this key wins whatever name, id or type was stored with it.
  if (key == kRemoveSlotKey)
    return RemoveSlotIdentity();
  const TAudioEngine* engine = GetAudioEngine();
  if (!engine)
    // The model's own answer: the identity as it was stored.
    return THook<IMontagePluginHost>::NeutralAnswer().Resolve(key, name, uniqueId, type);
  // The registry takes the type before the unique id, the reverse of this function's order.
  return engine->GetRegistry().Resolve(key, name, type, uniqueId);
}

bool IsKnownMontagePlugin(const TPluginRef& plugin)
{
  const TAudioEngine* engine = GetAudioEngine();
  // The order matters: the remove-slot test holds with a null engine, and the && keeps the
  // registry from being reached through one.
  return plugin.HasSameKey(RemoveSlotIdentity()) ||
         (engine && engine->GetRegistry().Contains(plugin.GetKey()));
}

QString MontagePluginDisplayName(const TPluginRef& plugin)
{
  const TAudioEngine* engine = GetAudioEngine();
  return engine ? GetPluginDisplayName(engine->GetRegistry(), plugin) : plugin.GetName();
}

TPluginRef RemoveSlotIdentity()
{
  // Built on the first call, not at program start, then reused.
  static const TPluginRef removeSlot =
      TPluginRef::Create(QStringLiteral("Remove plug-in slot"), 0).WithKey(kRemoveSlotKey);
  return removeSlot;
}
