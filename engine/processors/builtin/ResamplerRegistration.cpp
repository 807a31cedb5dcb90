/*
 * Registers the resampler with callbacks that each create a new element or parameter set on the
 * heap.
 */
#include "engine/processors/builtin/ResamplerRegistration.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/TResamplerPlugin.h"

void RegisterResampler(TPluginRegistry& registry)
{
  TPluginFactories factories;
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters) {
    return &(new TResamplerPlugin(callback, userData, parameters))->Handle();
  };
  // Each call makes a separate set, so instances do not share values; the local identity below
  // only supplies the reference.
  factories.createOpcodes = [] { return &(new TResamplerOpcodes)->GetRef(); };
  factories.createUi = GenericEditorFactory();
  const TResamplerOpcodes identity;
  registry.AddInternal(identity.GetRef().ref, QStringLiteral("Vantorell"), QStringLiteral("Mastering"),
                       factories);
}
