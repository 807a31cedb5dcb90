/*
 * Mirrors the project's file groups as a row of tabs and passes the user's tab choices back to the
 * project. Project signals add, remove, retitle and colour tabs; a tab change made by the user
 * sets the active group. Tabs are tied to groups by the key in their tab data, not by position.
 * Because the link runs both ways, code that adds, removes or selects tabs blocks the tab bar's
 * signals first, or its own changes would come back as user choices.
 */
#include "gui/workspace/TProjectTabBar.h"

#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TMenu.h"
#include "gui/workspace/FileGroupMenu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabBar>

namespace {

const QColor kChangedColor(160, 40, 40);
constexpr int kMostRecentFiles = 10;

} // namespace

TProjectTabBar::TProjectTabBar(QWidget* parent) : QWidget(parent), m_tabBar(new QTabBar(this))
{
  setObjectName(QStringLiteral("ProjectTabBar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabBar);
  layout->addStretch(1);
  m_tabBar->setTabsClosable(true);
  m_tabBar->setDocumentMode(true);
  m_tabBar->setExpanding(false);
  m_tabBar->setContextMenuPolicy(Qt::CustomContextMenu);

  TProject& project = TProject::Instance();
  // The signal carries only the key, so the group is looked up again and skipped if the project no
  // longer has it.
  connect(&project, &TProject::SignalFileGroupInserted, this, [this](QUuid key) {
    if (TFileGroup* group = TProject::Instance().FileGroupOfKey(key))
      AddGroupTab(*group);
  });
  connect(&project, &TProject::SignalFileGroupRemoved, this, &TProjectTabBar::RemoveGroupTab);
  connect(&project, &TProject::SignalUpdatedFileGroupTitle, this, &TProjectTabBar::_UpdatedFileGroupTitle);
  connect(&project, &TProject::SignalUpdatedFileGroupChangeStatus, this,
          &TProjectTabBar::_UpdatedFileGroupChangeStatus);
  connect(&project, &TProject::SignalActivatedFileGroup, this, &TProjectTabBar::SelectActiveGroup);
  // The index is -1 when no tab is left; FileGroupOfTab then gives null and the project's active
  // group stays as it is.
  connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
    if (TFileGroup* group = FileGroupOfTab(index))
      TProject::Instance().SetActiveFileGroup(group->key);
  });
  connect(m_tabBar, &QTabBar::tabCloseRequested, this, &TProjectTabBar::_RequestCloseTab);
  connect(m_tabBar, &QWidget::customContextMenuRequested, this, &TProjectTabBar::ShowContextMenu);
  // Picks up the groups that existed before the signals were connected.
  Rebuild();
}

void TProjectTabBar::Rebuild()
{
  // Held for the whole refill. The blockers inside AddGroupTab restore the state they found, so
  // signals stay blocked between tabs.
  const QSignalBlocker blocker(m_tabBar);
  while (m_tabBar->count())
    m_tabBar->removeTab(0);
  for (const auto& group : TProject::Instance().FileGroups())
    AddGroupTab(*group);
  SelectActiveGroup();
}

void TProjectTabBar::AddGroupTab(const TFileGroup& group)
{
  // A group that already has a tab is left alone, so a repeated insertion makes no second tab.
  if (TabIndexOfGroup(group.key) >= 0)
    return;
  // The first tab added to an empty bar becomes current, which would otherwise activate its group.
  const QSignalBlocker blocker(m_tabBar);
  const int index = m_tabBar->addTab(group.Title());
  m_tabBar->setTabData(index, QVariant::fromValue(group.key));
  UpdateTabToolTip(index);
  // One group needs no choice: the bar is hidden with one tab and appears with the second.
  setVisible(m_tabBar->count() > 1);
}

void TProjectTabBar::RemoveGroupTab(const QUuid& key)
{
  const int index = TabIndexOfGroup(key);
  if (index < 0)
    return;
  {
    // Removing the current tab makes Qt select a neighbour. Unblocked, that neighbour would become
    // the project's active group; instead SelectActiveGroup below takes the project's own choice.
    const QSignalBlocker blocker(m_tabBar);
    m_tabBar->removeTab(index);
  }
  m_colors.remove(key);
  SelectActiveGroup();
  setVisible(m_tabBar->count() > 1);
}

