/*
 * Checks how a waveform view turns scroll, zoom, wheel and remote-control requests into a visible
 * sample range. The tests build a real widget, drive it through its main control or a synthetic
 * wheel event, and compare what the scene, scroll bars and zoom wheels then report. Samples,
 * pixels and bar positions are tied together by the scene's zoom, so many expected values are
 * computed from the zoom or length read back after an earlier call. Steps within a test mostly
 * build on the position the previous step left, so reordering them changes the expected numbers.
 */
#include "gui/appkit/KeyboardState.h"
#include "gui/waveview/ZoomGestures.h"
#include "gui/waveview/tests/WaveViewFixtures.h"

#include <QLayout>
#include <QStatusBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A view whose main scene is exactly the width asked for.
struct TSizedView : TViewHarness
{
  // The window is wider than its scene by a fixed surround, so the constructor measures that
  // difference once and resizes to the wanted width plus the difference. The first Settle has to
  // come before the measurement, because widths read from an unfinished layout would give a wrong
  // surround. The second lets the resize reach the scene before a test reads it. The default
  // length is 2,646,000 frames.
  explicit TSizedView(int sceneWidth, frame_t frames = 44100 * 60) : TViewHarness(1, frames)
  {
    view->GetStatusBar()->hide(); // its indicators are wider than a narrow view
    view->layout()->activate();
    Settle();
    const int extra = view->width() - Scene().width();
    view->resize(sceneWidth + extra, 600);
    Settle();
  }
};

