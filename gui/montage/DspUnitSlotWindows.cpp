// The plug-in windows of the effect chain that the effects window shows: a
// slot's editor opens on the element the streamer runs, so that what the
// editor changes reaches the plug-in the montage plays. By the window modes
// an editor opens in a window of its own, or in a chain window that shows
// the chain's slots as tabs and that other chains reuse while it is not
// locked. An editor goes with the slot's plug-in (the element closes it);
// a chain window stays, showing its chain, until the user closes it or the
// montage goes.

#include "engine/plugins/montage/IMontageEditedPlugin.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QScopeGuard>

namespace {

// The slot's running plug-in as an editor sees it; null for a free slot or
// a plug-in that is not running.
IMontageEditedPlugin* EditedOf(const TPluginSlot* slot)
{
  return slot ? dynamic_cast<IMontageEditedPlugin*>(slot->GetHostedPlugin()) : nullptr;
}

// The element the slot's running plug-in shares its instance with.
TPlugin* HandleOf(const TPluginSlot* slot)
{
  IMontageEditedPlugin* edited = EditedOf(slot);
  return edited ? edited->EditorHandle() : nullptr;
}

TPluginEditorHost* EditorOf(const TPluginSlot* slot)
{
  return TDspUnitModel::EditorHostOf(slot);
}

TPluginWindow* ChainWindowOf(const TDspUnit& chain)
{
  auto* window = qobject_cast<TPluginWindow*>(chain.GetChainWindow());
  return window && !window->IsClosing() ? window : nullptr;
}

bool IsLocked(const TPluginWindow& window)
{
  const QAction* lock = window.GetLockAction();
  return lock && lock->isChecked();
}

// Calls visit for the output's, every track's and every clip's chain.
template <class Visit> void ForEachChain(TMontage& montage, Visit visit)
{
  visit(static_cast<TDspUnit&>(montage.OutputTrack()));
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    if (TAudioTrack* track = montage.GetTrack(i))
      visit(static_cast<TDspUnit&>(*track));
  for (int i = 0; i < montage.Clips().Count(); ++i)
    if (TClip* clip = montage.Clips().At(i))
      visit(static_cast<TDspUnit&>(*clip));
}

// One window per editor with "sol": the montage's other plug-in windows go
// before a new one opens.
void CloseOtherPluginWindows(TMontage& montage)
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TPluginWindow*>(widget); window && window->GetMontage() == &montage)
      window->close();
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

int ModeOfWindows()
{
  return PluginWindowModes().mod;
}

// The window's tabs and commands show the chain's current slot.
void FollowCurrentSlot(TPluginWindow& window)
{
  if (TPluginSelectionBar* bar = window.GetSelectionBar())
    bar->UpdateTabs(window.GetContext(), -1);
  window._UpdateCommandBarControls();
}

} // namespace

TPluginEditorHost* TDspUnitModel::EditorHostOf(const TPluginSlot* slot)
{
  TPlugin* handle = HandleOf(slot);
  return handle ? qobject_cast<TPluginEditorHost*>(handle->GetEditor()) : nullptr;
}

TPluginWindow* TDspUnitModel::SlotEditorWindow(int row) const
{
  TPluginEditorHost* host = EditorOf(SlotAt(row));
  return host ? host->GetWindow() : nullptr;
}

TPluginWindow* TDspUnitModel::FindReusableChainWindow(TMontage& montage, bool clips, bool tracks, bool output)
{
  const auto reusable = [](const TDspUnit& chain) -> TPluginWindow* {
    TPluginWindow* window = ChainWindowOf(chain);
    return window && !IsLocked(*window) ? window : nullptr;
  };
  if (clips)
    for (int i = 0; i < montage.Clips().Count(); ++i)
      if (TPluginWindow* window = reusable(*montage.Clips().At(i)))
        return window;
  if (tracks)
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      if (TPluginWindow* window = montage.GetTrack(i) ? reusable(*montage.GetTrack(i)) : nullptr)
        return window;
  if (output)
    return reusable(montage.OutputTrack());
  return nullptr;
}

void TDspUnitModel::DetachChainWindow(TMontage& montage, const QObject* window)
{
  ForEachChain(montage, [window](TDspUnit& chain) {
    if (chain.GetChainWindow() == window)
      chain.SetChainWindow(nullptr);
  });
}

