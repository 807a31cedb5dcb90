// What a new montage shows first and how a window of another size keeps
// it, and the audio-file view's status bar in a narrow window, in the
// running program.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QStatusBar>
#include <QToolButton>

using namespace TRunningProgram;

TEST(MontageViewLayout, ANewMontageOfAShortFileShowsItWholeAndAResizedWindowKeepsTheZoom)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-first-layout");
  ASSERT_TRUE(MakeToneFile(folder + "/short.wav", 2, "-b 16 -e signed-integer", 2.0));
  TWave* wave = OpenFiles({folder + "/short.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(RunUntil([&] { return view->IsInitialized(); }));
  RunFor(100);
  TTrackArea& area = *view->GetTrackArea();
  // The new montage shows from its start; a clip added to the empty
  // montage of ten seconds fills a fifth of it and more.
  EXPECT_EQ(area.FirstVisibleFrame(), 0);
  const qint64 clipEnd = area.FrameToX(wave->GetLength() - 1);
  EXPECT_GT(clipEnd, area.width() / 6) << "not a sliver at the left";
  EXPECT_LT(clipEnd, area.width());
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-first-layout.png"));

  // A narrower window keeps the zoom and the left edge: it shows less time.
  area.ScrollTo(montage->GetSampleRate() / 2);
  const double zoom = area.GetZoom().m_samplesPerPixel;
  const int width = area.width();
  ShowMainWindowAt(QSize(1100, 900));
  EXPECT_LT(area.width(), width);
  EXPECT_EQ(area.GetZoom().m_samplesPerPixel, zoom);
  EXPECT_EQ(area.FirstVisibleFrame(), montage->GetSampleRate() / 2);
  ShowMainWindowAt(QSize(1400, 900));
  CloseMontageWithoutSaving();
}

TEST(WaveViewStatusBar, AnEightHundredPixelViewShowsItsWaveformWholeAndDropsIndicatorsInstead)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("wave-status-bar");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 24 -e signed-integer", 3.0));
  ASSERT_TRUE(OpenFiles({folder + "/take.wav"}));
  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  RunFor(100);
  const int beside = view->width() - view->GetMainControl()->width();
  for (QToolButton* indicator : view->GetStatusBar()->findChildren<TStatusBarLabel*>())
    EXPECT_TRUE(indicator->isVisible()) << indicator->toolTip().toStdString();

  // The window made narrower until the view is 800 pixels wide.
  const int windowWidth = MainWindow().width() - (view->width() - 800);
  ShowMainWindowAt(QSize(windowWidth, 900));
  RunFor(100);
  ASSERT_EQ(view->width(), 800);
  EXPECT_EQ(view->width() - view->GetMainControl()->width(), beside) << "the waveform keeps its width";
  QStatusBar* bar = view->GetStatusBar();
  EXPECT_LE(bar->width(), 800);
  QToolButton* bypass = view->MasterSectionButton();
  EXPECT_TRUE(bypass->isVisible());
  EXPECT_TRUE(bar->rect().contains(QRect(bypass->mapTo(bar, QPoint(0, 0)), bypass->size())));
  EXPECT_TRUE(view->CursorButton()->isVisible());
  EXPECT_FALSE(view->KeyButton()->isVisible()) << "the key indicator went first";
  EXPECT_FALSE(view->CursorButton()->icon().isNull());
  EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-wave-status-bar-800.png"));

  // A wide window again brings every indicator back.
  ShowMainWindowAt(QSize(1400, 900));
  RunFor(100);
  for (QToolButton* indicator : view->GetStatusBar()->findChildren<TStatusBarLabel*>())
    EXPECT_TRUE(indicator->isVisible()) << indicator->toolTip().toStdString();
  CloseAllDocuments();
}
