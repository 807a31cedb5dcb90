// The edits of the effect chain that the effects window shows: a plug-in
// chosen from the menu, free slots added within the capacity, plug-ins
// removed, copied and pasted. Each slot change is one undo step recorded
// against the image of the slot taken just before it; commands that change
// several slots gather their steps in one macro.

#include "engine/montage/MontagePlayCommands.h"
#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "foundation/core/TOperation.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "model/montage/EffectClipboard.h"
#include "model/montage/TMontage.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

const TOperation::TTemplate kPasteEffects("s_pasteEffects", 8, "Paste Plug-ins");
const TOperation::TTemplate kRemoveSelectedPlugins("s_removeSelectedPlugins", 8, "Remove Selected Plug-ins");

const char kRemoveChoice[] = "RemovePlugin";
const char kFavouritesChoice[] = "EditPluginFavorites";

// Any kind other than the track and output chains gets the clip menu; MenuContextOfKind falls back
// in the same way, and the two must agree for the recently used plug-ins to appear in the right
// menu.
int MenuOfKind(int kind)
{
  switch (kind) {
  case TDspUnit::kTrackChain:
    return TMontagePluginMenus::kTrackMenu;
  case TDspUnit::kOutputChain:
    return TMontagePluginMenus::kOutputMenu;
  default:
    return TMontagePluginMenus::kClipMenu;
  }
}

} // namespace

EPluginContext TDspUnitModel::MenuContextOfKind(int kind)
{
  switch (kind) {
  case TDspUnit::kTrackChain:
    return EPluginContext::kMontageTrack;
  case TDspUnit::kOutputChain:
    return EPluginContext::kMontageOutput;
  default:
    return EPluginContext::kMontageClip;
  }
}

