// The ribbon beside the tool windows. Its tabs stay whole: with a montage
// open (the most tabs) and a tool window docked on either side of a
// 1600 px wide window, and in the default layout on a 1280 px screen,
// every tab shows its whole title without scrolling. A panel folded for
// lack of room drops down its commands under its title, with no grey
// caption row beneath them. Each layout is photographed.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>

using namespace TRunningProgram;

namespace {

QDockWidget* DockOf(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

QTabBar* RibbonTabs()
{
  TRibbonControl* ribbon = TRibbonControl::MainRibbon();
  return ribbon ? ribbon->findChild<QTabBar*>(QStringLiteral("RibbonTabs")) : nullptr;
}

// The tabs whose title does not show in full: scrolled out of the bar, or
// narrower than the title needs; and whether the bar shows its scroll
// arrows.
std::string TabsCutOff(const QTabBar& tabs)
{
  std::string cut;
  for (int i = 0; i < tabs.count(); ++i) {
    const QRect shown = tabs.tabRect(i);
    const int title = tabs.fontMetrics().horizontalAdvance(tabs.tabText(i)) +
                      (tabs.tabIcon(i).isNull() ? 0 : tabs.iconSize().width());
    if (!tabs.rect().contains(shown) || shown.width() < title)
      cut += " \"" + tabs.tabText(i).toStdString() + "\" (" + std::to_string(shown.width()) + " px for " +
             std::to_string(title) + " at " + std::to_string(shown.x()) + ");";
  }
  for (const QToolButton* arrow : tabs.findChildren<QToolButton*>())
    if (arrow->isVisible())
      cut += " a scroll arrow shows;";
  return cut;
}

struct TSideDock
{
  const char* command;
  const char* dock;
};

// The scenarios move tool windows to the sides: the window and its tool
// windows are given back as they were, for the scenarios after them.
class RibbonTabLooks : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_size = MainWindow().size();
    m_layout = MainWindow().DockSite()->CaptureLayout();
  }
  void TearDown() override
  {
    MainWindow().DockSite()->RestoreLayout(m_layout, BRestoreFileContent(false));
    CloseAllDocuments();
    ShowMainWindowAt(m_size);
  }

  QSize m_size;
  QByteArray m_layout;
};

} // namespace

TEST_F(RibbonTabLooks, EveryTabShowsWholeWithAToolWindowDockedOnEitherSide)
{
  ShowMainWindowAt(QSize(1600, 960));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; }));
  QTabBar* tabs = RibbonTabs();
  ASSERT_TRUE(tabs);
  ASSERT_GE(tabs->count(), 6) << "a montage's tabs";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  TDockSite* site = MainWindow().DockSite();
  for (const TSideDock& tool : {TSideDock{"ActShowMontageEffects", "MontageEffectsWindow"},
                                TSideDock{"ActShowFileBrowser", "FileBrowserWindow"},
                                TSideDock{"ActAudioLevelMeter", "LevelMeterWindow"}}) {
    if (!DockOf(tool.dock) || !DockOf(tool.dock)->isVisible())
      ASSERT_TRUE(Commands().TriggerAction(tool.command)) << tool.command;
    ASSERT_TRUE(RunUntil([&] { return DockOf(tool.dock) && DockOf(tool.dock)->isVisible(); })) << tool.dock;
    QDockWidget* dock = DockOf(tool.dock);
    dock->setFloating(false);
    for (const Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
      site->addDockWidget(side, dock);
      const bool left = side == Qt::LeftDockWidgetArea;
      const char* sideName = left ? "left" : "right";
      // Judged once the dock stands on its side, beside the ribbon.
      ASSERT_TRUE(RunUntil([&] {
        const QRect ribbon(tabs->mapTo(&MainWindow(), QPoint()), tabs->size());
        const QRect docked(dock->mapTo(&MainWindow(), QPoint()), dock->size());
        return dock->isVisible() && (left ? docked.right() < ribbon.left() : docked.left() > ribbon.right());
      })) << tool.dock
          << " docked on the " << sideName;
      RunFor(200); // its contents painted, for the picture
      EXPECT_EQ(TabsCutOff(*tabs), "") << tool.dock << " docked on the " << sideName << ", " << dock->width()
                                       << " px wide, the ribbon " << tabs->parentWidget()->width() << " px";
      EXPECT_LE(MainWindow().width(), 1600) << "the window grew past the screen";
      EXPECT_TRUE(
          MainWindow().grab().save(QStringLiteral("%1/ribbon-tabs-%2-%3.png")
                                       .arg(QStringLiteral(SONMIRA_SCREENSHOT_DIR),
                                            QString::fromLatin1(tool.dock), QString::fromLatin1(sideName))));
    }
    dock->close();
    ASSERT_TRUE(RunUntil([&] { return !dock->isVisible(); }));
  }

  // On a 1280 px screen in the default layout too.
  ShowMainWindowAt(QSize(1280, 800));
  ASSERT_TRUE(RunUntil([] { return MainWindow().width() <= 1280; })) << MainWindow().width() << " px wide";
  EXPECT_EQ(TabsCutOff(*tabs), "") << "at 1280 px, the ribbon " << tabs->parentWidget()->width() << " px";
  EXPECT_TRUE(MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/ribbon-tabs-1280.png")));
  CloseMontageWithoutSaving();
}

TEST_F(RibbonTabLooks, AFoldedPanelDropsDownItsCommandsWithoutACaptionRow)
{
  ShowMainWindowAt(QSize(1280, 800));
  const QString path = NewFolder("ribbon-fold") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  QDockWidget* browser = nullptr;
  if (!DockOf("FileBrowserWindow") || !DockOf("FileBrowserWindow")->isVisible())
    ASSERT_TRUE(Commands().TriggerAction("ActShowFileBrowser"));
  ASSERT_TRUE(RunUntil([&] { return (browser = DockOf("FileBrowserWindow")) && browser->isVisible(); }));
  browser->setFloating(false);
  MainWindow().DockSite()->addDockWidget(Qt::RightDockWidgetArea, browser);
  ShowRibbonTab(QStringLiteral("Process"));
  TRibbonPanel* analysis = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    TRibbonSection* section = MainWindow().GetRibbon()->CurrentSection();
    analysis = section ? section->FindPanel(QStringLiteral("Analysis")) : nullptr;
    return analysis && analysis->IsFolded() && analysis->FoldButton()->isVisible();
  })) << "the Process tab's Analysis panel folds beside the file browser";

  QToolButton* fold = analysis->FoldButton();
  bool looked = false;
  QTimer::singleShot(0, fold, [&] {
    ASSERT_TRUE(RunUntil([&] { return fold->menu()->isVisible() && analysis->isVisible(); }));
    looked = true;
    EXPECT_FALSE(analysis->findChild<QLabel*>(QStringLiteral("RibbonPanelTitle"))->isVisible())
        << "the panel's grey title shows under its command as if it were an entry";
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(
        fold->menu()->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/ribbon-folded-analysis.png")));
    fold->menu()->close();
  });
  QTest::mouseClick(fold, Qt::LeftButton, Qt::NoModifier, fold->rect().center());
  EXPECT_TRUE(RunUntil([&] { return looked && !fold->menu()->isVisible(); }));
}
