/*
 * Checks the frame around the level meter pane: when a pixmap cache asks for drawing, how the
 * window lays out its bars, and how its orientation and hidden commands survive a save and load.
 * The window tests build a real window on a manager whose sources stand still, so no audio moves
 * while they look. State goes from one window through a tagged stream into a second one, and the
 * last test needs the event loop to run before its result shows.
 */
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "gui/meters/TPixmapCache.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class TIdleSources : public IMeterStreamSources
{
public:
  bool IsPlaybackRunning() const override { return false; }
  qint64 GetDevicePosition() const override { return 0; }
};

class MeterFrameTest : public ::testing::Test
{
protected:
  TIdleSources sources;
  // Declared after the sources because it takes their address: members are built in order and
  // destroyed in reverse, so the sources outlive the manager.
  TAudioMeterManager manager{0, &sources, false};
};

TEST(PixmapCacheTest, ItIsDrawnAgainOnlyForANewSizeOrWhenMarkedDirty)
{
  TPixmapCache cache;
  // Init answers whether the caller must draw. It then counts the drawing as done: the next call
  // with the same size, 40 by 30, answers false although nothing was painted here.
  EXPECT_TRUE(cache.Init(QSize(40, 30))) << "a new cache is drawn";
  EXPECT_EQ(cache.Pixmap().size(), QSize(40, 30));
  EXPECT_FALSE(cache.Init(QSize(40, 30)));
  cache.SetDirty();
  EXPECT_TRUE(cache.Init(QSize(40, 30)));
  EXPECT_FALSE(cache.Init(QSize(40, 30)));
  EXPECT_TRUE(cache.Init(QSize(41, 30)));
  EXPECT_EQ(cache.Pixmap().size(), QSize(41, 30));
}

TEST_F(MeterFrameTest, TheMenuBarAndTheCommandBarShareTheTopRowAboveThePane)
{
  TLevelMeterWindow window(nullptr, &manager);
  auto* grid = qobject_cast<QGridLayout*>(window.layout());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->contentsMargins(), QMargins());
  EXPECT_EQ(grid->spacing(), 0);
  auto* menuBar = qobject_cast<QMenuBar*>(grid->itemAtPosition(0, 0)->widget());
  auto* commandBar = qobject_cast<QToolBar*>(grid->itemAtPosition(0, 1)->widget());
  ASSERT_TRUE(menuBar && commandBar);
  EXPECT_TRUE(menuBar->property("_zid_ToolMenuBar").toBool());
  EXPECT_FALSE(commandBar->isMovable());
  EXPECT_EQ(commandBar->iconSize(), QSize(16, 16));
  EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), window.Pane());
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), window.Pane()) << "the pane spans both columns";
  // The menu holds the commands in their order, with their separators.
  QStringList entries;
  for (QAction* action : menuBar->actions().first()->menu()->actions())
    entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  EXPECT_EQ(entries, (QStringList{"ActLevelMeterConfig", "ActLevelMeterRotate", "-", "ActLevelMeterReset",
                                  "-", "ActCustomizeLevelMeter"}));
  EXPECT_FALSE(commandBar->actions().isEmpty());
}

TEST_F(MeterFrameTest, TheLayoutStateKeepsTheOrientationAndTheBarsHiddenCommandsInItsSection)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Layout"));
  {
    // The writing window lives only in this block, so the second window starts from orientation 0
    // and can get 1 only from the stream.
    TLevelMeterWindow window(nullptr, &manager);
    ASSERT_EQ(window.GetOrientation(), 0);
    window.ApplyOrientation(1);
    window.SetHiddenBarCommands({"ActLevelMeterReset"});
    window.WriteLayoutState(out, "LevelMeter");
    EXPECT_EQ(out.GetLevel(), 0) << "the writer leaves the stream where it found it";
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TLevelMeterWindow window(nullptr, &manager);
  EXPECT_FALSE(window.ReadLayoutState(in, "OtherMeter"));
  EXPECT_EQ(window.GetOrientation(), 0) << "a missing section changes nothing";
  ASSERT_TRUE(window.ReadLayoutState(in, "LevelMeter"));
  EXPECT_EQ(in.GetLevel(), 0);
  EXPECT_EQ(window.GetOrientation(), 1);
  EXPECT_EQ(window.HiddenBarCommands(), QStringList{"ActLevelMeterReset"});
  // A requested orientation of 2 is no orientation.
  window.ApplyOrientation(2);
  EXPECT_EQ(window.GetOrientation(), 1);
}

TEST_F(MeterFrameTest, AutoOrientationFollowsThePanesShapeFromTheEventLoop)
{
  TLevelMeterWindow window(nullptr, &manager);
  window.Pane()->setFixedSize(300, 100);
  // The pane is wider than high, 300 by 100, which calls for orientation 0. Starting from 1 makes
  // the queued change visible.
  window.ApplyOrientation(1);
  window.AutoOrientation();
  EXPECT_EQ(window.GetOrientation(), 1) << "queued, not at once";
  QCoreApplication::processEvents();
  EXPECT_EQ(window.GetOrientation(), 0);
}

} // namespace
