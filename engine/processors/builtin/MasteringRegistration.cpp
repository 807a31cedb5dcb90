/*
 * Enters four built-in elements into the plug-in registry and hands out the callbacks of a fifth,
 * the master volume. Two templates build the callbacks from an element type and its parameter
 * type, and each registration makes a short-lived parameter set just to read its plug-in
 * reference.
 */
#include "engine/processors/builtin/MasteringRegistration.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/Dither.h"
#include "engine/processors/builtin/TChannelExtractorPlugin.h"
#include "engine/processors/builtin/TLevelerPlugin.h"
#include "engine/processors/builtin/TMasterVolume.h"
#include "engine/processors/builtin/TSilencePlugin.h"

#include <QCoreApplication>

namespace {

// Element must be constructible from callback, user data and parameters, and Opcodes without
// arguments. Both are allocated with new and leave here only as a handle or reference, so nothing
// in this code frees them.
template <class Element, class Opcodes> TPluginFactories FactoriesOf()
{
  TPluginFactories factories;
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters) {
    return &(new Element(callback, userData, parameters))->Handle();
  };
  factories.createOpcodes = [] { return &(new Opcodes)->GetRef(); };
  return factories;
}

// Adds only the editor callback, so both variants create elements and parameter sets the same way.
template <class Element, class Opcodes> TPluginFactories FactoriesWithEditorOf()
{
  TPluginFactories factories = FactoriesOf<Element, Opcodes>();
  factories.createUi = GenericEditorFactory();
  return factories;
}

// Constructed during static initialisation, so the registrations must not be called from another
// file's static initialiser.
const QString kVendor = QStringLiteral("Vantorell");

} // namespace

void RegisterChannelExtractor(TPluginRegistry& registry)
{
  const TChannelExtractorOpcodes identity;
  registry.AddInternal(identity.GetRef().ref, kVendor, QStringLiteral("Tools"),
                       FactoriesWithEditorOf<TChannelExtractorPlugin, TChannelExtractorOpcodes>());
}

void RegisterLeveler(TPluginRegistry& registry)
{
  const TLevelerOpcodes identity;
  registry.AddInternal(identity.GetRef().ref, kVendor, QStringLiteral("Mastering"),
                       FactoriesWithEditorOf<TLevelerPlugin, TLevelerOpcodes>());
}

void RegisterDither(TPluginRegistry& registry)
{
  const DitherOpcodes identity;
  // The group name is translated once, at registration, so a translator has to be installed before
  // this runs to take effect.
  registry.AddInternal(identity.GetRef().ref, kVendor, QStringLiteral("Mastering"),
                       FactoriesWithEditorOf<Dither, DitherOpcodes>(),
                       QCoreApplication::translate("Audio", "Master Section built-in"));
}

void RegisterSilence(TPluginRegistry& registry)
{
  const TSilenceOpcodes identity;
  // No category: the special group, which is not translated, lists it.
  registry.AddInternal(identity.GetRef().ref, kVendor, QString(),
                       FactoriesWithEditorOf<TSilencePlugin, TSilenceOpcodes>(), QStringLiteral("Special"));
}

void GetMasterVolumeFactories(TPluginFactories& factories)
{
  // Replaces the whole structure, so anything the caller had set in it is lost.
  factories = FactoriesOf<TMasterVolume, TMasterVolumeOpcodes>();
}
