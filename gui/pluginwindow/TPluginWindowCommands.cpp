// The plug-in window's command bar, its tabs and the slot menus.
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TLabelBox.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TPluginWindowHelp.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace {

// Plug-in type codes of the two QBX standards.
bool IsQbxType(int type)
{
  return type == 5 || type == 7;
}

QString MasterText(const char* text)
{
  return QCoreApplication::translate("MasterSection::TFrame", text);
}

// The property goes on the button the bar made for the action, not on the action itself, so the
// action must already be in this bar. For an action the bar doesn't hold, widgetForAction gives
// null and nothing is set.
void SetButtonProperty(QToolBar* bar, QAction* action, const char* name, const QVariant& value)
{
  if (QWidget* button = bar->widgetForAction(action))
    button->setProperty(name, value);
}

QWidget* Spacer(QWidget* parent)
{
  auto* spacer = new QWidget(parent);
  spacer->setFixedWidth(1);
  return spacer;
}

// Nested updates (a command that changes the slot it shows) do nothing.
int g_updateDepth = 0;

} // namespace

// Builds the bar for the plug-in and slot kind given, or keeps the present one when it would hold
// the same controls. The buttons depend on context and slotKind: the master section adds bypass,
// solo and render, and slot kind 2 adds the sample rate switch. Checked and enabled states are not
// set here; _UpdateCommandBarControls sets them.
void TPluginWindow::BuildCommandBar(const TPluginRef& ref, int context, bool movable, int slotKind)
{
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  const int type = ref.GetType();
  if (m_commandBar) {
    // Only a change of slot kind, or a switch between QBX and other types, forces a rebuild. Going
    // from type 5 to type 7 keeps the bar, while going from type 5 to a type that is neither 5 nor
    // 7 replaces it. A kept bar still follows the setting that shows or hides the controls.
    if (IsQbxType(type) == IsQbxType(m_commandBarType) && slotKind == m_commandBarSlotKind) {
      m_commandBar->setVisible(neighbours.PluginControlsInPluginWindow());
      return;
    }
    // The bar owns the actions and widgets created on it, so they go with it.
    delete m_commandBar.data();
  }
  m_commandBarType = type;
  m_commandBarSlotKind = slotKind;
  // Only slot kind 2 creates this action again below, so for other kinds it has to stay null.
  m_sampleRateAction = nullptr;

  // Where an image is missing the button shows a short name instead.
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("PluginCommandBar"));
  bar->setOrientation(Qt::Horizontal);
  bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  bar->setMovable(movable);
  bar->setFloatable(false);
  bar->setIconSize(QSize(12, 12));
  bar->addWidget(Spacer(bar));
  m_commandBar = bar;

  if (context == PluginUiContext::kMasterSection) {
    m_bypassAction = bar->addAction(Icon(QStringLiteral("bypass 16")), tr("Bypass"));
    m_bypassAction->setToolTip(PluginWindowLook::CommandToolTip(0));
    m_bypassAction->setCheckable(true);
    m_bypassAction->setWhatsThis(PluginWindowLook::CommandWhatsThis(0));
    // Connected to triggered, which a user's click emits and setChecked does not, so showing a
    // state on the button never sends a command back to the slot.
    connect(m_bypassAction, &QAction::triggered, this, &TPluginWindow::_Bypass);
    SetButtonProperty(bar, m_bypassAction, "_zid_GroupColor", 5);
    m_soloAction = bar->addAction(Icon(QStringLiteral("solo 16")), tr("Solo"));
    m_soloAction->setToolTip(PluginWindowLook::CommandToolTip(2));
    m_soloAction->setCheckable(true);
    m_soloAction->setWhatsThis(PluginWindowLook::CommandWhatsThis(2));
    connect(m_soloAction, &QAction::triggered, this, &TPluginWindow::_Solo);
    m_renderAction = bar->addAction(Icon(QStringLiteral("render_in_place 16")), tr("Render"));
    m_renderAction->setToolTip(PluginWindowLook::CommandToolTip(5));
    m_renderAction->setWhatsThis(PluginWindowLook::CommandWhatsThis(5));
    connect(m_renderAction, &QAction::triggered, this, &TPluginWindow::_Render);
  }
  m_powerAction = bar->addAction(Icon(QStringLiteral("power 16")), tr("On/Off"));
  m_powerAction->setToolTip(PluginWindowLook::CommandToolTip(4));
  m_powerAction->setCheckable(true);
  m_powerAction->setWhatsThis(PluginWindowLook::CommandWhatsThis(4));
  connect(m_powerAction, &QAction::triggered, this, &TPluginWindow::_Activate);
  SetButtonProperty(bar, m_powerAction, "_zid_GroupColor", 4);
  if (slotKind == 2) {
    m_sampleRateAction = bar->addAction(Icon(QStringLiteral("speaker 16")), tr("Rate"));
    m_sampleRateAction->setToolTip(tr("Set Sample Rate as Audio Device"));
    m_sampleRateAction->setCheckable(true);
    // The switch knows two modes: checked asks for mode 1, unchecked for mode 2.
    // _UpdateCommandBarControls reads it back the same way, showing the button checked for mode 1.
    connect(m_sampleRateAction, &QAction::triggered, this,
            [](bool checked) { PluginWindowNeighbours().MasterSectionSetResampling(checked ? 1 : 2); });
  }
  // Called on each rebuild; it adds the key once and returns at once afterwards.
  m_help->AddShortcut();
  if (PluginWindowsHaveOwnTitleBar())
    bar->addSeparator();

  // After a rebuild the old box is gone with its bar, so the text then comes from m_presetBoxText
  // and the preset name is not lost.
  QString presetText = m_presetBox ? m_presetBox->text() : m_presetBoxText;
  auto* box = new TLabelBox(bar, Icon(QStringLiteral("cabinet 16")));
  box->setObjectName(QStringLiteral("PresetBox"));
  box->setWhatsThis(tr("Opens a menu to load or save presets for the plug-in."));
  box->SetText5(presetText);
  connect(box, &TLabelBox::SignalRightButtonPressed, this, &TPluginWindow::_PluginPresetMenu);
  m_presetBox = box;
  bar->addWidget(box);
  bar->addWidget(Spacer(bar));

  const auto area = Qt::ToolBarArea(neighbours.CommandBarArea());
  // Any stored area other than the bottom one, even a value that is no valid area, puts the bar at
  // the top.
  addToolBar(area == Qt::BottomToolBarArea ? Qt::BottomToolBarArea : Qt::TopToolBarArea, bar);
  bar->setProperty("_zid_DarkCommandBar", true);
  if (!neighbours.PluginControlsInPluginWindow())
    bar->hide();
  bar->installEventFilter(this);

  // Solo makes sense for the effect slots alone, which are slot kind 1.
  if (m_soloAction)
    m_soloAction->setVisible(slotKind == 1);
  // For slot kind 2 this leaves on/off, the sample rate switch and the preset box.
  if (slotKind == 2) {
    if (m_bypassAction)
      m_bypassAction->setVisible(false);
    if (m_renderAction)
      m_renderAction->setVisible(false);
  }
}

