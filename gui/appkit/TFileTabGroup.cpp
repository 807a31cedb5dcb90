/*
 * Keeps a tab group whose tabs stand for file items of the project, found through the tab's key.
 * The checked tabs are a set of such keys, not of indexes, so moving a tab does not disturb them.
 * An event filter on the tab bar turns Ctrl+click into a change of that set and a context menu
 * request into the file menu. A change in the number of tabs drops the keys of removed tabs, then
 * places the centre button and shows or hides the tab bar.
 */
#include "gui/appkit/TFileTabGroup.h"

#include "framework/appkit/TFileTabGroupOptions.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TView.h"

#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QTabBar>
#include <QToolButton>

TFileTabGroup::TFileTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2)
    : TTabGroup(space, key1, key2), m_centerButton(new QToolButton(this)),
      m_precedence(TFileTabGroupOptions::FromByteArray(key2).precedence)
{
  m_centerButton->setObjectName(QStringLiteral("CenterButton"));
  m_centerButton->setPopupMode(QToolButton::InstantPopup);
  m_centerButton->setAutoRaise(true);
  TabBar()->setTabsClosable(true);
  TabBar()->setMovable(true);
  // Clicks on tabs go to the tab bar, not to this widget, so eventFilter has to watch it.
  TabBar()->installEventFilter(this);
  // The close button of a file tab closes its file item, asking first when
  // the file has unsaved changes.
  connect(TabBar(), &QTabBar::tabCloseRequested, this,
          [this](int index) { TProject::Instance().CloseFileItem(TabUuid(index)); });
  connect(&TAppSignals::Instance(), &TAppSignals::SignalNewWorkspaceOptions, this,
          &TFileTabGroup::ShowTabsAsChosen);
  // While the base constructor runs, TabCountChanged cannot reach this class, so the first
  // placement is made here.
  PlaceCenterButton();
  ShowTabsAsChosen();
}

void TFileTabGroup::TabCountChanged()
{
  ForgetRemovedTabs();
  PlaceCenterButton();
  ShowTabsAsChosen();
}

void TFileTabGroup::ShowTabsAsChosen()
{
  // A group of one file shows its tab only when the user wants it; the
  // group's buttons stay.
  TabBar()->setVisible(count() > 1 || WorkspaceOptions().showFileTabBarIfOneWindow);
}

void TFileTabGroup::resizeEvent(QResizeEvent* event)
{
  TTabGroup::resizeEvent(event);
  PlaceCenterButton();
}

void TFileTabGroup::PlaceCenterButton()
{
  m_centerButton->setVisible(count() == 0);
  // The size must be settled before the centring below uses it. In a group of 400 x 300, a button
  // of 40 x 20 lands at (180, 140).
  m_centerButton->adjustSize();
  QRect place(QPoint(), m_centerButton->size());
  place.moveCenter(rect().center());
  m_centerButton->setGeometry(place);
  m_centerButton->raise();
}

QSet<QUuid> TFileTabGroup::CurrentTabSelection() const
{
  if (!m_checked.isEmpty())
    return m_checked;
  const QUuid current = CurrentTabKey();
  return current.isNull() ? QSet<QUuid>() : QSet<QUuid>{current};
}

void TFileTabGroup::SetFileItemChecked(const QUuid& key, bool checked)
{
  const int index = TabIndexFromUuid(key);
  // A key without a tab is ignored, and so is a state the tab already has.
  if (index < 0 || checked == m_checked.contains(key))
    return;
  if (checked)
    m_checked.insert(key);
  else
    m_checked.remove(key);
  ShowCheckState(index);
}

void TFileTabGroup::ResetCheckedFileItems()
{
  // The set is emptied before the tabs are redrawn, because ShowCheckState reads the state from
  // it.
  const QSet<QUuid> checked = std::exchange(m_checked, {});
  for (const QUuid& key : checked)
    ShowCheckState(TabIndexFromUuid(key));
}

void TFileTabGroup::ShowCheckState(int index)
{
  if (index < 0)
    return;
  const bool checked = m_checked.contains(TabUuid(index));
  // An invalid colour gives the tab back its normal text colour.
  TabBar()->setTabTextColor(index, checked ? palette().color(QPalette::Highlight) : QColor());
}