TDspUnit* TDspUnitModel::FindDspUnitBySerial(TMontage& montage, int serial)
{
  if (serial == 0)
    return nullptr;
  TDspUnit* found = nullptr;
  ForEachChain(montage, [&found, serial](TDspUnit& chain) {
    if (!found && chain.GetSerial() == serial)
      found = &chain;
  });
  return found;
}

void TDspUnitModel::RaiseSlotEditorWindow(const TDspUnit& chain, int row, bool activate)
{
  TPluginEditorHost* host = EditorOf(chain.Slots().At(row));
  if (!host)
    return;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<TPluginWindow*>(widget);
    if (!window || window->HasSelectionBar() || window->GetPluginUi() != host)
      continue;
    window->raise();
    if (activate)
      window->activateWindow();
    return;
  }
}

void TDspUnitModel::SetSlotActive(TMontage& montage, const TPluginSlot& slot, int row, bool active)
{
  if (slot.IsDisconnected() || !slot.IsOccupied() || !slot.IsBypassed() == active)
    return;
  TDspUnitModel& model = DspUnitModelOf(montage);
  const TDspUnit* chain = model.ShownChain();
  const bool checked = active && chain && !chain->IsBypassAll();
  // The model refuses only a row that is gone, which has nothing to switch.
  (void)model.setData(model.index(row, kNameColumn), checked ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
}

TPluginWindow* TDspUnitModel::TargetChainWindow(const TDspUnit& chain) const
{
  const int mode = ModeOfWindows();
  if (mode == 1)
    return nullptr;
  if (TPluginWindow* own = ChainWindowOf(chain))
    return own;
  const bool anyKind = mode != 10;
  return FindReusableChainWindow(m_montage, anyKind || chain.GetKind() == TDspUnit::kClipChain,
                                 anyKind || chain.GetKind() == TDspUnit::kTrackChain,
                                 anyKind || chain.GetKind() == TDspUnit::kOutputChain);
}

bool TDspUnitModel::IsChainWindowAvailable() const
{
  const TDspUnit* chain = ShownChain();
  return chain && TargetChainWindow(*chain);
}

void TDspUnitModel::ShowChainInWindow(TPluginWindow& window, TDspUnit& chain, int row, bool focus)
{
  // The editor that leaves keeps its state in its own slot: the chain's
  // current slot changes only after it left.
  if (!window.SetPluginUi(nullptr, nullptr, int(chain.GetPluginContext()), chain.GetSerial(), -1))
    return;
  if (row >= 0)
    chain.SetCurrentSlot(row);
  FollowCurrentSlot(window);
  window.show();
  if (focus)
    QMetaObject::invokeMethod(this, "_FocusOnChainPluginWindow", Qt::QueuedConnection);
}

void TDspUnitModel::ShowChainWindow()
{
  // The chain's window shows the chain; the answer is for a slot's editor.
  if (IsChainWindowAvailable())
    (void)OpenSlotEditor(-1, false);
}

void TDspUnitModel::OpenSlotInChainWindow(int row, bool focus)
{
  // A slot whose editor does not open stays as its row shows.
  if (IsChainWindowAvailable())
    (void)OpenSlotEditor(row, focus);
}

void TDspUnitModel::OpenCurrentSlotInChainWindow(const TDspUnit* chain, int row, bool focus)
{
  const TDspUnit* shown = ShownChain();
  if (!chain || chain != shown || row != chain->Slots().IndexOfSlotId(chain->GetCurrentSlotId()))
    return;
  OpenSlotInChainWindow(row, focus);
}

bool TDspUnitModel::OpenSlotEditor(int row, bool focus)
{
  TDspUnit* chain = ShownChain();
  if (!chain)
    return false;
  ++m_openingEditors;
  const auto opened = qScopeGuard([this] { --m_openingEditors; });
  TPluginWindow* target = TargetChainWindow(*chain);
  if (row < 0) {
    if (target)
      ShowChainInWindow(*target, *chain, -1, focus);
    return false;
  }
  TPluginSlot* slot = SlotAt(row);
  if (!slot)
    return false;
  if (!slot->IsOccupied()) {
    if (!target)
      return false;
    ShowChainInWindow(*target, *chain, row, focus);
    return true;
  }
  if (TPluginWindow* window = SlotEditorWindow(row); window && (window == target || !target)) {
    // The editor is up already: it comes to the front.
    window->show();
    if (focus && target) {
      window->Unshade();
      QMetaObject::invokeMethod(this, "_FocusOnChainPluginWindow", Qt::QueuedConnection);
    } else {
      BringUp(*window, focus);
    }
    return true;
  }
  return OpenNewSlotEditor(*chain, *slot, row, target, focus);
}

bool TDspUnitModel::OpenNewSlotEditor(TDspUnit& chain, TPluginSlot& slot, int row, TPluginWindow* target,
                                      bool focus)
{
  const TPluginWindowModes& modes = PluginWindowModes();
  if (modes.mod == 1 && modes.sol)
    CloseOtherPluginWindows(m_montage);
  // An element has one editor: one open in another window leaves first.
  if (EditorOf(&slot))
    slot.GetHostedPlugin()->CloseEditor(true);
  TPlugin* handle = HandleOf(&slot);
  TAudioEngine* engine = GetAudioEngine();
  // The editor starts from the slot's own parameter set and, through it,
  // edits the instance the streamer runs.
  TPluginUi* editor = handle && engine ? engine->CreatePluginUi(slot.GetIdentity(), handle,
                                                                EditedOf(&slot)->EditorParameters(),
                                                                int(chain.GetPluginContext()))
                                       : nullptr;
  auto* host = qobject_cast<TPluginEditorHost*>(editor);
  if (!host) {
    delete editor;
    ExclamMessage(QCoreApplication::translate("AudioMontage", "The plug-in can't be opened."));
    return false;
  }
  // The editor that leaves the reused window keeps its state in its own slot.
  if (target && target->GetPluginUi() &&
      !target->SetPluginUi(nullptr, nullptr, target->GetContext(), target->GetChainId(), -1)) {
    host->_DestroyUi(false, true);
    return false;
  }
  chain.SetCurrentSlot(row);
  SelectRow(row, true);
  TPluginUiOpenParams params;
  params.context = int(chain.GetPluginContext());
  params.pluginRef = slot.GetIdentity();
  params.owner = &m_montage;
  params.chainId = chain.GetSerial();
  params.channelCount = chain.IsStereo() ? 2 : 1;
  if (m_montage.GetSampleRate() > 0)
    params.sampleRate = m_montage.GetSampleRate();
  if (!TPluginEditorHost::OpenEditorWindow(handle, host, target, params, false)) {
    host->_DestroyUi(false, true);
    ExclamMessage(QCoreApplication::translate("AudioMontage", "The plug-in can't be opened."));
    return false;
  }
  TPluginWindow* window = host->GetWindow();
  if (!window)
    return true;
  if (modes.MontageChainWindows()) {
    DetachChainWindow(m_montage, window);
    chain.SetChainWindow(window);
  }
  if (!slot.GetPresetState().valid)
    slot.CaptureState();
  host->SetPresetName(slot.GetPresetState().name);
  FollowCurrentSlot(*window);
  if (!target && !slot.GetEditorGeometry().isEmpty())
    window->PlaceWindow(slot.GetEditorGeometry(), false);
  if (target && focus) {
    window->show();
    window->Unshade();
    QMetaObject::invokeMethod(this, "_FocusOnChainPluginWindow", Qt::QueuedConnection);
  } else {
    BringUp(*window, focus);
  }
  return true;
}

void TDspUnitModel::_FocusOnChainPluginWindow()
{
  const TDspUnit* chain = ShownChain();
  if (!chain || ModeOfWindows() == 1)
    return;
  TPluginWindow* window = TargetChainWindow(*chain);
  if (!window)
    return;
  window->raise();
  window->Unshade();
  window->setFocus(Qt::OtherFocusReason);
}

void TDspUnitModel::_CurrentChanged(const QModelIndex& current, const QModelIndex&)
{
  OnCurrentIndexChanged(current);
}

void TDspUnitModel::OnCurrentIndexChanged(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  if (PluginWindowModes().MontageChainWindows())
    OpenSlotInChainWindow(index.row(), false);
  else if (const TDspUnit* chain = ShownChain())
    RaiseSlotEditorWindow(*chain, index.row(), false);
  emit MontageViewBusOf(m_montage).SignalEffectsWindowSlot();
}

void TDspUnitModel::RefreshChainWindows()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TPluginWindow*>(widget);
        window && window->GetMontage() == &m_montage && window->HasSelectionBar() && !window->IsClosing()) {
      window->RefreshTabs();
      window->_UpdateCommandBarControls();
    }
}

void TDspUnitModel::FollowSlotSetLater(int row)
{
  const TDspUnitLocation location = m_location;
  QMetaObject::invokeMethod(
      this,
      [this, location, row] {
        if (location == m_location)
          OpenCurrentSlotInChainWindow(ShownChain(), row, false);
      },
      Qt::QueuedConnection);
}