// Finds the chain's current row and the slot in it. Either output may be null when the caller
// doesn't need it. On false neither output is written, so callers must not use them then.
bool TPluginWindow::CurrentChainSlot(TChainSlot* slot, int* row) const
{
  if (!m_montage)
    return false;
  const int current = MontageChainAnswers().MontageCurrentRow(m_montage.data(), m_chainId);
  const std::vector<TChainSlot> chainSlots =
      MontageChainAnswers().MontageChainSlots(m_montage.data(), m_chainId);
  // The row and the list come from two separate calls, so the row is checked against the list
  // before it is used as an index. Row 3 of a chain with three slots is refused, and so is -1 for
  // no current row.
  if (current < 0 || current >= int(chainSlots.size()))
    return false;
  if (slot)
    *slot = chainSlots[size_t(current)];
  if (row)
    *row = current;
  return true;
}

// Records the current slot's state if it differs from what is held. Without a current slot, or
// once the window is closing, it does nothing.
void TPluginWindow::KeepEditedSlotState()
{
  int row = -1;
  if (m_closing || !CurrentChainSlot(nullptr, &row))
    return;
  IMontageChainAnswers& answers = MontageChainAnswers();
  // The test said the state differs; recording it cannot fail in a way
  // the user could act on while the window goes.
  if (answers.MontageCheckSlotState(m_montage.data(), m_chainId, row, ESlotStateCheck::kTest))
    (void)answers.MontageCheckSlotState(m_montage.data(), m_chainId, row, ESlotStateCheck::kRecord);
}

void TPluginWindow::FocusOwnChain()
{
  // Chain id 0 stands for no chain.
  if (!m_closing && m_montage && m_chainId != 0)
    MontageChainAnswers().MontageFocusOwnChain(m_montage.data(), m_chainId);
}