// The selection holds an index per cell, so only the name column is counted. Selected indexes come
// in no dependable order; sorting them lets Paste fill the rows from the top and take the first as
// the topmost.
QList<int> TDspUnitModel::GetSelectedRows() const
{
  QList<int> rows;
  for (const QModelIndex& index : m_selection->selectedIndexes())
    if (index.column() == kNameColumn && !rows.contains(index.row()))
      rows << index.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

// First half of a slot change: call this, change the slot, then call SubmitSlotChange. There is
// room for one image only, so a second call before the submit replaces the first image. A row
// without a slot leaves the stored image untouched.
void TDspUnitModel::TakeBeforeImage(int row)
{
  TPluginSlot* slot = SlotAt(row);
  if (!slot)
    return;
  // A running plug-in's settings as they are now, not as last saved.
  slot->CaptureState();
  m_beforeImage = *slot;
  m_beforeImageSlotId = slot->GetSerial();
  m_beforeImageRow = row;
}

// Second half of a slot change. Nothing is recorded when the chain is gone, when the slot is not
// the one the image was taken of, when the row no longer exists, or when Compare finds nothing to
// record.
void TDspUnitModel::SubmitSlotChange(const TPluginSlot& slot)
{
  TDspUnit* chain = ShownChain();
  if (!chain || slot.GetSerial() != m_beforeImageSlotId || m_beforeImageRow < 0 ||
      m_beforeImageRow >= chain->Slots().Count() || !slot.Compare(m_beforeImage, false))
    return;
  DoneElseShown(TDspUnit::SubmitChangeEffect(m_montage, *chain, m_beforeImageRow, m_beforeImage));
  // Clearing the image makes a repeated submit do nothing, because row -1 fails the test above.
  m_beforeImage = TPluginSlot();
  m_beforeImageSlotId = 0;
  m_beforeImageRow = -1;
}

QString TDspUnitModel::CapacityMessage() const
{
  const char* text = "You cannot create more than %1 plug-in slots per clip.";
  if (m_location.kind == TDspUnit::kTrackChain)
    text = "You cannot create more than %1 plug-in slots per track.";
  else if (m_location.kind == TDspUnit::kOutputChain)
    text = "You cannot create more than %1 plug-in slots for the Montage Output.";
  return QCoreApplication::translate("AudioMontage", text).arg(kChainCapacity);
}

// On success the slot to use is the current row, which is how ApplyMenuChoice finds it. With
// selectFree the first free slot is taken and nothing is inserted, so this works even in a chain
// that is at its capacity.
bool TDspUnitModel::EnsureFreeSlot(bool selectFree, int position)
{
  TDspUnit* chain = ShownChain();
  if (!chain)
    return false;
  TPluginSlotList& slotList = chain->Slots();
  if (selectFree && slotList.Count() > 0 && slotList.CountOccupiedPluginSlots() < slotList.Count()) {
    for (int row = 0; row < slotList.Count(); ++row)
      if (!slotList.At(row)->IsOccupied()) {
        SelectRow(row, false);
        return true;
      }
  }
  if (slotList.Count() >= kChainCapacity) {
    StopMessage(CapacityMessage());
    return false;
  }
  // Any position outside the list means the end: with 3 slots, both -1 and 5 become 3.
  if (position < 0 || position >= slotList.Count())
    position = slotList.Count();
  // The mutex covers only the insertion itself. The new row is selected after endInsertRows, since
  // views may not rely on it before then.
  beginInsertRows(QModelIndex(), position, position);
  {
    QMutexLocker lock(m_montage.GetMutex());
    slotList.InsertEmptySlot(position);
  }
  endInsertRows();
  SelectRow(position, false);
  return true;
}

// The row may lie outside the chain; the chosen plug-in then goes into a free slot.
bool TDspUnitModel::PluginMenu(int row, const QPoint& globalPosition, bool fromDialog)
{
  if (SlotAt(row))
    SelectRow(row, false);
  TMontagePluginMenus& menus = MontagePluginMenus();
  menus.EnsureCreated();
  QMenu* menu = menus.ShowMenu(MenuOfKind(m_location.kind), globalPosition);
  if (!menu)
    return false;
  const TPluginSlot* slot = SlotAt(row);
  // Set anew each time the menu is shown, because the same menu serves different slots.
  for (QAction* action : menu->actions())
    if (action->data().toString() == QLatin1String(kRemoveChoice))
      action->setEnabled(slot && !fromDialog && slot->IsOccupied());
  // The popup runs its own event loop, in which this model can be destroyed, so no member may be
  // used before the pointer is checked.
  QPointer<TDspUnitModel> alive(this);
  QAction* chosen = RunPopupMenu(*menu, globalPosition);
  if (!chosen || !alive)
    return false;
  return ApplyMenuChoice(row, chosen->data().toByteArray(), fromDialog);
}

bool TDspUnitModel::ApplyMenuChoice(int row, const QByteArray& choice, bool fromDialog)
{
  TDspUnit* chain = ShownChain();
  if (!chain || choice.isEmpty() || choice == kFavouritesChoice)
    return false;
  if (choice == kRemoveChoice) {
    RemovePlugin(row);
    emit MontageViewBusOf(m_montage).SignalEffectsWindowSlot();
    return true;
  }
  int target = row;
  // A choice made from the dialog does not overwrite the slot at the row: it takes a free slot or
  // a new one, which EnsureFreeSlot has made the current row.
  if (fromDialog || !SlotAt(row)) {
    if (!EnsureFreeSlot(true, -1))
      return false;
    target = GetCurrentRow();
  }
  const TPluginRef plugin = ResolveMontagePlugin(choice, QString(), QByteArray(), 0);
  if (plugin.IsEmpty() || !IsKnownMontagePlugin(plugin)) {
    // A plug-in no longer installed changes nothing; the user is told, and
    // nothing counts as chosen.
    emit MontageViewBusOf(m_montage).SignalEffectsWindowSlot();
    ExclamMessage(QCoreApplication::translate("AudioMontage", "This plug-in is not installed."));
    return false;
  }
  TPluginSlot* slot = chain->Slots().At(target);
  if (!slot)
    return false;
  // Must come before SetPlugin, or the undo step would hold the new plug-in as the earlier state.
  TakeBeforeImage(target);
  {
    // The new plug-in starts with the playback, which goes on where it was.
    const TPlaybackPause pause(m_montage);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
      QMutexLocker lock(m_montage.GetMutex());
      slot->SetPlugin(m_montage, plugin, chain->GetPluginContext());
    }
    QApplication::restoreOverrideCursor();
  }
  // The menu of that kind lists it first among the recently used.
  if (TPluginHistorian* historian = GetPluginHistorian())
    historian->AddPlugin(choice, MenuContextOfKind(m_location.kind));
  SubmitSlotChange(*slot);
  // The user goes on with the plug-in just chosen: its editor comes up with
  // the focus. One that cannot open has said so; the slot keeps the plug-in.
  (void)OpenSlotEditor(target, true);
  emit MontageViewBusOf(m_montage).SignalEffectsWindowSlot();
  return true;
}

void TDspUnitModel::RemoveSlotPlugin(TDspUnit& chain, int row)
{
  // Declared before the lock, so it is destroyed after it: the mutex is free again when the pause
  // ends.
  const TPlaybackPause pause(m_montage);
  QMutexLocker lock(m_montage.GetMutex());
  if (TPluginSlot* slot = chain.Slots().At(row))
    slot->RemovePlugin(false);
}

