#include "gui/montage/MontageChainAnswers.h"

#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "gui/montage/ChainWindowNavigation.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "model/montage/EffectOperations.h"
#include "model/montage/TMontage.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalBlocker>

namespace {

TDspUnit* ChainOf(QObject* object, int chainId)
{
  TMontage* montage = MontageOf(object);
  TDspUnit* chain = montage ? TDspUnitModel::FindDspUnitBySerial(*montage, chainId) : nullptr;
  return chain && chain->IsLive() ? chain : nullptr;
}

// The montage's effects model made to show the chain, without following
// its current row meanwhile; null when the chain is gone.
TDspUnitModel* ModelShowing(QObject* object, int chainId)
{
  TDspUnit* chain = ChainOf(object, chainId);
  if (!chain)
    return nullptr;
  TDspUnitModel& model = DspUnitModelOf(*MontageOf(object));
  if (model.ShownChain() != chain) {
    const QSignalBlocker blocker(model.SelectionModel());
    model.ShowChain(chain);
  }
  return model.ShownChain() == chain ? &model : nullptr;
}

int CurrentRowOf(const TDspUnit& chain)
{
  return chain.Slots().IndexOfSlotId(chain.GetCurrentSlotId());
}

class TMontageChainAnswer : public IMontageChainAnswers
{
public:
  QString MontageChainName(QObject* montage, int chainId) const override
  {
    const TDspUnit* chain = ChainOf(montage, chainId);
    return chain ? chain->GetDisplayName(0) : QString();
  }

  std::vector<TChainSlot> MontageChainSlots(QObject* montage, int chainId) const override
  {
    std::vector<TChainSlot> chainSlots;
    const TDspUnit* chain = ChainOf(montage, chainId);
    if (!chain)
      return chainSlots;
    for (int row = 0; row < chain->Slots().Count(); ++row) {
      const TPluginSlot& slot = *chain->Slots().At(row);
      TChainSlot entry;
      entry.id = slot.GetSerial();
      entry.holdsPlugin = slot.IsOccupied();
      if (entry.holdsPlugin)
        entry.displayName = MontagePluginDisplayName(slot.GetIdentity());
      entry.presetName = slot.GetPresetState().name;
      entry.off = slot.IsBypassed() || slot.IsDisconnected();
      entry.switchingForbidden = slot.IsDisconnected();
      chainSlots.push_back(entry);
    }
    return chainSlots;
  }

  bool MontageChainBypassesAll(QObject* montage, int chainId) const override
  {
    const TDspUnit* chain = ChainOf(montage, chainId);
    return chain && chain->IsBypassAll();
  }

  int MontageCurrentRow(QObject* montage, int chainId) const override
  {
    const TDspUnit* chain = ChainOf(montage, chainId);
    return chain ? CurrentRowOf(*chain) : -1;
  }

  // A tab chosen in the chain window: the effects window shows the chain
  // and its row, whose editor follows into the window.
  void MontageSetCurrentRow(QObject* montage, int chainId, int row) override
  {
    TDspUnitModel* model = ModelShowing(montage, chainId);
    if (!model || row < 0 || row >= model->rowCount())
      return;
    if (model->GetCurrentRow() != row)
      model->SelectRow(row, false);
    else
      model->OpenSlotInChainWindow(row, false);
  }

  void MontageSetSlotOn(QObject* montage, int chainId, int row, bool on) override
  {
    TDspUnitModel* model = ModelShowing(montage, chainId);
    const TPluginSlot* slot = model ? model->ShownChain()->Slots().At(row) : nullptr;
    if (slot)
      TDspUnitModel::SetSlotActive(model->Montage(), *slot, row, on);
  }

  // Later: the window's own command may be what asks, and the window of
  // the plug-in may go with it.
  void MontageRemovePlugin(QObject* montage, int chainId, int row) override
  {
    QPointer<QObject> guarded(montage);
    QMetaObject::invokeMethod(
        montage,
        [guarded, chainId, row] {
          if (TDspUnitModel* model = ModelShowing(guarded.data(), chainId))
            model->RemovePlugin(row);
        },
        Qt::QueuedConnection);
  }

