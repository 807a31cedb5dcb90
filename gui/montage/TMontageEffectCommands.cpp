/*
 * Serves the effect commands on whichever chain the montage's effect-chain model is showing, and
 * hands adding, removing, copying and pasting to that model. The slots look up the model and chain
 * at each call, so they keep no state between a query by the registry and a later execution. A
 * null registry skips the query and runs the command directly.
 */
#include "gui/montage/TMontageEffectCommands.h"

#include "engine/montage/MontageStreamClips.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TAddingPluginDialog.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontagePluginMapDialog.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/BypassAllOperation.h"
#include "model/montage/EffectClipboard.h"
#include "model/montage/TClip.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontagePluginTreeModel.h"

TDspUnitModel& TMontageEffectCommands::Model() const
{
  return DspUnitModelOf(Montage());
}

TDspUnit* TMontageEffectCommands::ShownChain() const
{
  return Model().ShownChain();
}

void TMontageEffectCommands::_ActMonFxAdd(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(ShownChain() != nullptr))
    return;
  // The first selected row is passed on as the place for the slot, so a selection of rows 2 and 3
  // gives 2; -1 stands for no selection.
  const QList<int> rows = Model().GetSelectedRows();
  Model().EnsureFreeSlot(true, rows.isEmpty() ? -1 : rows.first());
}

void TMontageEffectCommands::_ActMonFxRemove(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(!Model().GetSelectedRows().isEmpty()))
    return;
  Model().RemovePlugin(-1);
  // Removal can leave nothing selected, which changes the very state this command reported above.
  Refresh(registry, {"ActMonFxRemove"});
}

void TMontageEffectCommands::_ActMonFxCopy(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(!Model().GetSelectedRows().isEmpty()))
    return;
  Model().CopySelected();
}

void TMontageEffectCommands::_ActMonFxCopyAll(const TActionRegistry* registry)
{
  const TDspUnit* chain = ShownChain();
  if (registry && !registry->IsExecuteContext(chain && chain->Slots().CountOccupiedPluginSlots() > 0))
    return;
  Model().CopyAll();
}

void TMontageEffectCommands::_ActMonFxPaste(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(EffectClipboardHasPlugin()))
    return;
  Model().Paste(false);
}

void TMontageEffectCommands::_ActMonFxPasteReplace(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(EffectClipboardHasPlugin()))
    return;
  Model().Paste(true);
}

void TMontageEffectCommands::_ActMonFxBypassAll(const TActionRegistry* registry)
{
  TDspUnit* chain = ShownChain();
  const bool enabled = chain && chain->Slots().CountOccupiedPluginSlots() > 0;
  if (registry) {
    const QIcon icon = Icon(QStringLiteral("power 16"));
    if (!registry->IsExecuteContext(enabled, chain && chain->GetBypassAll() != 0, nullptr, &icon))
      return;
  }
  // Tested again because a call without a registry gets here with no check made; it also
  // guarantees that chain is not null. The new value is the opposite of the present one: 0 submits
  // 1, and anything else submits 0.
  if (enabled)
    DoneElseShown(TOp_BypassAllClipFx::Submit(Montage(), *chain, chain->GetBypassAll() == 0 ? 1 : 0));
}

void TMontageEffectCommands::_ActMonFxCloseAll(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  CloseAllPluginWindows(Montage(), nullptr);
}

void TMontageEffectCommands::_ActMonFxReport(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontagePluginMapDialog dialog(View().window(), Montage());
  RunModalDialog(dialog);
  // Null when the dialog ended without a choice; the view and selection then stay as they were.
  const TPluginUser* user = dialog.GetChosenUser();
  if (!user)
    return;
  TDspUnit& chain = user->GetChain();
  TMontage& montage = Montage();
  if (chain.GetKind() == TDspUnit::kClipChain) {
    // The clip's chain: the view shows the clip, which becomes the selected one.
    auto& clip = static_cast<TClip&>(chain);
    View().GetTrackArea()->SetVisibleRange(clip.GetPosition());
    montage.Selection().SelectClip(&clip, true, false, false);
  } else if (chain.GetKind() == TDspUnit::kTrackChain) {
    // The chain is known by address only, while the focus is set by index, so the tracks are
    // searched for it.
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      if (montage.GetTrack(i) == &chain)
        montage.SetFocusedTrack(i);
  }
  // Must come before SelectSlot, which uses just the row number and applies it to the chain then
  // on show.
  Model().ShowChain(&chain);
  // The effects window's row follows, and with it the slot's editor.
  TMontageDspUnitControl::SelectSlot(chain.GetKind(), user->GetSlotIndex());
}

void TMontageEffectCommands::_ActEditClipPlugins(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(TargetClip() != nullptr))
    return;
  EditActiveClipPlugins(Model(), View().window());
}