// A row outside the chain, such as -1, stands for all selected rows. Each of them comes back here
// as a valid row, takes the path for a single slot and adds its step to the macro.
void TDspUnitModel::RemovePlugin(int row)
{
  TDspUnit* chain = ShownChain();
  if (!chain)
    return;
  if (row < 0 || row >= chain->Slots().Count()) {
    // One stop and one start for all of them.
    const TPlaybackPause pause(m_montage);
    m_montage.StartMacroRecording(kRemoveSelectedPlugins);
    const QList<int> rows = GetSelectedRows();
    // The count is tested because a row past the end would enter this branch again instead of
    // removing one plug-in.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (*it < chain->Slots().Count())
        RemovePlugin(*it);
    m_montage.ValidateMacroRecording();
    return;
  }
  // A free slot has nothing to remove and leaves no undo step.
  if (!chain->Slots().At(row)->IsOccupied())
    return;
  TakeBeforeImage(row);
  RemoveSlotPlugin(*chain, row);
  SubmitSlotChange(*chain->Slots().At(row));
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

// Selected free slots are copied too, and Paste passes over them. The clipboard is emptied first,
// so a call with nothing selected leaves it empty and returns false.
bool TDspUnitModel::CopySelected()
{
  TDspUnit* chain = ShownChain();
  if (!chain)
    return false;
  ClearEffectClipboard();
  bool copied = false;
  for (int row : GetSelectedRows())
    if (TPluginSlot* slot = chain->Slots().At(row)) {
      slot->CaptureState();
      auto copy = std::make_unique<TPluginSlot>(*slot);
      g_effectClipboard.Append(std::move(copy));
      copied = true;
    }
  // Sent even when nothing was copied, since the clipboard was emptied in any case.
  emit MontageViewBusOf(m_montage).SignalEffectsWindowSetting();
  return copied;
}

// Unlike CopySelected, this takes only slots that host a plug-in, in chain order.
bool TDspUnitModel::CopyAll()
{
  TDspUnit* chain = ShownChain();
  if (!chain)
    return false;
  ClearEffectClipboard();
  bool copied = false;
  for (const auto& slot : chain->Slots())
    if (slot->GetHostedPlugin()) {
      slot->CaptureState();
      g_effectClipboard.Append(std::make_unique<TPluginSlot>(*slot));
      copied = true;
    }
  emit MontageViewBusOf(m_montage).SignalEffectsWindowSetting();
  return copied;
}

// One slot filled as one undo step; Paste calls it inside its macro.
void TDspUnitModel::PutSlot(TDspUnit& chain, const TPluginSlot& source, int row)
{
  TakeBeforeImage(row);
  chain.SetSlot(source, row, false);
  if (const TPluginSlot* slot = chain.Slots().At(row))
    SubmitSlotChange(*slot);
}

void TDspUnitModel::Paste(bool replace)
{
  TDspUnit* chain = ShownChain();
  if (!chain || !EffectClipboardHasPlugin())
    return;
  const TPlaybackPause pause(m_montage);
  m_montage.StartMacroRecording(kPasteEffects);
  // Read once before any slot is added, because EnsureFreeSlot moves the selection to each slot it
  // inserts.
  const QList<int> selected = GetSelectedRows();
  // Occupied clipboard slots are paired with the selected rows in order. Plug-in, free slot,
  // plug-in pasted on rows 2 and 5 fills both rows; surplus plug-ins are dropped and surplus rows
  // keep what they have.
  if (replace) {
    int next = 0;
    for (const auto& source : g_effectClipboard) {
      if (next >= selected.size())
        break;
      if (source->IsOccupied())
        PutSlot(*chain, *source, selected[next++]);
    }
  } else {
    // Inserting starts at the first selected row, or at the end without a selection. Pasting P and
    // Q at row 0 of a chain X, Y gives P, X, Y and then P, Q, X, Y.
    int target = selected.isEmpty() ? chain->Slots().Count() : selected.first();
    for (const auto& source : g_effectClipboard) {
      if (!source->IsOccupied())
        continue;
      const TPluginSlot* there = chain->Slots().At(target);
      // A free slot at the target is filled as it is; otherwise an empty one is inserted there and
      // pushes the rest down. When the capacity is reached the loop ends, and what was pasted so
      // far stays.
      if ((!there || there->GetHostedPlugin() || there->IsOccupied()) && !EnsureFreeSlot(false, target))
        break;
      PutSlot(*chain, *source, target);
      ++target;
    }
  }
  // Reached by both branches, also after a break, so the macro started above is closed each time.
  m_montage.ValidateMacroRecording();
}