void TProjectTabBar::SelectActiveGroup()
{
  const QSignalBlocker blocker(m_tabBar);
  if (TFileGroup* active = TProject::Instance().FileGroupOfKey(TProject::Instance().ActiveFileGroupKey()))
    m_tabBar->setCurrentIndex(TabIndexOfGroup(active->key));
}

int TProjectTabBar::TabIndexOfGroup(const QUuid& key) const
{
  const QVariant wanted = QVariant::fromValue(key);
  for (int i = 0; i < m_tabBar->count(); ++i)
    if (m_tabBar->tabData(i) == wanted)
      return i;
  // Callers pass this on to FileGroupOfTab, which answers null for it, or test for a negative
  // index.
  return -1;
}

TFileGroup* TProjectTabBar::FileGroupOfTab(int index) const
{
  if (index < 0 || index >= m_tabBar->count())
    return nullptr;
  return TProject::Instance().FileGroupOfKey(m_tabBar->tabData(index).value<QUuid>());
}

void TProjectTabBar::UpdateTabToolTip(int index)
{
  TFileGroup* group = FileGroupOfTab(index);
  m_tabBar->setTabToolTip(index, group ? group->fileName : QString());
}

void TProjectTabBar::_RequestCloseTab(int iTab)
{
  // Only hands the request to the project. The tab itself goes in RemoveGroupTab, once the project
  // signals the removal.
  if (TFileGroup* group = FileGroupOfTab(iTab))
    TProject::Instance().OnUserRequestToCloseFileGroup(group);
}

void TProjectTabBar::_UpdatedFileGroupTitle(QUuid key)
{
  const int index = TabIndexOfGroup(key);
  TFileGroup* group = FileGroupOfTab(index);
  if (!group)
    return;
  m_tabBar->setTabText(index, group->Title());
  UpdateTabToolTip(index);
}

void TProjectTabBar::_UpdatedFileGroupChangeStatus(const TFileGroup* group)
{
  const int index = group ? TabIndexOfGroup(group->key) : -1;
  if (index < 0)
    return;
  // The state is worked out anew for the whole group: 1 while it has a changed document, which
  // colours the title red, and 0 otherwise, which restores the normal text colour.
  const int color = TProject::Instance().ExistsAnyChangedDocument(*group) ? 1 : 0;
  m_colors.insert(group->key, color);
  m_tabBar->setTabTextColor(index, color ? kChangedColor : palette().color(QPalette::WindowText));
  m_tabBar->update();
}

QMenu* TProjectTabBar::BuildOpenMenu(TActionRegistry* registry)
{
  auto* menu = new TMenu(this);
  QAction* open = menu->addAction(Icon(QStringLiteral("open 16")), tr("Open..."));
  open->setObjectName(QStringLiteral("OpenFileGroup"));
  open->setProperty("_zid_BackstageSubPage", QByteArray("FileGroup"));
  open->setEnabled(registry && registry->Find("ActOpen"));
  // The registry is held weakly and the command looked up again, since either may have gone by the
  // time the entry is triggered.
  connect(open, &QAction::triggered, this, [registry = QPointer<TActionRegistry>(registry)] {
    TAction* command = registry ? registry->Find("ActOpen") : nullptr;
    if (!command)
      return;
    // The Open page reads its sub-page from the command being executed.
    command->setProperty("_zid_BackstageSubPage", QByteArray("FileGroup"));
    registry->TriggerAction("ActOpen");
    // An invalid value removes the property, so the next ordinary ActOpen does not land on the
    // file group sub-page.
    command->setProperty("_zid_BackstageSubPage", QVariant());
  });
  menu->addSeparator();
  UpdateFileMenu(*menu, kMostRecentFiles);
  return menu;
}

void TProjectTabBar::ShowContextMenu(const QPoint& position)
{
  const int index = m_tabBar->tabAt(position);
  const QPoint global = m_tabBar->mapToGlobal(position);
  if (index >= 0) {
    ShowFileGroupMenu(this, FileGroupOfTab(index), global, true);
    return;
  }
  // The empty part of the bar: open a file group through the Open page, or a recent file.
  auto* mainWindow = qobject_cast<TMainWindow*>(window());
  // The menu is a child of this bar and would be deleted with it while the popup runs. The
  // QPointer is then null and the delete below does nothing.
  QPointer<QMenu> menu = BuildOpenMenu(mainWindow ? mainWindow->GetActionRegistry() : nullptr);
  RunPopupMenu(*menu, global);
  delete menu.data();
}