// Delivers one wheel event at (10, 10) inside the widget. The modifiers go both into the event and
// into the scoped keyboard state, so a handler finds the same keys whichever it asks. sendEvent
// handles the event before returning, so the stack event and the held modifiers outlive its
// processing. A delta of 120 is one notch of an ordinary wheel.
void Wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers)
{
  TScopedKeyboardModifiers held(modifiers);
  QWheelEvent event(QPointF(10, 10), QPointF(widget->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(TWaveControlScrolling, SetVisibleRangeAdjustsTheRequest)
{
  TSizedView h(640);
  // Stops the test at once if the sizing failed, since the expected ranges below are worked out
  // for 640 pixels.
  ASSERT_EQ(h.Scene().width(), 640);
  struct TCase
  {
    TFrameRange request;
    int margin;
    frame_t first, last;
  };
  const TCase cases[] = {
      {{100, 100}, 0, 90, 110},      // at least (640 + 31) / 32 = 20 samples
      {{-50, 49}, 0, 0, 99},         // shifted to the file start
      {{1000, 1999}, 10, 900, 2099}, // a 10 % margin each side
  };
  for (const TCase& c : cases) {
    // A single sample at 100 is widened by half of 20 on both sides, giving 90 to 110. The range
    // -50 to 49 keeps its 100 samples and moves to 0 to 99. The 1000 samples from 1000 to 1999
    // gain 100 at each end, giving 900 to 2099.
    h.Main().SetVisibleRange(c.request, c.margin, false, false);
    EXPECT_EQ(h.Scene().GetFirstVisible(), c.first) << c.request.first;
    // The zoom that fits the range may show a few samples more.
    EXPECT_GE(h.Scene().GetLastVisible(), c.last) << c.request.first;
    // The permitted surplus grows with the range: 20 / 8 + 2 = 4 samples for the first case, 1199
    // / 8 + 2 = 151 for the last.
    EXPECT_LE(h.Scene().GetLastVisible() - c.last, (c.last - c.first) / 8 + 2) << c.request.first;
  }
  // The last case left the view starting at 900, so the second request below is 910 to 920, well
  // inside it. With the third argument true such a request must change neither scroll nor zoom.
  const TFrameRange before = h.Scene().GetVisibleRange();
  h.Main().SetVisibleRange(TFrameRange(5, 4), 0, false, false); // empty: nothing
  h.Main().SetVisibleRange(TFrameRange(before.first + 10, before.first + 20), 0, true, false); // inside
  EXPECT_EQ(h.Scene().GetVisibleRange(), before);
}

TEST(TWaveControlScrolling, ScrollingStopsAtTheEndsWithoutZooming)
{
  TSizedView h(640);
  h.Main().SetVisibleRange(TFrameRange(0, 44099), 0, false, false);
  const TViewZoom zoom = h.Scene().GetZoom();
  // Both ends of the visible range are inclusive, hence the + 1. The furthest valid start is then
  // the scrollable length minus this count, and a request beyond it is cut back to that start,
  // which is also the return value.
  const frame_t len = h.Scene().GetLastVisible() - h.Scene().GetFirstVisible() + 1;
  const frame_t length = h.Main().GetScrollableLength(false);
  EXPECT_EQ(h.Main().ScrollToPosition(length * 2, true), length - len);
  EXPECT_EQ(h.Scene().GetFirstVisible(), length - len);
  EXPECT_EQ(h.Main().ScrollToPosition(-500, true), 0);
  EXPECT_EQ(h.Scene().GetZoom(), zoom);
  // The scroll bar follows in pixels.
  h.Main().ScrollToPosition(44100 * 10, true);
  EXPECT_EQ(h.Main().GetHorzScrollBar()->Position(), zoom.SampleToPixel(44100 * 10));
}

TEST(TWaveControlScrolling, ScrollIntoViewKeepsTwentyPixelMargins)
{
  TSizedView h(640);
  h.Main().SetVisibleRange(TFrameRange(0, 64000 - 1), 0, false, false);
  const TViewZoom zoom = h.Scene().GetZoom();
  // About 64000 samples on 640 pixels makes roughly 100 samples per pixel, so this position is
  // near sample 500. It is closer to the left edge than the margin of 20, but the view already
  // starts at 0 and cannot move further left.
  const frame_t fivePixels = zoom.PixelToSample(5);
  EXPECT_FALSE(h.Main().ScrollIntoView(fivePixels, 0)); // at the file start no margin is needed
  EXPECT_EQ(h.Scene().GetFirstVisible(), 0);
  h.Main().ScrollToPosition(100000, true);
  // Column 5 is visible but inside the margin. Away from the file start that is enough to scroll,
  // and the view moves left until the same sample sits in column 20.
  const frame_t near = h.Scene().ColumnToSample(qint64(5));
  EXPECT_TRUE(h.Main().ScrollIntoView(near, 0));
  EXPECT_EQ(h.Scene().SampleToColumn(near, TWaveScene::kNoClamp), 20);
  // Right: the position's last pixel lands 20 pixels inside the edge.
  const frame_t far = h.Scene().GetLastVisible() + 1000;
  EXPECT_TRUE(h.Main().ScrollIntoView(far, 1));
  EXPECT_EQ(h.Scene().SampleToLastColumn(far, TWaveScene::kNoClamp), 640 - 20);
  // Centred.
  const frame_t middle = 500000;
  EXPECT_TRUE(h.Main().ScrollIntoView(middle, -1));
  // Integer halving must match the control's own, so the count is taken from the view as it now
  // stands.
  const frame_t len = h.Scene().GetLastVisible() - h.Scene().GetFirstVisible() + 1;
  EXPECT_EQ(h.Scene().GetFirstVisible(), middle - len / 2);
}

TEST(TWaveControlScrolling, EnsurePositionVisibleCentresOnlyWhenNeededOrForced)
{
  TSizedView h(640);
  h.Main().SetVisibleRange(TFrameRange(100000, 163999), 0, false, false);
  const frame_t first = h.Scene().GetFirstVisible();
  const frame_t len = h.Scene().GetLastVisible() - first + 1;
  EXPECT_EQ(h.Main().EnsurePositionVisible(first + 100, false), first);
  EXPECT_EQ(h.Scene().GetFirstVisible(), first);
  // The position is already visible, yet forcing centres it. With about 64000 samples shown, the
  // start moves from 100000 to about 100100 - 32000 = 68100.
  EXPECT_EQ(h.Main().EnsurePositionVisible(first + 100, true), first + 100 - len / 2);
}

TEST(TWaveControlScrolling, NarrowScenesStepOnePixel)
{
  // 59 / 60 would be 0 and a bar that cannot step, so the step has a floor of 1. Widths 59 and 60
  // sit on both sides of that switch and both give 1, while 600 gives 10.
  for (int width : {40, 59, 60, 600}) {
    TSizedView h(width);
    EXPECT_EQ(h.Main().GetHorzScrollBar()->GetMetrics().singleStep, width < 60 ? 1 : width / 60) << width;
    EXPECT_EQ(h.Main().GetHorzScrollBar()->GetMetrics().page, width) << width;
  }
}

TEST(TWaveControlScrolling, DraggingTheBarsEndShowsAPartOfTheWhole)
{
  TSizedView h(640);
  h.Main().SetVisibleRange(TFrameRange(44100, 88199), 0, false, false);
  const frame_t first = h.Scene().GetFirstVisible();
  // With the start held fixed, the fraction sets how much of the scrollable length is shown, so
  // the zoom changes and the first sample does not. The 2 % tolerance below leaves room for the
  // zoom that is actually chosen.
  h.Main()._GuiOnResizedRange(TScrollBar::kFixedStart, 0.5);
  EXPECT_EQ(h.Scene().GetFirstVisible(), first);
  const frame_t shown = h.Scene().GetLastVisible() - first + 1;
  EXPECT_NEAR(double(shown), h.Main().GetScrollableLength(false) * 0.5, shown * 0.02);
}

TEST(TWaveControlScrolling, VerticalScrollBarFollowsTheZoom)
{
  TViewHarness h(1);
  TWaveControl& control = h.Main();
  control.UpdateVertScrollBar(nullptr, 1.0);
  // The metrics are position, total, page and step. The total is 200 times the zoom with a page of
  // 100, and the centre is half of what remains: (200 - 100) / 2 = 50, then 150 at zoom 2 and 350
  // at zoom 4.
  EXPECT_EQ(control.GetVertScrollBar()->GetMetrics(), (TScrollBar::TMetrics{50, 200, 100, 1}));
  control.UpdateVertScrollBar(nullptr, 2.0); // from the centre, stays centred
  EXPECT_EQ(control.GetVertScrollBar()->GetMetrics(), (TScrollBar::TMetrics{150, 400, 100, 1}));
  EXPECT_EQ(h.Scene().VerticalOffsetPixels(), 0);
  // An off-centre position is carried over proportionally.
  control.GetVertScrollBar()->SetMetrics(30, 400, 100, 1);
  control.UpdateVertScrollBar(nullptr, 4.0);
  // The position keeps its share of the movable distance, total minus page: 30 of 300 becomes 70
  // of 700.
  EXPECT_EQ(control.GetVertScrollBar()->Position(), (800 - 100) * 30 / (400 - 100));
  control._ResetVerticalOffset();
  EXPECT_EQ(control.GetVertScrollBar()->Position(), 350);
}

TEST(TWaveControlScrolling, MouseWheelScrollsOrZooms)
{
  TSizedView h(640);
  h.Main().SetVisibleRange(TFrameRange(441000, 485099), 0, false, false);
  const TFrameRange start = h.Scene().GetVisibleRange();
  const double spp = h.Scene().GetZoom().m_samplesPerPixel;
  Wheel(&h.Main(), -120, Qt::NoModifier); // down: scroll right
  EXPECT_GT(h.Scene().GetFirstVisible(), start.first);
  // Exact equality is intended: scrolling must leave the zoom untouched, not recompute it.
  EXPECT_EQ(h.Scene().GetZoom().m_samplesPerPixel, spp);
  const frame_t scrolled = h.Scene().GetFirstVisible();
  Wheel(&h.Main(), 120, Qt::ControlModifier); // Ctrl: zoom in, never scroll alone
  EXPECT_LT(h.Scene().GetZoom().m_samplesPerPixel, spp);
  const double zoomedIn = h.Scene().GetZoom().m_samplesPerPixel;
  Wheel(&h.Main(), 120, Qt::ControlModifier | Qt::ShiftModifier); // Ctrl wins over Shift
  EXPECT_LT(h.Scene().GetZoom().m_samplesPerPixel, zoomedIn);
  EXPECT_NE(h.Scene().GetFirstVisible(), -1);
  const int vertical = h.Main().GetVertZoomWheel()->value();
  Wheel(&h.Main(), 120, Qt::ShiftModifier); // Shift alone: vertical zoom
  EXPECT_EQ(h.Main().GetVertZoomWheel()->value(), vertical + 1);
  EXPECT_GT(h.Scene().GetVerticalZoom(), 1.0);
  Q_UNUSED(scrolled);
}

TEST(TWaveControlScrolling, OptimizedVerticalZoomFillsTheLaneWithinTheWheelsRange)
{
  for (float amplitude : {0.5f, 1.0f, 0.0000001f}) {
    std::unique_ptr<TWave> document = MakeSineDocument(2, kFormatFloat32LE, 44100, amplitude);
    auto* view = new TWaveView(nullptr, document.get(), nullptr);
    // The test deletes the view itself, so closing must not delete it too.
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(800, 600);
    view->show();
    Settle();
    TWaveControl& control = *view->GetMainControl();
    control.OptimizeVerticalZoom();
    // The zoom aims at 98 % of the lane: 0.98 / 0.5 = 1.96. Full scale would give 0.98, which is
    // raised to 1, and the tiny peak would give about 9.8 million, which is cut to the upper
    // limit.
    const double zoom = view->GetMainScene()->GetVerticalZoom();
    // Clamped like every vertical zoom: near full scale not below 1, tiny
    // peaks not beyond the wheel's end.
    if (amplitude == 0.5f)
      EXPECT_NEAR(zoom, 0.98 / 0.5, 0.02);
    else if (amplitude == 1.0f)
      EXPECT_EQ(zoom, 1.0);
    else
      EXPECT_EQ(zoom, 1048576.0);
    EXPECT_EQ(control.GetVertZoomWheel()->value(), control.VertZoomMap().ValueToIndex(zoom, false));
    // The view works on a raw pointer to the document, so it goes first. The checks above are
    // EXPECTs, which do not return early, so this cleanup is reached even when one fails.
    delete view;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}

TEST(TWaveControlScrolling, SynchronisedControlsShowTheSameRange)
{
  TViewHarness h(2, 44100 * 60);
  h.view->SetSynchronised(true, &h.Main());
  EXPECT_EQ(h.Main().GetSyncPartner(), &h.Secondary());
  EXPECT_EQ(h.Secondary().GetSyncPartner(), &h.Main());
  h.Main().SetVisibleRange(TFrameRange(44100 * 5, 44100 * 6), 0, false, false);
  EXPECT_EQ(h.view->GetSecondaryScene()->GetVisibleRange(), h.Scene().GetVisibleRange());
  EXPECT_EQ(h.view->GetSecondaryScene()->GetZoom(), h.Scene().GetZoom());
  // Synchronisation works in both directions: here the secondary control leads and the main scene
  // follows.
  h.Secondary().ScrollToPosition(44100 * 20, false);
  EXPECT_EQ(h.Scene().GetFirstVisible(), 44100 * 20);
  h.view->SetSynchronised(false, nullptr);
  h.Secondary().ScrollToPosition(44100 * 30, false);
  // Once unlinked, the main scene stays where the last synchronised scroll put it.
  EXPECT_EQ(h.Scene().GetFirstVisible(), 44100 * 20);
}

TEST(TWaveControlScrolling, ZoomWheelZoomsInWithIncreasingPositions)
{
  TSizedView h(640);
  QtThumbWheel* wheel = h.Main().GetHorzZoomWheel();
  const double before = h.Scene().GetZoom().m_samplesPerPixel;
  wheel->setValue(wheel->value() + 30);
  EXPECT_LT(h.Scene().GetZoom().m_samplesPerPixel, before);
  h.Main()._ResetHorizontalZoom();
  // The wheel's minimum is the zoomed-out end. The new view did not start there, so the reset ends
  // with more samples per pixel than before.
  EXPECT_EQ(wheel->value(), wheel->minimum());
  EXPECT_GT(h.Scene().GetZoom().m_samplesPerPixel, before);
}

// The remote control's scroll and zoom parameters: mode 0 fine, 1 normal,
// 2 coarse steps of a signed amount.
TEST(TWaveControlScrolling, RemoteControlStepsScrollAndZoomByTheirModes)
{
  TSizedView h(640);
  TWaveControl& control = h.Main();
  control.SetVisibleRange(TFrameRange(441000, 485099), 0, false, false);
  TScrollBar* bar = control.GetHorzScrollBar();
  const TScrollBar::TMetrics m = bar->GetMetrics();
  ASSERT_GT(m.singleStep, 1);
  struct TCase
  {
    int mode;
    double amount;
    qint64 pixels;
  };
  // The amount is rounded before it is scaled: with a single step of 10, an amount of 1.6 becomes
  // 2 and moves 40 pixels, not 32. The moves add up from case to case, and the starting range lies
  // far enough into the file that none of them reaches an end.
  const TCase cases[] = {
      {0, 10.4, 10},                  // pixels
      {1, 1.6, 2 * 2 * m.singleStep}, // twice the single step per unit
      {2, -1, -m.page},               // pages
      {7, 1, 2 * m.singleStep},       // any other non-zero mode as normal
  };
  for (const TCase& c : cases) {
    const qint64 before = bar->Position();
    control.StepScroll(c.mode, c.amount);
    EXPECT_EQ(bar->Position(), before + c.pixels) << c.mode;
    // The bar's pixel position decides the first sample, so the scene starts on a pixel boundary
    // of the current zoom.
    EXPECT_EQ(h.Scene().GetFirstVisible(), h.Scene().GetZoom().PixelToSample(bar->Position())) << c.mode;
  }
  control.StepScroll(2, -1e6);
  EXPECT_EQ(h.Scene().GetFirstVisible(), 0);
  control.StepScroll(2, 1e6);
  EXPECT_EQ(bar->Position(), bar->GetMetrics().total - bar->GetMetrics().page);

  const double spp = h.Scene().GetZoom().m_samplesPerPixel;
  control.StepHorizontalZoom(1, 1);
  EXPECT_DOUBLE_EQ(h.Scene().GetZoom().m_samplesPerPixel,
                   ClampZoomStep(control.GetScrollableLength(false), h.Scene().width(), StepZoom(1, spp, 1)));
  EXPECT_LT(h.Scene().GetZoom().m_samplesPerPixel, spp);

  // Vertical scrolling from the centred bar of zoom 2 (150 of 400).
  control.UpdateVertScrollBar(nullptr, 2.0);
  TScrollBar* vertical = control.GetVertScrollBar();
  ASSERT_EQ(vertical->Position(), 150);
  struct TVerticalCase
  {
    int mode;
    double amount;
    qint64 position;
  };
  // Each step starts where the last one ended: 150 + 3 = 153, then 4 positions per unit give 161,
  // then half a page of 100 back gives 111. Unlike horizontal scrolling, an unknown mode does not
  // act as normal. The last two steps stop at 0 and at 400 - 100 = 300.
  const TVerticalCase steps[] = {
      {0, 3, 153}, {1, 2, 161},      {2, -0.5, 111}, {5, 1, 111}, // unknown mode: nothing
      {2, -10, 0}, {0, 9.2e18, 300},                              // kept inside the bar
  };
  for (const TVerticalCase& s : steps) {
    control.StepVerticalScroll(s.mode, s.amount);
    EXPECT_EQ(vertical->Position(), s.position) << s.mode << " " << s.amount;
  }
  EXPECT_NE(h.Scene().VerticalOffsetPixels(), 0); // the waveform moved with the bar
  vertical->SetMetrics(250, 400, 100, 1);
  control.StepVerticalScroll(0, 9.2233720368547748e18); // the sum overflows: the end of the bar
  EXPECT_EQ(vertical->Position(), vertical->MaximumPosition());
}
