// Commands that are built reached as a user reaches them: the waveform
// restorer from the Process tab's Correct menu, the cursor keys in the
// waveform after a click, and a file tab's context menu.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/restorer/TWaveformRestorerDialog.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

TWave* OpenTone(const QString& name)
{
  const QString path = NewFolder("built-commands") + "/" + name;
  return MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0) ? OpenFiles({path}) : nullptr;
}

} // namespace

// Process > Correct: the menu beside the button opens the restorer's window.
TEST(BuiltCommands, TheWaveformRestorerOpensFromTheCorrectMenu)
{
  ShowMainWindowAt({1600, 1000});
  ASSERT_TRUE(OpenTone("restore.wav"));
  ShowRibbonTab(QStringLiteral("Process"));
  auto* correct = qobject_cast<QToolButton*>(RibbonButton("ActCorrectSamples"));
  ASSERT_TRUE(correct);
  ASSERT_TRUE(correct->menu()) << "the Correct button has no menu";
  QAction* restorer = nullptr;
  for (QAction* action : correct->menu()->actions())
    if (action->text() == "Waveform Restorer...")
      restorer = action;
  ASSERT_TRUE(restorer) << "the menu has no entry for the restorer";
  EXPECT_TRUE(restorer->isEnabled());
  restorer->trigger();
  ASSERT_TRUE(RunUntil([] {
    auto* dialog = MainWindow().findChild<TWaveformRestorerDialog*>();
    return dialog && dialog->isVisible();
  }));
  auto* dialog = MainWindow().findChild<TWaveformRestorerDialog*>();
  EXPECT_TRUE(dialog->windowTitle().startsWith("Waveform Restorer")) << dialog->windowTitle().toStdString();
  dialog->close();
  CloseAllDocuments();
}

// A click in the waveform gives it the keys: Right and Left move the
// cursor by a point of the screen, Ctrl+Right and Ctrl+Left by a big step,
// Home and End to the file's ends; they do so too while the main window
// itself has the focus.
TEST(BuiltCommands, TheCursorKeysMoveTheCursorAfterAClickInTheWaveform)
{
  ShowMainWindowAt({1600, 1000});
  TWave* wave = OpenTone("keys.wav");
  ASSERT_TRUE(wave);
  TWaveScene& scene = *ActiveWaveView()->GetMainScene();
  ASSERT_TRUE(ActivateWindowOf(scene));
  QTest::mouseClick(&scene, Qt::LeftButton, {}, QPoint(scene.width() / 2, scene.height() / 2));
  ASSERT_TRUE(RunUntil([&] { return QApplication::focusWidget() == &scene; }, 5))
      << "the click gave the waveform no focus";
  const frame_t clicked = wave->GetCursor();
  ASSERT_GT(clicked, 0);
  TypeIntoFocus(QKeySequence(Qt::Key_Right));
  const frame_t point = wave->GetCursor() - clicked;
  EXPECT_GT(point, 0) << "Right";
  TypeIntoFocus(QKeySequence(Qt::Key_Left));
  TypeIntoFocus(QKeySequence(Qt::Key_Left));
  EXPECT_EQ(wave->GetCursor(), clicked - point) << "Left";
  // With Ctrl a big step, and back.
  TypeIntoFocus(QKeySequence(Qt::CTRL | Qt::Key_Right));
  EXPECT_GT(wave->GetCursor() - (clicked - point), point) << "Ctrl+Right";
  TypeIntoFocus(QKeySequence(Qt::CTRL | Qt::Key_Left));
  EXPECT_EQ(wave->GetCursor(), clicked - point) << "Ctrl+Left";
  EXPECT_FALSE(wave->HasSelection()) << "the arrows alone select nothing";
  TypeIntoFocus(QKeySequence(Qt::Key_End));
  EXPECT_EQ(wave->GetCursor(), wave->GetLength());
  TypeIntoFocus(QKeySequence(Qt::Key_Home));
  EXPECT_EQ(wave->GetCursor(), 0);

  ASSERT_TRUE(FocusForTyping(MainWindow()));
  TypeIntoFocus(QKeySequence(Qt::Key_Right));
  EXPECT_GT(wave->GetCursor(), 0) << "Right with the focus on the main window";
  TypeIntoFocus(QKeySequence(Qt::Key_End));
  EXPECT_EQ(wave->GetCursor(), wave->GetLength()) << "End with the focus on the main window";
  CloseAllDocuments();
}

// A right click on a file tab makes its file the active one and offers the
// file's commands; Close there closes that file.
TEST(BuiltCommands, AFileTabsContextMenuOffersItsFilesCommands)
{
  ShowMainWindowAt({1600, 1000});
  TWave* first = OpenTone("first.wav");
  ASSERT_TRUE(first);
  TWave* second = OpenTone("second.wav");
  ASSERT_TRUE(second);
  const TFileName firstName = first->GetFileName(), secondName = second->GetFileName();
  TFileTabGroup* group = nullptr;
  for (TFileTabGroup* candidate : MainWindow().findChildren<TFileTabGroup*>())
    if (candidate->isVisible() && candidate->count() >= 2)
      group = candidate;
  ASSERT_TRUE(group);
  QTabBar* bar = group->TabBar();
  int firstTab = -1;
  for (int i = 0; i < bar->count(); ++i)
    if (bar->tabText(i).startsWith("first"))
      firstTab = i;
  ASSERT_GE(firstTab, 0);
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Close"); };
  const QPoint at = bar->tabRect(firstTab).center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
  QApplication::sendEvent(bar, &click);
  ASSERT_EQ(runner.menus.size(), 1) << "the tab shows no menu";
  EXPECT_EQ(runner.menus[0], QStringList({"Save", "Save As...", "Rename...", "Reveal in File Manager",
                                          "Copy Path and Name", "Close"}));
  EXPECT_TRUE(RunUntil([&] { return !TDocManager::Instance().FindDocument(firstName); }, 5))
      << "Close closed another file";
  EXPECT_TRUE(TDocManager::Instance().FindDocument(secondName));
  CloseAllDocuments();
}
