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

#include <QLabel>
#include <QStatusBar>
#include <QTest>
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
  SettleEvents();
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

TEST(WaveViewStatusBar, ANarrowViewShowsItsWaveformWholeAndDropsIndicatorsInstead)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("wave-status-bar");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 24 -e signed-integer", 3.0));
  ASSERT_TRUE(OpenFiles({folder + "/take.wav"}));
  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  SettleEvents();
  const int beside = view->width() - view->GetMainControl()->width();
  for (QToolButton* indicator : view->GetStatusBar()->findChildren<TStatusBarLabel*>())
    EXPECT_TRUE(indicator->isVisible()) << indicator->toolTip().toStdString();

  // The window made narrower until the view is 800 pixels wide, then as
  // narrow as the window goes, with the mouse over the waveform so that the
  // position shows too.
  for (const int width : {800, 600}) {
    SCOPED_TRACE(width);
    ShowMainWindowAt(QSize(MainWindow().width() - (view->width() - width), 900));
    SettleEvents();
    if (width == 800)
      EXPECT_EQ(view->width(), width);
    QTest::mouseMove(view->GetMainControl(), view->GetMainControl()->rect().center());
    // The position follows the pointer on the view's next refresh, not at once.
    EXPECT_TRUE(RunUntil([&] { return !view->PositionLabel()->text().trimmed().isEmpty(); }, 10))
        << "the position under the pointer shows";
    EXPECT_EQ(view->width() - view->GetMainControl()->width(), beside) << "the waveform keeps its width";
    QStatusBar* bar = view->GetStatusBar();
    EXPECT_LE(bar->width(), view->width());
    QToolButton* bypass = view->MasterSectionButton();
    EXPECT_TRUE(bypass->isVisible());
    EXPECT_TRUE(bar->rect().contains(QRect(bypass->mapTo(bar, QPoint(0, 0)), bypass->size())));
    for (QToolButton* indicator : bar->findChildren<TStatusBarLabel*>()) {
      EXPECT_FALSE(indicator->icon().isNull()) << indicator->toolTip().toStdString();
      if (indicator->isVisible())
        EXPECT_TRUE(bar->rect().contains(QRect(indicator->mapTo(bar, QPoint(0, 0)), indicator->size())))
            << indicator->toolTip().toStdString();
    }
    EXPECT_TRUE(view->CursorButton()->isVisible());
    // What went out of sight went in its order: the key first.
    if (!view->ZoomButton()->isVisible() || !view->PropertiesButton()->isVisible())
      EXPECT_FALSE(view->KeyButton()->isVisible());
    EXPECT_TRUE(view->grab().save(QString(SONMIRA_SCREENSHOT_DIR) +
                                  QStringLiteral("/wiring-wave-status-bar-%1.png").arg(width)));
  }

  // A wide window again brings every indicator back.
  ShowMainWindowAt(QSize(1400, 900));
  SettleEvents();
  for (QToolButton* indicator : view->GetStatusBar()->findChildren<TStatusBarLabel*>())
    EXPECT_TRUE(indicator->isVisible()) << indicator->toolTip().toStdString();
  CloseAllDocuments();
}
