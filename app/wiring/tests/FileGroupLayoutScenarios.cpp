// The arrangement of file tab groups as a user makes it in the running
// program: a new file group from the Windows menu with one of the preset
// layouts, a tab group split from its options menu, and the arrangement
// that the window writes when it closes and reads back when it starts.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

// The entry at the end of a path of menu texts from the menu bar; null, and
// a failure of the test, when there is none.
QAction* MenuEntry(const QStringList& path)
{
  QList<QAction*> actions = MainWindow().menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& text : path) {
    found = nullptr;
    for (QAction* action : actions)
      if (action->text().remove('&') == text)
        found = action;
    if (!found)
      break;
    if (QMenu* menu = found->menu()) {
      emit menu->aboutToShow(); // the menus fill and enable their entries as they open
      actions = menu->actions();
    }
  }
  EXPECT_TRUE(found) << "no menu entry " << path.join(" > ").toStdString();
  return found;
}

TDockSpace* VisibleDockSpace()
{
  TDockSite* site = MainWindow().EditArea()->CurrentDockSite();
  return site ? site->DockSpace() : nullptr;
}

QList<TFileTabGroup*> FileTabGroups()
{
  QList<TFileTabGroup*> groups;
  if (TDockSpace* space = VisibleDockSpace())
    for (TTabGroup* group : space->TabGroups())
      if (auto* file = qobject_cast<TFileTabGroup*>(group))
        groups << file;
  return groups;
}

QRect GeometryInEditArea(QWidget* widget)
{
  return QRect(widget->mapTo(MainWindow().EditArea(), QPoint()), widget->size());
}

// The entry of the tab group's options menu (the button in its corner).
QAction* OptionsEntry(TFileTabGroup* group, const QString& text)
{
  auto* button = group->findChild<QToolButton*>(QStringLiteral("FileTabGroupOptions"));
  QMenu* menu = button ? button->menu() : nullptr;
  if (menu) {
    emit menu->aboutToShow();
    for (QAction* action : menu->actions())
      if (action->text() == text)
        return action;
  }
  ADD_FAILURE() << "the options menu of the tab group has no entry " << text.toStdString();
  return nullptr;
}

void KeepPicture(const QString& name)
{
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"))
      << name.toStdString();
}

} // namespace

// Windows > New File Group > Three Tab Groups (Mix) gives a new file group
// with a full-height column on the left and two rows on the right, the
// audio files' group below; an opened audio file goes there. Its options
// menu splits it and shows it alone, and the four groups with the file in
// its group come back from the layout the window writes as it closes.
TEST(FileGroupLayout, APresetGroupIsSplitShownAloneAndItsArrangementComesBackFromTheStoredLayout)
{
  ShowMainWindowAt({1280, 800});
  TProject& project = TProject::Instance();
  const QUuid first = project.ActiveFileGroupKey();
  const int groupsBefore = project.FileGroupCount();

  QAction* preset = MenuEntry({"Windows", "New File Group", "Three Tab Groups (Mix)"});
  ASSERT_TRUE(preset && preset->isEnabled());
  preset->trigger();
  ASSERT_TRUE(RunUntil([&] { return project.ActiveFileGroupKey() != first && FileTabGroups().size() == 3; }));
  EXPECT_EQ(project.FileGroupCount(), groupsBefore + 1);
  const QUuid made = project.ActiveFileGroupKey();
  SettleEvents();
  const QList<TFileTabGroup*> groups = FileTabGroups();
  // Layout order: the left column, then the montages' group above the audio files' one.
  const QRect left = GeometryInEditArea(groups[0]), top = GeometryInEditArea(groups[1]),
              bottom = GeometryInEditArea(groups[2]);
  EXPECT_LT(left.right(), top.left());
  EXPECT_LT(top.bottom(), bottom.top());
  EXPECT_GE(left.height(), top.height() + bottom.height());
  EXPECT_EQ(groups[1]->Precedence(), 2);
  EXPECT_EQ(groups[2]->Precedence(), 1);
  EXPECT_EQ(groups[0]->Precedence(), -1);

  const QString take = QFileInfo(NewFolder("file-group-layout")).absoluteFilePath() + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 16 -e signed-integer", 0.5));
  QPointer<TWave> wave = OpenFiles({take});
  ASSERT_TRUE(wave);
  ASSERT_EQ(FileTabGroups().size(), 3);
  TFileTabGroup* audio = FileTabGroups()[2];
  EXPECT_EQ(audio->count(), 1) << "the audio file went elsewhere than the audio files' group";
  KeepPicture("wiring-file-group-three-tab-groups-mix");

  QAction* split = OptionsEntry(audio, "Create a Tab Group (Split Vertically)");
  ASSERT_TRUE(split && split->isEnabled());
  split->trigger();
  ASSERT_TRUE(RunUntil([] { return FileTabGroups().size() == 4; }));
  SettleEvents();
  // The new group stands to the right of the audio files' group.
  TFileTabGroup* added = nullptr;
  for (TFileTabGroup* group : FileTabGroups())
    if (!groups.contains(group))
      added = group;
  ASSERT_TRUE(added);
  EXPECT_LT(GeometryInEditArea(audio).right(), GeometryInEditArea(added).left());
  EXPECT_EQ(GeometryInEditArea(audio).top(), GeometryInEditArea(added).top());
  KeepPicture("wiring-file-group-split");

  // "Hide Other File Tab Groups" shows the group alone, and its entry then
  // offers to show the others again.
  QAction* maximize = OptionsEntry(audio, "Hide Other File Tab Groups");
  ASSERT_TRUE(maximize && maximize->isEnabled());
  maximize->trigger();
  SettleEvents();
  for (TFileTabGroup* group : FileTabGroups())
    EXPECT_EQ(group->isVisible(), group == audio);
  EXPECT_EQ(maximize->text(), "Show Other File Tab Groups");
  KeepPicture("wiring-file-group-alone");
  maximize->trigger();
  SettleEvents();
  for (TFileTabGroup* group : FileTabGroups())
    EXPECT_TRUE(group->isVisible());
  EXPECT_EQ(maximize->text(), "Hide Other File Tab Groups");

  // The window writes its layout as it closes; the next start reads it back
  // into whatever the edit area shows then.
  ASSERT_TRUE(MainWindow().SaveGeneralWindowLayout());
  MainWindow().EditArea()->RemoveTabGroupIfEmpty(added);
  ASSERT_EQ(FileTabGroups().size(), 3);
  ASSERT_TRUE(MainWindow().RestoreGeneralWindowLayout());
  ASSERT_TRUE(RunUntil([] { return FileTabGroups().size() == 4; }));
  SettleEvents();
  int withTheFile = -1;
  for (int i = 0; i < FileTabGroups().size(); ++i)
    if (FileTabGroups()[i]->count())
      withTheFile = i;
  EXPECT_EQ(withTheFile, 2) << "the file is not in the audio files' group after the restore";
  EXPECT_EQ(FileTabGroups()[2]->Precedence(), 1);
  KeepPicture("wiring-file-group-layout-restored");

  CloseAllDocuments();
  if (TFileGroup* group = project.FileGroupOfKey(made))
    EXPECT_TRUE(project.OnUserRequestToCloseFileGroup(group));
  EXPECT_TRUE(RunUntil([&] { return project.ActiveFileGroupKey() == first; }, 5));
  EXPECT_EQ(project.FileGroupCount(), groupsBefore);
}
