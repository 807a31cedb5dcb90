/*
 * Registers the crossfade element under the same reference its constructor sets, with a factory
 * that creates it.
 */
#include "engine/processors/builtin/XFadeRegistration.h"

#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/TXFadePlugin.h"

TPluginFactories XFadeFactories()
{
  TPluginFactories factories;
  // Returns the handle inside the new element; no other pointer is kept here.
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes* context) {
    return &(new TXFadePlugin(callback, userData, context))->Handle();
  };
  return factories;
}

void RegisterXFade(TPluginRegistry& registry)
{
  registry.AddInternal(TPluginRef::Create(QStringLiteral("XFadePlugin"), 64), QStringLiteral("Vantorell"),
                       QString(), XFadeFactories());
}
