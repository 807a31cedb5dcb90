/*
 * Carries a plug-in from a master section slot over to a montage effect chain.
 * ImportMasterSectionSlots checks that the chain can take the plug-in, builds a montage slot for
 * it, and fills that slot with what MasterPluginState reads from the running plug-in. A refused
 * plug-in leaves the list as it was and turns the return value into the user's answer to a
 * question.
 */
#include "gui/montage/MasterSectionSlotImport.h"

#include "engine/master/TMasterSection.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/organize/PluginContextFilter.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TDspUnitModel.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

#include <cstring>

namespace {

// Only hosted plug-ins of the standard run in a montage; the master
// section's own processors (resampling, dithering, level) do not.
bool IsHostedPlugin(const TPluginRef& ref)
{
  return ref.GetType() == kPluginTypeQbx2 || ref.GetType() == kPluginTypeQbx3;
}

QString RefusalText(const QStringList& names)
{
  const char* text =
      names.size() == 1 ? "The following Master Section plug-in is not compatible with the audio montage. It "
                          "cannot be imported."
                        : "The following Master Section plug-ins are not compatible with the audio montage. "
                          "They cannot be imported.";
  return QCoreApplication::translate("AudioMontage", text) + QStringLiteral("\n\n") +
         names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
         QCoreApplication::translate("AudioMontage", "Continue anyway?");
}

} // namespace

TPluginState MasterPluginState(TPlugin& plugin)
{
  TPluginState state;
  if (!plugin.element || !IsHostedPlugin(plugin.ref))
    return state;
  TQbxOpcodes parameters(plugin.ref, nullptr);
  plugin.GetParameter(&parameters.GetRef(), TOpcodes::kSelectAll);
  state.name = parameters.ProgramName();
  // The form of the data depends on the plug-in: a preset for kPluginTypeQbx3, the plug-in's own
  // chunk with its bank code, or else the bare parameter values as consecutive floats. Three
  // values make 12 bytes with 4-byte floats, and chunk is not set for them.
  if (plugin.ref.GetType() == kPluginTypeQbx3) {
    state.data = parameters.ToQbx3Preset();
    state.chunk = true;
  } else if (parameters.IsChunk()) {
    state.data = parameters.Chunk();
    state.chunk = true;
    state.bankCode = parameters.BankCode();
  } else {
    const QVector<float>& values = parameters.ParameterValues();
    state.data.resize(int(sizeof(float)) * values.size());
    if (!values.isEmpty())
      std::memcpy(state.data.data(), values.constData(), size_t(state.data.size()));
  }
  // A plug-in that gave nothing starts from its own defaults.
  state.valid = !state.data.isEmpty();
  return state;
}

bool ImportMasterSectionSlots(TMasterSection& master, TMontage& montage, const TDspUnit& chain,
                              std::vector<TPluginSlot>& imported, slotIndex_t slot)
{
  TPlugin* plugin = master.SlotAt(slot);
  if (!plugin || plugin->ref.IsEmpty())
    return true;
  // What the montage's plug-in menu of the chain's kind offers can go in.
  const TAudioEngine* engine = GetAudioEngine();
  TPluginInfo entry;
  TPluginSlot made;
  // The order matters: Lookup fills entry, which the two checks after it read, and SetPlugin runs
  // last, on a plug-in that passed everything else. Going on after the message returns true
  // although nothing was appended, so true does not prove that imported grew.
  if (!IsHostedPlugin(plugin->ref) || !engine || !engine->GetRegistry().Lookup(plugin->ref.GetKey(), entry) ||
      !IsPluginAllowedInContext(entry, TDspUnitModel::MenuContextOfKind(chain.GetKind()), false) ||
      !made.SetPlugin(montage, entry.Ref, chain.GetPluginContext()))
    return ContinueCancel(RefusalText({plugin->GetName()}));
  made.PresetState() = MasterPluginState(*plugin);
  // Only the description goes on: the chain starts its own instance with
  // that state.
  imported.emplace_back(made);
  return true;
}