  QByteArray MontageSlotState(QObject* montage, int chainId, int row) const override
  {
    TDspUnit* chain = ChainOf(montage, chainId);
    return chain ? TDspUnitModel::SlotStateRecord(*chain, row) : QByteArray();
  }

  bool MontageRestoreSlotState(QObject* montage, int chainId, int row, const QByteArray& state,
                               const QString& presetName) override
  {
    TDspUnit* chain = ChainOf(montage, chainId);
    return chain &&
           TDspUnitModel::RestoreSlotStateRecord(*MontageOf(montage), *chain, row, state, presetName);
  }

  TSubmitResult MontageReorderChain(QObject* montage, int chainId, const std::vector<int>& slotIds) override
  {
    TDspUnit* chain = ChainOf(montage, chainId);
    if (!chain)
      return ESubmitted::kNothingToChange;
    return ReorderEffects(*chain, QList<int>(slotIds.begin(), slotIds.end()));
  }

  // The slot keeps where its editor's window was and what its plug-in
  // holds as the editor leaves, a change of the montage like any other.
  void MontageStoreSlotState(QObject* montage, int chainId, int row, const QByteArray& geometry) override
  {
    TDspUnit* chain = ChainOf(montage, chainId);
    TPluginSlot* slot = chain ? chain->Slots().At(row) : nullptr;
    if (!slot || !slot->IsOccupied())
      return;
    slot->SetEditorGeometry(geometry);
    if (!TDspUnitModel::CommitSlotState(*MontageOf(montage), *chain, row, QByteArray()))
      // Without an editor to ask (it is already going), the plug-in's own
      // state is kept as it is.
      if (!TDspUnitModel::EditorHostOf(slot))
        slot->CaptureState();
  }

  bool MontageCheckSlotState(QObject* montage, int chainId, int row, ESlotStateCheck check) override
  {
    TDspUnit* chain = ChainOf(montage, chainId);
    TPluginSlot* slot = chain ? chain->Slots().At(row) : nullptr;
    if (!slot)
      return false;
    if (check == ESlotStateCheck::kTest)
      return DspUnitModelOf(*MontageOf(montage)).IsSlotStateModified(*slot, row, check);
    TDspUnitModel* model = ModelShowing(montage, chainId);
    return model && model->IsSlotStateModified(*slot, row, check);
  }

  void MontageFocusOwnChain(QObject* montage, int chainId) override
  {
    TMontage* owner = MontageOf(montage);
    if (!owner || DspUnitModelOf(*owner).IsChangingChains())
      return;
    // The chain's current slot becomes the model's row without its editor
    // being opened again: the window holds it already.
    (void)ModelShowing(montage, chainId);
  }

  EChainKind MontageChainKind(QObject* montage, int chainId) const override
  {
    const TDspUnit* chain = ChainOf(montage, chainId);
    return chain ? EChainKind(chain->GetKind()) : EChainKind::kOutput;
  }

  void MontageNavigate(QObject* montage, int chainId, EChainNavigation command) override
  {
    if (const TDspUnit* chain = ChainOf(montage, chainId))
      NavigateChainWindow(*MontageOf(montage), *chain, command);
  }

  void MontageSlotPluginMenu(QObject* montage, int chainId, int row, const QPoint& globalPos,
                             bool addPlugin) override
  {
    TDspUnitModel* model = ModelShowing(montage, chainId);
    if (!model)
      return;
    if (addPlugin && !model->EnsureFreeSlot(true, -1))
      return;
    // A menu left without a choice changes nothing.
    (void)model->PluginMenu(addPlugin ? model->GetCurrentRow() : row, globalPos, false);
  }
};

} // namespace

IMontageChainAnswers& MontageChainAnswer()
{
  static TMontageChainAnswer answer;
  return answer;
}
