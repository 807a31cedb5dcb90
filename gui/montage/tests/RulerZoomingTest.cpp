/*
 * Checks that dragging up or down from the time ruler zooms the montage view, first through the
 * bare formula and then with mouse events sent to a real track area. In the event tests a press
 * makes the area receive an action chance event, which TRulerPresses answers with a new
 * TMontageZoomingAction, and DragTo then feeds that action its moves. Both TRulerPresses and the
 * TMouseObserver have to exist before the press. The fixture's zoom of 256 samples a pixel is the
 * base of the expected values.
 */
#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/TMontageZoomingAction.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/tests/MontageFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// A press on the track area's ruler starts the zooming action, as the
// track area's own press handling does.
class TRulerPresses : public QObject
{
public:
  explicit TRulerPresses(TTrackArea& area) : m_area(area) { area.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    // Returning false passes other events on to the area. Returning true below ends the chance
    // event here, so the area's own handler never sees it, even for a button that gets no action.
    if (event->type() != TMouseActionChanceEvent::EventType())
      return false;
    auto* chance = static_cast<TMouseActionChanceEvent*>(event);
    if (chance->Button() == 1)
      chance->SetAction(new TMontageZoomingAction(&m_area, chance->Point()));
    chance->accept();
    return true;
  }

private:
  TTrackArea& m_area;
};

void DragTo(QWidget* widget, QPoint point, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
  // A move reports no button of its own, only the left one as held. The event is built by hand
  // because QTest::mouseMove takes no modifier keys.
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, keys);
  QApplication::sendEvent(widget, &move);
}

struct RulerZooming : ::testing::Test
{
  RulerZooming()
  {
    f.AddTracks(2);
    f.AddClip(f.AddWave(44100 * 60), 0, 44100 * 60, 0);
    view = ShowView(f.montage);
    area = view->GetTrackArea();
    area->SetZoom(44100 * 20, 500, 256);
  }
  int RulerY() const { return area->MarkerBandHeight() + area->RulerHeight() / 2; }
  int RowsTop() const { return area->GetLayout()->top; }

  TMontageFixture f;
  std::unique_ptr<TMontageView> view;
  TTrackArea* area = nullptr;
};

} // namespace

TEST(RulerZoomingFormula, TheFactorDoublesEveryTwentyPixelsAboveTheRulerAndHalvesBelowIt)
{
  // Distance counts from the first pixel outside the ruler, at 19 above and 61 below, where the
  // factor is still 1. So y = -1 is 20 pixels up and doubles, while y = 101 is 40 pixels down and
  // gives a quarter.
  const int band = 20, top = 60;
  const struct
  {
    int y;
    double factor;
  } cases[] = {{band - 21, 2}, {band - 1, 1},   {band, 1},        {40, 1},       {top, 1},
               {top + 1, 1},   {top + 21, 0.5}, {top + 41, 0.25}, {band - 41, 4}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TMontageZoomingAction::ZoomForY(100, c.y, band, top), 100 * c.factor) << c.y;
}

TEST_F(RulerZooming, ADragAboveTheRulerZoomsOutAboutThePointerAndOneBelowZoomsIn)
{
  TRulerPresses presses(*area);
  TMouseObserver observer(area);
  const QPoint press(400, RulerY());
  // Read before the press, since the same column stands for another frame once the zoom changes.
  const frame_t under = area->XToFrame(press.x());
  const int steps = view->GetNumUndoableOperations();
  ASSERT_FALSE(TScrollOnPlaySuspension::IsActive());
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, press);
  ASSERT_TRUE(observer.HasAction());
  EXPECT_NEAR(double(f.montage.GetCursor()), double(under), 256) << "the press places the cursor";
  EXPECT_TRUE(TScrollOnPlaySuspension::IsActive()) << "the view does not follow playback meanwhile";
  DragTo(area, QPoint(400, area->MarkerBandHeight() - 21));
  EXPECT_NEAR(area->GetZoom().m_samplesPerPixel, 512, 1);
  EXPECT_NEAR(double(area->XToFrame(400)), double(under), 512) << "the time under the pointer stays";
  // The factor applies to the zoom at the press, not to the current one: 20 counted pixels below
  // give 256 / 2 = 128, although the drag had already reached 512.
  DragTo(area, QPoint(400, RowsTop() + 21));
  EXPECT_NEAR(area->GetZoom().m_samplesPerPixel, 128, 1);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(400, RowsTop() + 21));
  EXPECT_FALSE(observer.HasAction());
  EXPECT_FALSE(TScrollOnPlaySuspension::IsActive());
  EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the pointer shape is given back";
  // The whole gesture is one step of the view's undo.
  EXPECT_EQ(view->GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(view->UndoOperation());
  EXPECT_NEAR(area->GetZoom().m_samplesPerPixel, 256, 1);
}

TEST_F(RulerZooming, WithShiftTheCursorStaysAndKeepsItsColumn)
{
  f.montage.SetCursorPosition(44100 * 21, true);
  // The column is noted at the starting zoom, to be compared after the drag.
  const qint64 column = area->FrameToX(44100 * 21);
  TRulerPresses presses(*area);
  TMouseObserver observer(area);
  QTest::mousePress(area, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, RulerY()));
  f.montage.SetCursorPosition(44100 * 21, true); // the press itself places it
  // The pointer also moves 200 pixels sideways, which must not shift the cursor's column.
  // Vertically it is 40 counted pixels below the ruler, so 256 / 4 = 64.
  DragTo(area, QPoint(300, RowsTop() + 41), Qt::ShiftModifier);
  EXPECT_NEAR(area->GetZoom().m_samplesPerPixel, 64, 1);
  EXPECT_EQ(f.montage.GetCursor(), 44100 * 21) << "Shift: the cursor does not follow";
  EXPECT_NEAR(double(area->FrameToX(44100 * 21)), double(column), 1);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, RowsTop() + 41));
}
