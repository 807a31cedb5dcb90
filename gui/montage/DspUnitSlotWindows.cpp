// The plug-in windows of the effect chain that the effects window shows: a
// slot's editor opens in a floating window of its own, on the element the
// streamer runs, so that what the editor changes reaches the plug-in the
// montage plays. The window goes with the slot's plug-in (the element
// closes its editor), so a removed or replaced plug-in or a closed montage
// leaves no window behind.

#include "engine/plugins/montage/IMontageEditedPlugin.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// The element the slot's running plug-in shares its instance with; null
// for a free slot or a plug-in that is not running.
TPlugin* HandleOf(const TPluginSlot* slot)
{
  auto* edited = slot ? dynamic_cast<IMontageEditedPlugin*>(slot->GetHostedPlugin()) : nullptr;
  return edited ? edited->EditorHandle() : nullptr;
}

TPluginEditorHost* EditorOf(const TPluginSlot* slot)
{
  TPlugin* handle = HandleOf(slot);
  return handle ? qobject_cast<TPluginEditorHost*>(handle->GetEditor()) : nullptr;
}

void BringUp(TPluginWindow& window, bool focus)
{
  window.show();
  if (!focus)
    return;
  window.Unshade();
  window.raise();
  window.activateWindow();
}

} // namespace

TPluginWindow* TDspUnitModel::SlotEditorWindow(int row) const
{
  TPluginEditorHost* host = EditorOf(SlotAt(row));
  return host ? host->GetWindow() : nullptr;
}

bool TDspUnitModel::OpenSlotEditor(int row, bool focus)
{
  TDspUnit* chain = ShownChain();
  TPluginSlot* slot = SlotAt(row);
  if (!chain || !slot || !slot->IsOccupied())
    return false;
  if (TPluginWindow* window = SlotEditorWindow(row)) {
    BringUp(*window, focus);
    return true;
  }
  TPlugin* handle = HandleOf(slot);
  TAudioEngine* engine = GetAudioEngine();
  TPluginUi* editor = handle && engine ? engine->CreatePluginUi(slot->GetIdentity(), handle, nullptr,
                                                                int(chain->GetPluginContext()))
                                       : nullptr;
  auto* host = qobject_cast<TPluginEditorHost*>(editor);
  TPluginUiOpenParams params;
  params.context = int(chain->GetPluginContext());
  params.pluginRef = slot->GetIdentity();
  params.owner = &m_montage;
  params.chainId = chain->GetSerial();
  params.slotIndex = row;
  if (m_montage.GetSampleRate() > 0)
    params.sampleRate = m_montage.GetSampleRate();
  if (!host || !TPluginEditorHost::OpenEditorWindow(handle, host, nullptr, params, false)) {
    if (host)
      host->_DestroyUi(false, true);
    else
      delete editor;
    ExclamMessage(QCoreApplication::translate("AudioMontage", "The plug-in can't be opened."));
    return false;
  }
  chain->SetCurrentSlot(row);
  SelectRow(row, true);
  host->SetPresetName(slot->GetPresetState().name);
  TPluginWindow* window = host->GetWindow();
  if (!window)
    return true;
  // The window names the chain it serves, as its title bar does for every
  // montage chain.
  window->SetTitle(chain->GetDisplayName(0));
  if (!slot->GetEditorGeometry().isEmpty())
    window->PlaceWindow(slot->GetEditorGeometry(), false);
  BringUp(*window, focus);
  return true;
}
