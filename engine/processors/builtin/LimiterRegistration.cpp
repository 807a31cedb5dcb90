/*
 * Supplies the callbacks that build the limiter's element and parameter set, and enters them into
 * the registry under the limiter's own plug-in reference.
 */
#include "engine/processors/builtin/LimiterRegistration.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/TSonmiraLimiter.h"

TPluginFactories LimiterFactories()
{
  TPluginFactories factories;
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters) {
    // The element is created on the heap and only its handle is returned; nothing here deletes it.
    return &(new TSonmiraLimiter(callback, userData, parameters))->Handle();
  };
  factories.createOpcodes = [] { return &(new TLimiterOpcodes)->GetRef(); };
  factories.createUi = GenericEditorFactory();
  return factories;
}

void RegisterLimiter(TPluginRegistry& registry)
{
  // Needed only to read the plug-in reference, and gone on return.
  const TLimiterOpcodes identity;
  registry.AddInternal(identity.GetRef().ref, QStringLiteral("Vantorell"), QStringLiteral("Mastering"),
                       LimiterFactories());
}
