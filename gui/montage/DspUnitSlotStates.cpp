// What the user sets in a plug-in's editor lives in the running plug-in
// until it is put into the slot: a save, a close or a rendering asks the
// open editors of the whole montage for it first, so that the file keeps
// what the editors show. Each changed slot is one "Change effect" step, so
// that the montage counts as changed and the change can be undone.

#include "gui/montage/TDspUnitModel.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

namespace {

// Calls visit for the chain of every audio clip (in clip-list order), every
// audio track and the output.
template <class Visit> void ForEachAudioChain(TMontage& montage, Visit visit)
{
  for (int i = 0; i < montage.Clips().Count(); ++i)
    if (TClip* clip = montage.Clips().At(i); clip && clip->GetClipType() == 0)
      visit(static_cast<TDspUnit&>(*clip));
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    if (TAudioTrack* track = montage.GetTrack(i); track && track->GetMediaType() == EMediaType::kAudio)
      visit(static_cast<TDspUnit&>(*track));
  visit(static_cast<TDspUnit&>(montage.OutputTrack()));
}

// The state the editor shows: its preset name and the plug-in's state. A
// plug-in that keeps its own change record says whether it changed;
// otherwise the state is compared with the one the slot keeps.
bool TakeLiveState(TPluginSlot& slot, TPluginEditorHost& host, TPluginState& state)
{
  IMontageSlotPlugin& plugin = *slot.GetHostedPlugin();
  state = TPluginState();
  state.name = host.GetPresetName();
  if (plugin.HasChangeRecord()) {
    const bool changed = plugin.IsChangedSinceTaken();
    plugin.TakeState(state); // clears the record
    return changed;
  }
  plugin.TakeState(state);
  return state != slot.GetPresetState();
}

// The slot takes the state as one undo step.
void StoreState(TMontage& montage, TDspUnit& chain, int row, TPluginSlot& slot, const TPluginState& state)
{
  const TPluginSlot before(slot);
  {
    QMutexLocker lock(montage.GetMutex());
    slot.PresetState() = state;
  }
  TDspUnit::SubmitChangeEffect(montage, chain, row, before);
}

} // namespace

bool TDspUnitModel::CommitSlotState(TMontage& montage, TDspUnit& chain, int row, const QByteArray& geometry)
{
  TPluginSlot* slot = chain.Slots().At(row);
  TPluginEditorHost* host = EditorHostOf(slot);
  if (!host || !slot->GetHostedPlugin())
    return false;
  if (!geometry.isEmpty())
    slot->SetEditorGeometry(geometry);
  TPluginState state;
  if (!TakeLiveState(*slot, *host, state))
    return false;
  StoreState(montage, chain, row, *slot, state);
  return true;
}

void TDspUnitModel::CommitOpenEditorState(TMontage& montage, TDspUnit& chain, int row)
{
  const TPluginSlot* slot = chain.Slots().At(row);
  TPluginEditorHost* host = slot && slot->IsOccupied() ? EditorHostOf(slot) : nullptr;
  TPluginWindow* window = host ? host->GetWindow() : nullptr;
  if (window && !window->IsClosing())
    // A state the slot keeps already needs no step.
    (void)CommitSlotState(montage, chain, row, window->GetGeometry());
}

void TDspUnitModel::SaveOpenPluginPresets(TMontage& montage)
{
  ForEachAudioChain(montage, [&montage](TDspUnit& chain) {
    for (int row = 0; row < chain.Slots().Count(); ++row)
      CommitOpenEditorState(montage, chain, row);
  });
}

QByteArray TDspUnitModel::SlotStateRecord(TDspUnit& chain, int row)
{
  TPluginSlot* slot = chain.Slots().At(row);
  IMontageSlotPlugin* plugin = slot ? slot->GetHostedPlugin() : nullptr;
  if (!plugin)
    return {};
  TPluginState state;
  plugin->TakeState(state);
  return state.valid ? state.data : QByteArray();
}

bool TDspUnitModel::RestoreSlotStateRecord(TMontage& montage, TDspUnit& chain, int row,
                                           const QByteArray& record, const QString& presetName)
{
  TPluginSlot* slot = chain.Slots().At(row);
  IMontageSlotPlugin* plugin = slot ? slot->GetHostedPlugin() : nullptr;
  if (!plugin || record.isEmpty())
    return false;
  // The record is of the plug-in's own form: its kind (chunk or values)
  // and bank stay those of the plug-in's current state.
  TPluginState state;
  plugin->TakeState(state);
  state.name = presetName;
  state.data = record;
  state.valid = true;
  plugin->RestoreState(state);
  StoreState(montage, chain, row, *slot, state);
  return true;
}
