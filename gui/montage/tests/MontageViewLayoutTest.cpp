// The montage view's first layout and later widths, the notifications it
// follows while active, its busy state and its thumbnail.
#include "framework/runtime/TAppRunState.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A view made and shown but not yet given its event-loop turn: its track
// area has its first width and the view is not yet initialised.
std::unique_ptr<TMontageView> ShownUnsettled(TMontage& montage, QSize size)
{
  auto view = std::make_unique<TMontageView>(nullptr, &montage);
  view->resize(size);
  view->show();
  return view;
}

double Zoom(TMontageView& view)
{
  return view.GetTrackArea()->GetZoom().m_samplesPerPixel;
}

// Restoring a window layout, for a scope.
struct TRestoringLayout
{
  TRestoringLayout() { TAppRunState::SetRestoringWindowLayout(true); }
  ~TRestoringLayout() { TAppRunState::SetRestoringWindowLayout(false); }
};

} // namespace

TEST(MontageViewLayout, UntilInitialisedAWidthKeepsTheRangeAfterwardsTheZoomAndTheLeftEdge)
{
  TMontageFixture f;
  f.AddTracks(2);
  f.AddClip(f.AddWave(TMontageFixture::kRate * 60), 0, TMontageFixture::kRate * 60, 0);
  auto view = ShownUnsettled(f.montage, QSize(1000, 600));
  TTrackArea& area = *view->GetTrackArea();
  ASSERT_FALSE(view->IsInitialized());
  const TFrameRange first = area.VisibleFrameRange();
  const double firstZoom = Zoom(*view);
  ASSERT_GE(first.last, TMontageFixture::kRate * 60 - 1) << "the whole montage";

  // The window still finds its size: the range stays, the zoom adapts.
  view->resize(1400, 600);
  EXPECT_EQ(area.FirstVisibleFrame(), first.first);
  EXPECT_LT(Zoom(*view), firstZoom);
  EXPECT_NEAR(double(area.VisibleFrameRange().Length()), double(first.Length()), 2.0 * area.width());

  Settle();
  ASSERT_TRUE(view->IsInitialized());
  area.ScrollTo(TMontageFixture::kRate * 5);
  const double zoom = Zoom(*view);
  // Now a width shows more or less time at the same zoom and left edge.
  for (const int width : {900, 1600, 700}) {
    SCOPED_TRACE(width);
    view->resize(width, 600);
    EXPECT_EQ(Zoom(*view), zoom);
    EXPECT_EQ(area.FirstVisibleFrame(), TMontageFixture::kRate * 5);
    EXPECT_EQ(area.LastVisibleFrame(), area.XToFrame(area.width() - 1) + frame_t(zoom) - 1);
    EXPECT_EQ(view->HorizontalScrollBar()->pageStep(), area.width());
  }

  // While the application restores its window layout the range stays again.
  const TFrameRange shown = area.VisibleFrameRange();
  TRestoringLayout restoring;
  view->resize(1200, 600);
  EXPECT_EQ(area.FirstVisibleFrame(), shown.first);
  EXPECT_NE(Zoom(*view), zoom);
  EXPECT_NEAR(double(area.VisibleFrameRange().Length()), double(shown.Length()), 2.0 * area.width());
}

