// What the user sets in a plug-in's editor lives in the running plug-in
// until it is put into the slot: a save, a close or a rendering asks the
// open editors of the whole montage for it first, so that the file keeps
// what the editors show. Each changed slot is one "Change effect" step, so
// that the montage counts as changed and the change can be undone.

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/montage/EMontageChange.h"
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

// The state the editor shows: its preset name (the slot's own without an
// editor) and the plug-in's state. A plug-in that keeps its own change
// record says whether it changed; otherwise the state is compared with the
// one the slot keeps. Taking the state clears the record.
bool TakeLiveState(TPluginSlot& slot, TPluginEditorHost* host, TPluginState& state)
{
  IMontageSlotPlugin& plugin = *slot.GetHostedPlugin();
  state = TPluginState();
  state.name = host ? host->GetPresetName() : slot.GetPresetState().name;
  if (plugin.HasChangeRecord()) {
    const bool changed = plugin.IsChangedSinceTaken();
    plugin.TakeState(state);
    return changed;
  }
  plugin.TakeState(state);
  return state != slot.GetPresetState();
}

// The same question, leaving the change record as it is.
bool DiffersFromKept(TPluginSlot& slot, TPluginEditorHost* host)
{
  IMontageSlotPlugin& plugin = *slot.GetHostedPlugin();
  if (plugin.HasChangeRecord())
    return plugin.IsChangedSinceTaken();
  TPluginState state;
  state.name = host ? host->GetPresetName() : slot.GetPresetState().name;
  plugin.TakeState(state);
  return state != slot.GetPresetState();
}

// What a state taken into a slot may do to the history: a command of the
// user's (a preset loaded) is an edit like any other and drops the steps to
// redo; a state taken in passing (another chain shown, an editor closed or
// left, a save) keeps them.
enum class EStateTaking
{
  kUserCommand,
  kInPassing
};

// A step is recorded only where it drops nothing it must not: never while
// the history runs an undo or a redo (the commit of a chain left behind can
// happen in one) or while the montage goes, and in passing never while the
// history holds steps to redo.
bool MayRecordStep(TMontage& montage, EStateTaking taking)
{
  if (montage.TChiefOperator::IsBusy() || montage.GetFlags().closing || montage.GetFlags().discardingContent)
    return false;
  return taking == EStateTaking::kUserCommand || montage.GetNumRedoableOperations() == 0;
}

// The slot takes the state as one undo step where one may be recorded;
// otherwise outside the history, which still counts as a change of the
// montage, so that a save is asked for and writes it.
void StoreState(TMontage& montage, TDspUnit& chain, int row, TPluginSlot& slot, const TPluginState& state,
                EStateTaking taking = EStateTaking::kInPassing)
{
  const bool recorded = MayRecordStep(montage, taking);
  if (!recorded && !montage.GetFlags().discardingContent) {
    montage.LiveEdits().KeepSlotState(chain, row, state);
    return;
  }
  const TPluginSlot before(slot);
  {
    QMutexLocker lock(montage.GetMutex());
    slot.PresetState() = state;
  }
  if (recorded)
    DoneElseShown(TDspUnit::SubmitChangeEffect(montage, chain, row, before));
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
  if (!TakeLiveState(*slot, host, state))
    return false;
  StoreState(montage, chain, row, *slot, state);
  return true;
}

bool TDspUnitModel::IsSlotStateModified(TPluginSlot& slot, int row, ESlotStateCheck check)
{
  if (!slot.IsOccupied() || !slot.GetHostedPlugin())
    return false;
  TPluginEditorHost* host = EditorHostOf(&slot);
  if (check == ESlotStateCheck::kTest)
    return DiffersFromKept(slot, host);
  TDspUnit* chain = ShownChain();
  if (!chain || chain->Slots().At(row) != &slot)
    return false;
  TPluginState state;
  if (!TakeLiveState(slot, host, state))
    return false;
  StoreState(m_montage, *chain, row, slot, state);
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
  StoreState(montage, chain, row, *slot, state, EStateTaking::kUserCommand);
  return true;
}
