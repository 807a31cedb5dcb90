#include "gui/appkit/QtThumbWheel.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/LevelMath.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void DragTo(QWidget* widget, QPoint point)
{
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A montage of a minute on four tracks in a view 1000 pixels wide.
struct TWheels : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TWheels()
  {
    AddTracks(4);
    AddClip(AddWave(kRate * 60), 0, kRate * 60, 0);
    view = ShowView(montage);
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  QtThumbWheel& Horizontal() { return *view->HorizontalZoomWheel(); }
  QtThumbWheel& Vertical() { return *view->VerticalZoomWheel(); }
  double Zoom() { return Area().GetZoom().m_samplesPerPixel; }
  // The wheel's largest zoom: the scrollable extent across the width.
  double Widest() { return std::max(1.0, double(montage.GetScrollExtent()) / Area().width()); }
  // The track area's own rounding: whole samples a pixel, or whole pixels a
  // sample.
  static double AsShown(double samplesPerPixel)
  {
    return samplesPerPixel >= 1 ? std::round(samplesPerPixel) : 1 / std::round(1 / samplesPerPixel);
  }
};

} // namespace

TEST(MontageZoomWheels, TheHorizontalWheelRunsFromTheWholeExtentToThirtyTwoPixelsASample)
{
  TWheels w;
  const double widest = w.Widest();
  const int count = 1 + int(std::ceil(std::log2(widest * 32) * 30 - 1e-9));
  ASSERT_EQ(w.Horizontal().minimum(), 0);
  ASSERT_EQ(w.Horizontal().maximum(), count - 1);
  EXPECT_EQ(w.Horizontal().pageStep(), 3 * WaveViewPreferences().horzZoomFactor);
  // Position p shows (1/32) x 2^((count - 1 - p) / 30): the ends exactly,
  // and the middle and a quarter by the formula.
  const struct
  {
    int position;
    double zoom;
  } cases[] = {{count - 1, 1.0 / 32},
               {(count - 1) / 2, std::exp2(double(count - 1 - (count - 1) / 2) / 30) / 32},
               {(count - 1) / 4, std::exp2(double(count - 1 - (count - 1) / 4) / 30) / 32},
               {count - 1 - 150, std::exp2(5.0) / 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_DOUBLE_EQ(w.view->HorizontalZoomMap().IndexToValue(c.position, true), c.zoom);
    w.Horizontal().setValue(c.position);
    EXPECT_DOUBLE_EQ(w.Zoom(), w.AsShown(c.zoom));
  }
  // The first position shows the whole extent (the last one for the
  // zoom's whole samples).
  w.Horizontal().setValue(0);
  EXPECT_DOUBLE_EQ(w.Zoom(), w.AsShown(widest));
  EXPECT_EQ(w.Horizontal().value(), 0);
}

TEST(MontageZoomWheels, DraggingTheWheelZoomsAboutTheCursorAndADoubleClickShowsTheWholeExtent)
{
  TWheels w;
  w.Area().SetZoom(0, 0, 441);
  w.montage.SetCursorPosition(TWheels::kRate, false);
  const qint64 column = w.Area().FrameToX(TWheels::kRate);
  const int steps = w.view->GetNumUndoableOperations();
  QtThumbWheel& wheel = w.Horizontal();
  wheel.resize(72, 20);
  const int before = wheel.value();
  // Sixty pixels to the right: two doublings in.
  QTest::mousePress(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  DragTo(&wheel, QPoint(35, 10));
  DragTo(&wheel, QPoint(65, 10));
  QTest::mouseRelease(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(65, 10));
  EXPECT_NEAR(w.Zoom(), 441.0 / 4, 1);
  EXPECT_NEAR(wheel.value(), before + 60, 1);
  EXPECT_NEAR(double(w.Area().FrameToX(TWheels::kRate)), double(column), 1) << "the cursor keeps its column";
  EXPECT_GT(w.view->GetNumUndoableOperations(), steps);
  QTest::mouseDClick(&wheel, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(w.Zoom(), w.AsShown(w.Widest()));
  EXPECT_EQ(wheel.value(), 0);
}

TEST(MontageZoomWheels, AStepInOrOutAlwaysReachesTheNextWholeZoom)
{
  TWheels w;
  const struct
  {
    double from;
    bool in;
    double to;
  } cases[] = {
      // The wheel's positions: 100 sits at 2^(349/30) / 32, a page in at
      // 2^(343/30) / 32 = 86.4, whole samples.
      {100, true, 86},
      {100, false, 115},
      // 2^(144/30) / 32 = 0.87 is 1/1.15: the next whole pixels a sample.
      {1, true, 0.5},
      {2, true, 1},
      {1.0 / 4, false, 1.0 / 3},
      // At the deepest zoom the wheel has nothing further in.
      {1.0 / 32, true, 1.0 / 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.in ? " in" : " out"));
    w.Area().SetZoom(0, 0, c.from);
    w.view->StepHorizontalZoomWheel(c.in);
    EXPECT_DOUBLE_EQ(w.Zoom(), c.to);
    EXPECT_EQ(w.Horizontal().DirectionHint(), 0) << "the hint lasts one step";
  }
}

TEST(MontageZoomWheels, TheVerticalWheelRunsFromOneToTwoToTheTwentiethAndTheCommandsTurnIt)
{
  TWheels w;
  QtThumbWheel& wheel = w.Vertical();
  ASSERT_EQ(wheel.maximum(), 100); // 20 doublings, 5 positions each
  EXPECT_EQ(wheel.pageStep(), 10);
  const struct
  {
    int position;
    float factor;
  } cases[] = {{0, 1}, {100, 1048576}, {50, 1024}, {5, 2}, {7, float(std::exp2(7.0 / 5))}};
  for (const auto& c : cases) {
    wheel.setValue(c.position);
    EXPECT_FLOAT_EQ(w.view->GetVerticalZoom(), c.factor) << c.position;
  }
  // A double click goes back to 1.
  QTest::mouseDClick(&wheel, Qt::LeftButton);
  EXPECT_EQ(wheel.value(), 0);
  EXPECT_FLOAT_EQ(w.view->GetVerticalZoom(), 1);
  // Setting the factor moves the wheel to its nearest position.
  w.view->SetVerticalZoom(3.0f);
  EXPECT_EQ(wheel.value(), int(std::lround(std::log2(3.0) * 5)));
  EXPECT_FLOAT_EQ(w.view->GetVerticalZoom(), 3.0f);
}

TEST(MontageZoomWheels, RemoteControllersZoomAndScrollWithinTheirLimits)
{
  TWheels w;
  // Far out stops at the whole extent across the width, far in at 1/32.
  w.view->RemoteZoomTimeLine(2, -100);
  EXPECT_DOUBLE_EQ(w.Zoom(), std::ceil(double(w.montage.GetScrollExtent()) / w.Area().width()));
  w.view->RemoteZoomTimeLine(2, 100);
  EXPECT_DOUBLE_EQ(w.Zoom(), 1.0 / 32);
  // The level zoom stays between 1 and 2^20.
  w.view->RemoteZoomLevel(2, 100);
  EXPECT_FLOAT_EQ(w.view->GetVerticalZoom(), 1048576);
  EXPECT_EQ(w.Vertical().value(), 100);
  w.view->RemoteZoomLevel(2, -100);
  EXPECT_FLOAT_EQ(w.view->GetVerticalZoom(), 1);
  // Scrolling stops at the start and at the last page.
  w.Area().SetZoom(0, 0, 441);
  w.view->RemoteScrollTime(2, -3);
  EXPECT_EQ(w.Area().FirstVisibleFrame(), 0);
  w.view->RemoteScrollTime(2, 1000);
  const qint64 scope = w.Area().GetZoom().SampleToPixel(w.montage.GetScrollExtent());
  EXPECT_EQ(w.Area().GetZoom().SampleToPixel(w.Area().FirstVisibleFrame()), scope - w.Area().width());
  // Mode 1 moves two single steps (a twentieth of the width each) a unit.
  w.Area().ScrollTo(0);
  w.view->RemoteScrollTime(1, 1);
  EXPECT_EQ(w.Area().FirstVisibleFrame(), 441 * 2 * (w.Area().width() / 20));
}

TEST(MontageZoomWheels, TheTrackButtonsAreEnabledAsTheVisibleAndFocusedTracksAllow)
{
  TMontageFixture f;
  f.AddTracks(1);
  auto view = ShowView(f.montage);
  const auto enabled = [&](const char* name) {
    return view->findChild<QToolButton*>(QLatin1String(name))->isEnabled();
  };
  const char* const buttons[] = {"m_zoomTrackOut",  "m_zoomTrackIn",     "m_viewTrackUp",
                                 "m_viewTrackDown", "m_viewTrackUpDown", "m_viewTrackOnly"};
  for (const char* name : buttons)
    EXPECT_FALSE(enabled(name)) << name << " with one track";
  f.AddTracks(4);
  const struct
  {
    int first, count, focused;
    bool more, fewer, up, down, upDown, only;
  } cases[] = {
      {0, 4, 0, false, true, true, true, true, true},
      {0, 2, 1, true, true, false, true, true, true},
      {1, 2, 1, true, true, true, false, true, true},
      {0, 3, 1, true, true, true, true, false, true},
      // One unfolded track shown: none fewer.
      {2, 1, 2, true, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.count << " focused " << c.focused);
    f.montage.SetFocusedTrack(c.focused);
    view->GetTrackLayout().SetVisibleTracks(c.first, c.count, -1);
    view->_GuiOnVertScrolling(c.first);
    view->GetTrackArea()->SetNeedsLayout();
    Settle();
    view->_UpdatedSelectionRange(); // sets the scroll bars and the buttons
    EXPECT_EQ(enabled("m_zoomTrackOut"), c.more);
    EXPECT_EQ(enabled("m_zoomTrackIn"), c.fewer);
    EXPECT_EQ(enabled("m_viewTrackUp"), c.up);
    EXPECT_EQ(enabled("m_viewTrackDown"), c.down);
    EXPECT_EQ(enabled("m_viewTrackUpDown"), c.upDown);
    EXPECT_EQ(enabled("m_viewTrackOnly"), c.only);
  }
  // The buttons show the tracks they name.
  f.montage.SetFocusedTrack(2);
  view->findChild<QToolButton*>(QStringLiteral("m_viewTrackUpDown"))->click();
  EXPECT_EQ(view->GetTrackLayout().first, 1);
  EXPECT_EQ(view->GetTrackLayout().count, 3);
  view->findChild<QToolButton*>(QStringLiteral("m_viewTrackOnly"))->click();
  EXPECT_EQ(view->GetTrackLayout().first, 2);
  EXPECT_EQ(view->GetTrackLayout().count, 1);
  view->findChild<QToolButton*>(QStringLiteral("m_viewTrackDown"))->click();
  EXPECT_EQ(view->GetTrackLayout().first, 2);
  EXPECT_EQ(view->GetTrackLayout().count, 2);
}

TEST(MontageZoomWheels, TheMouseWheelOverTheTrackAreaTurnsWhatItsKeysName)
{
  TWheels w;
  w.Area().SetZoom(0, 0, 441);
  w.view->GetTrackLayout().SetVisibleTracks(0, 3, -1);
  w.Area().SetNeedsLayout();
  Settle();
  const QPointF pointer(300, w.Area().height() / 2);
  const auto turn = [&](int delta, Qt::KeyboardModifiers keys) {
    QWheelEvent wheel(pointer, QPointF(w.Area().mapToGlobal(pointer.toPoint())), QPoint(), QPoint(0, delta),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w.Area(), &wheel);
  };
  // Control: a page of the zoom wheel a notch, about the pointer.
  const frame_t under = w.Area().XToFrame(300);
  const int position = w.Horizontal().value();
  turn(120, Qt::ControlModifier);
  EXPECT_LT(w.Zoom(), 441);
  EXPECT_GE(w.Zoom(), std::floor(441 * std::exp2(-0.2)) - 1);
  EXPECT_NEAR(double(w.Area().XToFrame(300)), double(under), w.Zoom());
  EXPECT_GE(w.Horizontal().value(), position + 6);
  // Shift: a position of the level wheel a notch, both ways.
  turn(240, Qt::ShiftModifier);
  EXPECT_EQ(w.Vertical().value(), 2);
  turn(-120, Qt::ShiftModifier);
  EXPECT_EQ(w.Vertical().value(), 1);
  // Alt and Shift: fewer tracks away from the user, more towards.
  turn(120, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.view->GetTrackLayout().count, 2);
  turn(-120, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.view->GetTrackLayout().count, 3);
  // Alt alone scrolls the tracks, no keys the time.
  turn(-120, Qt::AltModifier);
  EXPECT_EQ(w.view->GetTrackLayout().first, 1);
  const frame_t first = w.Area().FirstVisibleFrame();
  turn(-120, Qt::NoModifier);
  EXPECT_GT(w.Area().FirstVisibleFrame(), first);
  turn(120, Qt::NoModifier);
  EXPECT_EQ(w.Area().FirstVisibleFrame(), first);
}