// Returns an empty array when there is no current slot, so callers can't tell that case from a
// slot whose state is empty.
QByteArray TPluginWindow::GetPluginState() const
{
  int row = -1;
  if (!CurrentChainSlot(nullptr, &row))
    return {};
  return MontageChainAnswers().MontageSlotState(m_montage.data(), m_chainId, row);
}

bool TPluginWindow::SetPluginState(const QByteArray& data, const QString& presetName)
{
  int row = -1;
  if (!m_host || !CurrentChainSlot(nullptr, &row))
    return false;
  // The name is passed to the editor only after the slot has taken the state; a failed restore
  // leaves the old name showing.
  if (!MontageChainAnswers().MontageRestoreSlotState(m_montage.data(), m_chainId, row, data, presetName))
    return false;
  m_host->SetPresetName(presetName);
  return true;
}

// Brings the buttons and the preset box in line with the slot shown. It reads the state anew from
// the master section or the montage each time, so it can be called after any change.
void TPluginWindow::_UpdateCommandBarControls()
{
  // The depth counter is shared by all plug-in windows, so an update in one also suppresses a
  // nested update in another. A suppressed call is dropped, not made up for later.
  if (g_updateDepth > 0 || m_reorderingSlots)
    return;
  // There must be no return between here and the decrement at the end, or the controls of every
  // window would stop updating.
  ++g_updateDepth;
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    const int idx = m_currentPlugin ? neighbours.MasterSectionSlotIndexOf(m_currentPlugin) : -1;
    // Slots 0 to 4 are effects (kind 1), 5 is resampling (kind 2) and 6 is the final slot (kind
    // 3). Kind 0 means that the plug-in is in no slot.
    const int kind = idx >= 0 && idx <= 4 ? 1 : idx == 5 ? 2 : idx == 6 ? 3 : 0;
    const TMasterSlotState state = idx >= 0 ? neighbours.MasterSectionSlotState(idx) : TMasterSlotState();
    const bool usable = idx >= 0 && state.on;
    if (kind != 2) {
      if (m_bypassAction)
        m_bypassAction->setEnabled(usable);
      if (m_soloAction && kind == 1)
        m_soloAction->setEnabled(usable);
      if (m_renderAction)
        m_renderAction->setEnabled(usable);
    }
    // The preset box and the power button need only a slot, not one that is on; otherwise a slot
    // switched off could not be switched on again from here.
    if (m_presetBox)
      m_presetBox->setEnabled(idx >= 0);
    if (m_powerAction)
      m_powerAction->setEnabled(idx >= 0);
    if (m_sampleRateAction && kind == 2) {
      const QSignalBlocker blocker(m_sampleRateAction);
      m_sampleRateAction->setChecked(neighbours.MasterSectionResamplingMode() == 1);
    }
    if (idx >= 0) {
      if (m_bypassAction) {
        const QSignalBlocker blocker(m_bypassAction);
        m_bypassAction->setChecked(state.bypassed);
      }
      if (m_soloAction) {
        const QSignalBlocker blocker(m_soloAction);
        // There is a single solo slot index, so at most one slot shows as soloed.
        m_soloAction->setChecked(idx == neighbours.MasterSectionSoloSlot());
        m_soloAction->setEnabled(idx < 5 && state.on);
      }
      if (m_renderAction)
        m_renderAction->setEnabled(state.on);
      if (m_powerAction) {
        const QSignalBlocker blocker(m_powerAction);
        // The power button is inverted: checked means the slot is off. _Activate and
        // ShowSlotActive use the same sense, and all three have to change together.
        m_powerAction->setChecked(!state.on);
      }
    }
  } else if (PluginUiContext::IsMontage(m_context) && m_montage) {
    TChainSlot slot;
    const bool hasSlot = CurrentChainSlot(&slot, nullptr);
    const bool bypassAll = MontageChainAnswers().MontageChainBypassesAll(m_montage.data(), m_chainId);
    const bool holds = hasSlot && slot.holdsPlugin;
    if (m_powerAction) {
      const QSignalBlocker blocker(m_powerAction);
      // A chain that bypasses everything makes the slot look off even if it is on itself. The
      // button is then disabled as well, since switching this one slot would not be heard.
      m_powerAction->setChecked((hasSlot && slot.off) || bypassAll);
      m_powerAction->setEnabled(holds && !slot.switchingForbidden && !bypassAll);
    }
    if (m_presetBox) {
      m_presetBox->setEnabled(holds);
      // The slot's preset name fills only an empty box, so a name already shown there is not
      // overwritten.
      if (m_presetBox->text().isEmpty() && holds)
        SetPresetBoxText(slot.presetName);
    }
  }
  --g_updateDepth;
}

