/*
 * Checks which child a TNavigatorMenu triggers when a folder opens, and which folders it refuses
 * to open. Opening a folder calls its builder, which adds the children and then triggers one of
 * them. The triggered child logs its number and stores itself as the last one, and that memory
 * decides where the folder opens next time.
 */
#include "gui/appkit/TNavigatorMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace {

// A navigator with folders "A" and "B", each opening into children 1 and 2
// and counting its builds.
class NavigatorMenuTest : public ::testing::Test
{
protected:
  NavigatorMenuTest()
  {
    for (const char* id : {"A", "B"})
      m_menu.AddStableFolder(id, QIcon(), id, TGroupSpec(21, 1), [this](const QByteArray& folder) {
        ++m_builds[folder];
        QList<QAction*> children;
        for (int child : {1, 2}) {
          QAction* action = m_menu.CreateActionAndButton(child, QIcon(), QString::number(child), true, {});
          QObject::connect(action, &QAction::triggered, action, [this, child] {
            m_triggered.append(child);
            // Without this the menu would have no child to come back to, and "A" would open on 1
            // again.
            m_menu.StoreLastChildId(child);
          });
          children.append(action);
        }
        m_menu.AddChildActions(folder, children, false);
        // Must follow AddChildActions, as there is nothing to trigger before. An empty QVariant
        // names no child, so the menu takes the remembered one or else the first enabled one.
        m_menu.TriggerCheckableChildAction(QVariant());
      });
    m_menu.AddSeparator();
    m_menu.AddStableAction("Act", QIcon(), "Act", TGroupSpec(6, 1));
  }
  TNavigatorMenu m_menu;
  QMap<QByteArray, int> m_builds;
  QList<int> m_triggered;
};

} // namespace

TEST_F(NavigatorMenuTest, AFolderComesBackOnTheChildChosenLastElseOnItsFirstEnabledOne)
{
  EXPECT_TRUE(m_menu.TriggerFolderAction("A", false));
  EXPECT_EQ(m_triggered, QList<int>({1}));
  EXPECT_TRUE(m_menu.TriggerCheckableChildAction(2));
  EXPECT_TRUE(m_menu.TriggerFolderAction("B", false));
  EXPECT_EQ(m_menu.ChildActions().size(), 2); // A's children went
  EXPECT_TRUE(m_menu.TriggerFolderAction("A", false));
  // A opens on 1, then 2 is chosen; B opens on its own 1, and A comes back on 2.
  EXPECT_EQ(m_triggered, QList<int>({1, 2, 1, 2}));
  EXPECT_EQ(m_menu.Memory().value("A").toInt(), 2);
  EXPECT_EQ(m_menu.ActiveChildAction(), m_menu.ChildAction(2));

  // A disabled remembered child gives way; a disabled named one is refused.
  m_menu.EnableChildAction(2, false);
  EXPECT_TRUE(m_menu.TriggerCheckableChildAction(QVariant()));
  EXPECT_EQ(m_triggered.last(), 1);
  EXPECT_FALSE(m_menu.TriggerCheckableChildAction(2));
  // Opened twice, built twice: the children are not kept while another folder is open.
  EXPECT_EQ(m_builds.value("A"), 2);
}

TEST_F(NavigatorMenuTest, OnlyEnabledFoldersOpen)
{
  m_menu.StableAction("B")->setEnabled(false);
  EXPECT_FALSE(m_menu.TriggerFolderAction("B", false));
  EXPECT_FALSE(m_menu.TriggerFolderAction("Act", false)); // an action is no folder
  EXPECT_FALSE(m_menu.TriggerFolderAction("Z", false));
  EXPECT_TRUE(m_menu.ActiveFolderId().isEmpty());
  EXPECT_EQ(m_menu.NumFolderActions(), 2);
  EXPECT_TRUE(m_menu.TriggerParentAndChild("A", 2));
  EXPECT_EQ(m_menu.ActiveFolderId(), "A");
  // Opening "A" first triggers its default child 1, then the named child 2 follows. The refused
  // folders triggered nothing.
  EXPECT_EQ(m_triggered, QList<int>({1, 2}));
}