TEST(MontageViewLayout, WhatANewViewShowsFirst)
{
  constexpr qint32 kRate = TMontageFixture::kRate;
  struct TCase
  {
    const char* name;
    frame_t clipLength;                  // 0: an empty montage
    TFrameRange kept;                    // the memento the montage holds
    frame_t expectedFirst, expectedLast; // a last of -1: the whole montage
  };
  const TCase cases[] = {
      // Ten seconds of an empty montage.
      {"empty", 0, TFrameRange(), 0, kRate * 10 - 1},
      // The whole of a short montage, not a sliver of a minute.
      {"two seconds", kRate * 2, TFrameRange(), 0, -1},
      {"kept range", kRate * 60, TFrameRange(kRate * 10, kRate * 20 - 1), kRate * 10, kRate * 20 - 1},
      {"kept but too short", kRate * 60, TFrameRange(kRate, kRate + kRate / 10 - 2), 0, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMontageFixture f;
    f.AddTracks(2);
    if (c.clipLength > 0)
      f.AddClip(f.AddWave(c.clipLength), 0, c.clipLength, 0);
    TMontageViewDelayedMemento kept;
    kept.visibleFrames = c.kept;
    StoreViewMemento(f.montage, &kept);
    auto view = ShowView(f.montage, QSize(1000, 600));
    TTrackArea& area = *view->GetTrackArea();
    const TFrameRange shown = area.VisibleFrameRange();
    // The zoom is whole samples a pixel: the range ends within half a
    // sample a pixel.
    const double pixel = Zoom(*view);
    // The whole montage: its length (the clips with their end extensions)
    // and a fiftieth of it.
    const frame_t length = f.montage.GetLength();
    const frame_t last = c.expectedLast >= 0 ? c.expectedLast : length + length / 50;
    EXPECT_EQ(shown.first, c.expectedFirst);
    EXPECT_NEAR(double(shown.last), double(last), double(area.width()) / 2 + 1);
    if (c.clipLength > 0) {
      // The clip's end lies where the range puts it.
      const qint64 end = area.FrameToX(c.clipLength - 1);
      EXPECT_NEAR(double(end), double(c.clipLength - 1 - shown.first) / pixel, 1.0);
      if (c.expectedLast < 0)
        EXPECT_GT(area.FrameToX(length - 1), area.width() * 95 / 100) << "the montage fills the width";
    }
  }
}

TEST(MontageViewNotifications, TheActiveViewFollowsItsMontagesChangesAndAnotherViewTakesThemOver)
{
  TMontageFixture f, g;
  f.AddClip(f.AddWave(44100), 0, 44100, 0);
  g.AddClip(g.AddWave(44100), 0, 44100, 0);
  auto view = ShowView(f.montage);
  auto other = ShowView(g.montage);
  view->SetActive(true);
  EXPECT_TRUE(view->AreNotificationsActive());
  other->SetActive(true);
  EXPECT_FALSE(view->AreNotificationsActive()) << "it stopped being the active view";
  EXPECT_TRUE(other->AreNotificationsActive());

  // The properties indicator follows the montage's change while the view
  // is active, and not while another view is.
  f.montage.Options().montageMode = 1; // multichannel: the channels show as a count
  const QString before = view->PropertiesButton()->text();
  f.montage.Changes().Post(EMontageChange::kBuiltFromAudioFiles);
  EXPECT_EQ(view->PropertiesButton()->text(), before);
  other->SetActive(false);
  view->SetActive(true);
  f.montage.Changes().Post(EMontageChange::kBuiltFromAudioFiles);
  EXPECT_TRUE(view->PropertiesButton()->text().startsWith("2 ch"))
      << view->PropertiesButton()->text().toStdString();
  f.montage.Options().montageMode = 0;
  f.montage.Changes().Post(EMontageChange::kChannelLayout);
  EXPECT_EQ(view->PropertiesButton()->text(), before);
  view->SetActive(false);
  EXPECT_FALSE(view->AreNotificationsActive());
}

TEST(MontageViewBusyState, ALockedMontageSpinsItsTabAndShowsTheViewBusy)
{
  TMontageFixture f;
  f.AddClip(f.AddWave(44100), 0, 44100, 0);
  TTabGroup group(nullptr, "files", "x");
  auto* panel = new TAbstractTabPanel(TContent("File", "montage"));
  group.AddPanel(panel);
  group.AddPanel(new TAbstractTabPanel(TContent("File", "other")));
  auto* view = new TMontageView(panel, &f.montage);
  (new QVBoxLayout(panel))->addWidget(view);
  group.resize(1000, 600);
  group.show();
  Settle();
  view->ShowStatusMessage(QStringLiteral("A hint"));
  ASSERT_TRUE(view->StatusMessageLabel()->isVisible());

  ASSERT_EQ(group.IndexOf(panel), 0);
  f.montage.AddLock();
  EXPECT_TRUE(group.IsBusySpinning(0));
  EXPECT_FALSE(group.IsBusySpinning(1));
  EXPECT_FALSE(view->StatusMessageLabel()->isVisible());
  EXPECT_TRUE(view->ProgressControl().IsBusy());
  view->ShowStatusMessage(QStringLiteral("Another hint"));
  EXPECT_FALSE(view->StatusMessageLabel()->isVisible()) << "no hints while busy";
  f.montage.ReleaseLock();
  EXPECT_FALSE(group.IsBusySpinning(0));
  EXPECT_FALSE(view->ProgressControl().IsBusy());
  delete view;
}

TEST(MontageViewLook, TheThumbnailIsTheTrackAreaAndTheSmallButtonsExplainThemselves)
{
  TMontageFixture f;
  f.AddClip(f.AddWave(44100 * 4), 0, 44100 * 4, 0);
  auto view = ShowView(f.montage, QSize(1000, 600));
  const QPixmap whole = view->GrabThumbnail(QSize());
  EXPECT_EQ(whole.size(), view->GetTrackArea()->size());
  const QPixmap small = view->GrabThumbnail(QSize(200, 200));
  EXPECT_EQ(small.width(), 200);
  EXPECT_LE(small.height(), 200);
  ASSERT_EQ(view->SmallButtons().size(), 9);
  for (QToolButton* button : view->SmallButtons()) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    EXPECT_EQ(button->whatsThis(), button->toolTip()) << button->objectName().toStdString();
  }
}