// Shows the state on the button without changing the slot; on is true for an unchecked button.
void TPluginWindow::ShowSlotActive(bool on)
{
  if (!m_powerAction)
    return;
  const QSignalBlocker blocker(m_powerAction);
  m_powerAction->setChecked(!on);
}

// The slot is looked up at the click, because the plug-in may have moved to another slot since the
// bar was built. If it is in no slot, the click has no effect.
void TPluginWindow::_Bypass(bool on)
{
  const int idx = PluginWindowNeighbours().MasterSectionSlotIndexOf(m_currentPlugin);
  if (idx >= 0)
    PluginWindowNeighbours().MasterSectionSetBypass(idx, on);
}

void TPluginWindow::_Solo(bool on)
{
  const int idx = PluginWindowNeighbours().MasterSectionSlotIndexOf(m_currentPlugin);
  if (idx >= 0)
    PluginWindowNeighbours().MasterSectionSetSolo(idx, on);
}

void TPluginWindow::_Render()
{
  PluginWindowNeighbours().RenderActiveDocumentInPlace();
}

// Handles a click on the power button, where checked asks for the slot to be off. In a montage it
// changes the slot only if its state really differs and switching is allowed.
void TPluginWindow::_Activate(bool checked)
{
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    const int idx = neighbours.MasterSectionSlotIndexOf(m_currentPlugin);
    if (idx >= 0)
      neighbours.MasterSectionSetSlotOn(idx, !checked);
    return;
  }
  TChainSlot slot;
  int row = -1;
  if (!m_montage || !CurrentChainSlot(&slot, &row))
    return;
  const bool bypassAll = MontageChainAnswers().MontageChainBypassesAll(m_montage.data(), m_chainId);
  const bool on = !checked && !bypassAll;
  // Compares the slot with the state asked for. With checked true, on is false; a slot that is
  // already off then matches and nothing is sent to the montage.
  if (slot.off == !on || slot.switchingForbidden)
    return;
  MontageChainAnswers().MontageSetSlotOn(m_montage.data(), m_chainId, row, on);
}

// In the master section the menu is found through the slot, elsewhere through the plug-in itself,
// and then only while an editor host exists.
void TPluginWindow::_PluginPresetMenu(const QRect& buttonRect)
{
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    const int idx = neighbours.MasterSectionSlotIndexOf(m_currentPlugin);
    if (idx >= 0)
      neighbours.MasterSectionSlotPresetMenu(idx, buttonRect);
  } else if (m_host) {
    neighbours.ShowPluginPresetMenu(this, m_currentPlugin, m_presetBox.data(), -1, buttonRect);
  }
}

void TPluginWindow::_ClickClose()
{
  if (!IsControlPressed()) {
    close();
    return;
  }
  // Control-click removes the plug-in instead.
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    const int idx = neighbours.MasterSectionSlotIndexOf(m_currentPlugin);
    if (idx >= 0)
      neighbours.MasterSectionRemovePlugin(idx);
  } else if (m_montage) {
    const int row = MontageChainAnswers().MontageCurrentRow(m_montage.data(), m_chainId);
    if (row >= 0)
      MontageChainAnswers().MontageRemovePlugin(m_montage.data(), m_chainId, row);
  }
}

// Opens the plug-in menu of a slot next to globalRect. In the montage a negative row means the
// current row; the master section works out its own slot and uses neither row nor addPlugin.
void TPluginWindow::ShowSlotMenu(const QRect& globalRect, int row, bool addPlugin)
{
  ++m_pluginMenuDepth;
  // A choice in the menu can replace or remove the plug-in and with it this window, so after the
  // menu no member may be touched before self is checked.
  QPointer<TPluginWindow> self(this);
  // Holds this window's corner while the menu is open. The point is shared, not a member, so it is
  // reset below even if the window is gone.
  PluginWindows::PlacementPoint() = frameGeometry().topLeft();
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    int slot = m_currentPlugin ? neighbours.MasterSectionSlotIndexOf(m_currentPlugin) : -1;
    // When the plug-in gives no slot, for instance because none is loaded, the slot number stored
    // in the current tab is used.
    if (slot < 0 && m_selectionBar) {
      QTabBar* tabs = m_selectionBar->TabBar();
      if (tabs->currentIndex() >= 0)
        slot = tabs->tabData(tabs->currentIndex()).toInt();
    }
    if (slot >= 0)
      neighbours.MasterSectionSlotPluginMenu(slot, globalRect);
  } else if (m_montage) {
    const int menuRow = row >= 0 ? row : MontageChainAnswers().MontageCurrentRow(m_montage.data(), m_chainId);
    MontageChainAnswers().MontageSlotPluginMenu(m_montage.data(), m_chainId, menuRow, globalRect.center(),
                                                addPlugin);
  }
  PluginWindows::PlacementPoint() = QPoint();
  if (!self)
    return;
  // Balances the increment above; this is reached only if the window survived the menu.
  --m_pluginMenuDepth;
  if (m_selectionBar)
    m_selectionBar->TabBar()->SimulateHoverLeave();
}