void TFileTabGroup::ForgetRemovedTabs()
{
  // Erasing returns the next position, so the loop advances in the iterator expression alone.
  for (auto it = m_checked.begin(); it != m_checked.end();)
    it = TabIndexFromUuid(*it) < 0 ? m_checked.erase(it) : std::next(it);
}

bool TFileTabGroup::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == TabBar() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int index = TabBar()->tabAt(mouse->pos());
    if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) && index >= 0) {
      // The current tab joins the check when the first other one is checked.
      const QUuid key = TabUuid(index);
      // With tab A current and nothing checked, Ctrl+click on B checks A and B; a second one on B
      // leaves A checked. Ctrl+click on A itself, with nothing checked, checks A alone.
      if (m_checked.isEmpty() && index != currentIndex())
        SetFileItemChecked(CurrentTabKey(), true);
      SetFileItemChecked(key, !m_checked.contains(key));
      // Sent once for a click, even if it checked two tabs. SetFileItemChecked itself sends
      // nothing, so checks set from code stay silent.
      emit SignalCheckedFileItemsChanged();
      // The press ends here: the tab bar neither makes the tab current nor starts to move it.
      return true;
    }
  }
  if (watched == TabBar() && event->type() == QEvent::ContextMenu) {
    auto* request = static_cast<QContextMenuEvent*>(event);
    const int index = TabBar()->tabAt(request->pos());
    if (index >= 0) {
      ShowTabMenu(index, request->globalPos());
      return true;
    }
  }
  return TTabGroup::eventFilter(watched, event);
}

void TFileTabGroup::ShowTabMenu(int index, const QPoint& at)
{
  // The commands of the main window act on the active file: the tab's file
  // becomes it first.
  setCurrentIndex(index);
  // Without a main window there are no commands to offer: no menu opens, but the tab has become
  // current all the same.
  auto* window = qobject_cast<TMainWindow*>(this->window());
  TActionRegistry* registry = window ? window->GetActionRegistry() : nullptr;
  if (!registry)
    return;
  // A null entry stands for a separator; a key the registry does not find is left out of the menu.
  static const char* const kEntries[] = {"ActSave",          "ActSaveAsBk",        nullptr, "ActRenameDoc",
                                         "ActOpenDocFolder", "ActCopyPathAndName", nullptr, "ActClose"};
  TMenu menu(this);
  for (const char* key : kEntries) {
    if (!key) {
      menu.addSeparator();
      continue;
    }
    if (QAction* action = registry->Find(key)) {
      // The action is brought up to date for the file that has just become current, before the
      // menu shows it.
      registry->UpdateAction(key);
      menu.AddAction(action);
    }
  }
  RunPopupMenu(menu, at);
}

TFileTabGroup::~TFileTabGroup() = default;

void TFileTabGroup::SetPrecedence(int mask)
{
  // The options are read back from the second key first, so that the others stored there survive
  // the change of this one. The mask is also kept in the member, which Precedence answers without
  // parsing the key.
  TFileTabGroupOptions options = TFileTabGroupOptions::FromByteArray(SecondKey());
  options.precedence = mask;
  m_precedence = mask;
  SetSecondKey(options.ToByteArray());
}

TView* TFileTabGroup::TabView(int index) const
{
  const QUuid key = TabUuid(index);
  TFileItem* item = key.isNull() ? nullptr : TProject::Instance().FileItemFromKey(key);
  return item ? TView::Of(item->view.data()) : nullptr;
}

void TFileTabGroup::_NewNumberOfTabGroups(int count)
{
  m_groupCount = count;
}

QTabBar::SelectionBehavior TFileTabGroup::SelectionOnRemove() const
{
  // Any value other than the two named ones selects the tab to the right.
  switch (g_behaviorAfterClosingTab) {
  case kActivatePreviousTab:
    return QTabBar::SelectPreviousTab;
  case kActivateLeftTab:
    return QTabBar::SelectLeftTab;
  default:
    return QTabBar::SelectRightTab;
  }
}
