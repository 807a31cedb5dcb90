// With no file open the edit area shows one control: the empty tab
// group's centre button, which says what it is (its picture at full size,
// its title under it) and opens its file-type menu when clicked. A small
// picture alone in the empty area said nothing.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace TRunningProgram;

TEST(EmptyEditArea, TheCentreButtonShowsItsPictureAndTitleAndOpensItsMenu)
{
  const QSize size = MainWindow().size();
  CloseAllDocuments();
  ShowMainWindowAt({1280, 800});
  QToolButton* center = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (TFileTabGroup* group : MainWindow().EditArea()->findChildren<TFileTabGroup*>())
      if (group->count() == 0 && group->isVisible() && group->CenterButton()->isVisible())
        center = group->CenterButton();
    return center != nullptr;
  })) << "no empty file tab group shows its centre button";

  EXPECT_EQ(center->iconSize(), QSize(32, 32)) << "the picture is drawn at a fraction of its size";
  EXPECT_EQ(center->text(), QStringLiteral("File Type Precedence"));
  EXPECT_EQ(center->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "the picture stands alone";
  EXPECT_GE(center->width(), center->fontMetrics().horizontalAdvance(center->text())) << "the title is cut";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/empty-edit-area.png")));

  QString section;
  QTimer::singleShot(0, center, [&] {
    QMenu* menu = center->menu();
    ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }));
    if (!menu->actions().isEmpty() && menu->actions().first()->isSeparator())
      section = menu->actions().first()->text();
    menu->close();
  });
  QTest::mouseClick(center, Qt::LeftButton, Qt::NoModifier, center->rect().center());
  EXPECT_EQ(section, QStringLiteral("File Type Precedence")) << "the click opens the file-type menu";
  ShowMainWindowAt(size);
}