void TPluginWindow::_ClickPluginMenu()
{
  if (m_pluginMenuButton) {
    m_pluginMenuButton->setDown(false);
    // Uses the button's rectangle in screen coordinates, so the menu belongs to the button and not
    // to the pointer.
    ShowSlotMenu(QRect(m_pluginMenuButton->mapToGlobal(QPoint(0, 0)), m_pluginMenuButton->size()), -1, false);
    return;
  }
  ShowSlotMenu(QRect(QCursor::pos(), QSize(1, 1)), -1, false);
}

void TPluginWindow::_ClickPluginMenu2()
{
  // The signal goes out before the menu opens, so listeners have run by the time it appears.
  emit SignalPluginMenuRequested(QCursor::pos());
  ShowSlotMenu(QRect(QCursor::pos(), QSize(1, 1)), -1, false);
}

void TPluginWindow::_AddPlugin()
{
  ShowSlotMenu(QRect(QCursor::pos(), QSize(1, 1)), -1, true);
}

// --- tabs ---

void TPluginWindow::SelectSlotTab(const QVariant& slot)
{
  if (!m_selectionBar)
    return;
  if (!m_selectionBar->IsSlotCurrent(slot)) {
    m_selectionBar->SelectSlot(slot);
    return;
  }
  if (!m_firstSelectionDone) {
    m_firstSelectionDone = true;
    _SelectedTab(m_selectionBar->TabOfSlot(slot));
  }
  emit SignalFocusedSlot2(slot.toInt());
}

bool TPluginWindow::IsSlotTabCurrent(const QVariant& slot) const
{
  return m_selectionBar && m_selectionBar->IsSlotCurrent(slot);
}

void TPluginWindow::RefreshTabs()
{
  if (!m_selectionBar)
    return;
  // The tab of the editor shown stays the current one, and refilling the
  // tabs selects no slot.
  TPluginTabBar* tabs = m_selectionBar->TabBar();
  // Read before the refill, which may change the current index. An invalid value marks that there
  // was no current tab and becomes -1 below, while slot 0 stays a valid choice.
  const QVariant current = tabs->currentIndex() >= 0 ? tabs->tabData(tabs->currentIndex()) : QVariant();
  const QSignalBlocker blocker(tabs);
  m_selectionBar->UpdateTabs(m_context, current.isValid() ? current.toInt() : -1);
}

void TPluginWindow::_SetCurrentTab(int slot)
{
  if (m_selectionBar)
    m_selectionBar->SelectSlot(slot);
}

// Reacts to a tab becoming current: makes its slot the one shown, updates the command bar and then
// announces the slot.
void TPluginWindow::_SelectedTab(int index)
{
  // Changes made while the tab bar has its updates switched off are not treated as a selection.
  if (!m_selectionBar || !m_selectionBar->TabBar()->updatesEnabled())
    return;
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (PluginUiContext::IsMontage(m_context)) {
    if (!m_montage)
      return;
    // In a montage the tab index itself is the chain row; in the master section the slot comes
    // from the data stored in the tab.
    MontageChainAnswers().MontageSetCurrentRow(m_montage.data(), m_chainId, index);
    _UpdateCommandBarControls();
    emit SignalFocusedSlot2(index);
    return;
  }
  const int slot = m_selectionBar->TabBar()->tabData(index).toInt();
  QPointer<TPluginWindow> self(this);
  // Showing the other plug-in can destroy this window, so self is tested after the call and before
  // any member is used.
  if (!neighbours.MasterSectionShowSlotPlugin(this, slot) || !self)
    return;
  _UpdateCommandBarControls();
  emit SignalFocusedSlot2(slot);
}

