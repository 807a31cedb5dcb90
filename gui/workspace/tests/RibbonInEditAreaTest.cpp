/*
 * Runs the edit area with a real ribbon and a transport bar of fixed height, and checks what the
 * ribbon's controls do to the area around it. The first test triggers entries of the bar position
 * menu and reads the bar's visibility and the top of the backstage view; the second clicks the
 * main button and counts the toggles. In both, the bars are installed before the area is made, and
 * the area goes before the project ends.
 */
#include "framework/appkit/TProject.h"
#include "gui/appkit/TDockSystemFactory.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/transport/TransportBarPosition.h"
#include "gui/workspace/DockFactories.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/WorkspaceBars.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace {

// The edit area with this ribbon and a transport bar of a known height.
class TRibbonBars : public TStandInBars
{
public:
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow) override
  {
    return new TRibbonControl(editArea, mainWindow);
  }
  TAbstractTransportBar* CreateTransportBar(QWidget* editArea) override
  {
    TAbstractTransportBar* bar = TStandInBars::CreateTransportBar(editArea);
    // The fixed height gives the last check of the menu test its number: a bar on top pushes the
    // backstage view down by exactly 30.
    bar->setFixedHeight(30);
    return bar;
  }
};

// Compares the whole text and gives null when no entry has it. The callers use the result
// unchecked, so the text must match the menu's.
QAction* EntryOf(const QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

TEST(RibbonInEditArea, TheTransportBarMovesOrHidesFromTheMenu)
{
  // The bar's position lives in a global that outlasts the area, so it is put back at the end for
  // the tests that follow.
  const TTransportBarSettings saved = g_transportBarSettings;
  TWindowManager wm;
  TDockSystemFactory record;
  TRibbonBars bars;
  TScopedWorkspaceBars installed{bars};
  auto area = std::make_unique<TEditArea>();
  InstallDockFactories(record, area.get(), nullptr);
  area->Setup();
  area->SetTransportBarPosition(kTransportBarBottom);
  auto* ribbon = qobject_cast<TRibbonControl*>(area->Ribbon());
  ASSERT_TRUE(ribbon);
  // The reference for both later checks: a bar at the bottom takes no room above the backstage
  // view, and neither does a hidden one.
  const int bottomTop = ribbon->BackstageViewTopPos();

  TMenu menu;
  ribbon->FillBarPositionMenu(&menu);
  EntryOf(menu, "Hidden")->trigger();
  EXPECT_EQ(TEditArea::TransportBarPosition(), kTransportBarHidden);
  EXPECT_TRUE(area->TransportBar()->isHidden());
  EXPECT_EQ(area->TransportBar()->findChild<QFrame*>("EyeCatcher"), nullptr) << "no eye-catcher when hidden";
  EXPECT_EQ(ribbon->BackstageViewTopPos(), bottomTop);

  // A newly filled menu shows whether the check mark follows the position chosen through the
  // first.
  TMenu again;
  ribbon->FillBarPositionMenu(&again);
  EXPECT_TRUE(EntryOf(again, "Hidden")->isChecked());
  EntryOf(again, "Top")->trigger();
  EXPECT_EQ(TEditArea::TransportBarPosition(), kTransportBarTop);
  EXPECT_FALSE(area->TransportBar()->isHidden());
  EXPECT_NE(area->TransportBar()->findChild<QFrame*>("EyeCatcher"), nullptr);
  EXPECT_EQ(ribbon->BackstageViewTopPos(), bottomTop + 30);
  area.reset();
  TProject::Instance().EndProject();
  g_transportBarSettings = saved;
}

// Counts the toggles of the backstage view.
class TBackstageToggles : public IWorkspaceBackstage
{
public:
  void Toggle() override { ++toggles; }
  int toggles = 0;
};

TEST(RibbonInEditArea, TheMainButtonTogglesTheBackstageOfTheWindow)
{
  TWindowManager wm;
  TDockSystemFactory record;
  TRibbonBars bars;
  TScopedWorkspaceBars installed{bars};
  TBackstageToggles backstage;
  auto area = std::make_unique<TEditArea>();
  area->SetBackstage(&backstage);
  InstallDockFactories(record, area.get(), nullptr);
  area->Setup();
  auto* ribbon = qobject_cast<TRibbonControl*>(area->Ribbon());
  ASSERT_TRUE(ribbon);
  ribbon->MainButton()->click();
  EXPECT_EQ(backstage.toggles, 1);
  area.reset();
  TProject::Instance().EndProject();
}

} // namespace
