/*
 * Builds the expander's element, parameter-set and editor callbacks and registers them under the
 * reference its parameter set carries.
 */
#include "engine/processors/builtin/PseudoStereoRegistration.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/PseudoStereo.h"

TPluginFactories PseudoStereoFactories()
{
  TPluginFactories factories;
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters) {
    // The element is allocated here and handed out by its handle alone, so its release lies with
    // the receiver.
    return &(new PseudoStereo(callback, userData, parameters))->Handle();
  };
  factories.createOpcodes = [] { return &(new PseudoStereoOpcodes)->GetRef(); };
  factories.createUi = GenericEditorFactory();
  return factories;
}

void RegisterPseudoStereo(TPluginRegistry& registry)
{
  // A temporary set, made only for its reference.
  const PseudoStereoOpcodes identity;
  registry.AddInternal(identity.GetRef().ref, QStringLiteral("Vantorell"), QStringLiteral("Spatial"),
                       PseudoStereoFactories());
}