// Collects the moves of one tab drag. The first move notes the dragged slot and starts the timer;
// later ones only update the pending tab, and TabMoveTick acts once when the button is released.
void TPluginWindow::_TabMoved(int from, int to)
{
  if (!m_tabMoveTimer) {
    TPluginTabBar* tabs = m_selectionBar ? m_selectionBar->TabBar() : nullptr;
    const int pressedSlot = tabs ? tabs->SlotAtPress(tabs->PressedTab()) : -1;
    m_pendingMoveSlot = pressedSlot >= 0 ? pressedSlot : 0;
    m_tabMoveTimer = startTimer(100, Qt::CoarseTimer);
  }
  m_pendingMoveTab = to == from ? to : from;
}

// Puts the master section's tabs back in slot order and makes startingSlot current. With signals
// blocked this selects nothing, so the command bar is updated by hand afterwards.
void TPluginWindow::RefillMasterTabs(int startingSlot)
{
  if (!m_selectionBar)
    return;
  TPluginTabBar* tabs = m_selectionBar->TabBar();
  {
    const QSignalBlocker blocker(tabs);
    PluginWindowNeighbours().MasterSectionFillTabs(tabs);
    tabs->setCurrentIndex(startingSlot);
  }
  _UpdateCommandBarControls();
}

// Finishes a tab drag once the left button is up. The real slots are changed only here, so a drag
// over several tabs leads to one move.
void TPluginWindow::TabMoveTick()
{
  if (QApplication::mouseButtons() & Qt::LeftButton)
    return; // the drag goes on
  // The timer and both pending values are cleared before anything else happens, so that a tab move
  // caused by the work below counts as a new drag.
  killTimer(m_tabMoveTimer);
  m_tabMoveTimer = 0;
  const int startingSlot = m_pendingMoveSlot;
  const int pendingTab = m_pendingMoveTab;
  m_pendingMoveSlot = m_pendingMoveTab = -1;
  if (!m_selectionBar)
    return;
  TPluginTabBar* tabs = m_selectionBar->TabBar();
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  if (m_context == PluginUiContext::kMasterSection) {
    const int recorded = tabs->SlotAtPress(pendingTab);
    const int target = recorded >= 0 ? recorded : 0;
    if (target == startingSlot)
      return;
    if (startingSlot == 5 || startingSlot == 6) {
      // The resampling and final chainSlots stay where they are.
      RefillMasterTabs(startingSlot);
      return;
    }
    // An effect can go no further than slot 4 or the number of used effect slots, whichever is
    // lower. With two used slots, dragging slot 1 to slot 4 gives last = 2, so it moves to slot 2.
    const int last = std::min(4, neighbours.MasterSectionUsedEffectSlots());
    const int clamped = target < 0 ? 0 : std::min(target, last);
    // The slot stays where it was, but its tab was dragged away, so the tabs have to be put back.
    if (clamped == startingSlot) {
      RefillMasterTabs(startingSlot);
      return;
    }
    neighbours.MasterSectionMoveSlot(startingSlot, clamped);
    emit SignalFocusedSlot2(clamped);
    return;
  }
  if (!m_montage)
    return;
  // The tabs' data, read from left to right, is the new order of the old rows; tabs with -1 are no
  // slots and are left out. Tabs holding 2, 0, 1, -1 give the order 2, 0, 1.
  std::vector<int> order;
  for (int tab = 0; tab < tabs->count(); ++tab)
    if (tabs->tabData(tab).toInt() != -1)
      order.push_back(tabs->tabData(tab).toInt());
  DoneElseShown(MontageChainAnswers().MontageReorderChain(m_montage.data(), m_chainId, order));
  // Refilled whatever the result, so the tabs show the chain as it is now instead of the dragged
  // arrangement.
  m_selectionBar->UpdateTabs(m_context, -1);
}

// From here to _EndReorderSlots, _UpdateCommandBarControls does nothing, so the controls don't
// follow rows that are still changing.
void TPluginWindow::_BeginReorderSlots()
{
  m_reorderingSlots = true;
}

void TPluginWindow::_EndReorderSlots(bool orderWasChanged, int slotToSelect)
{
  // Cleared before the tabs are refilled, so that updates caused by the refill take effect.
  m_reorderingSlots = false;
  if (orderWasChanged && m_selectionBar)
    m_selectionBar->UpdateTabs(m_context, slotToSelect);
}
