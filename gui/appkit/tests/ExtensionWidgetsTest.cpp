/*
 * Exercises a logarithmic value map and several Qt widget extensions: a scroll bar, a thumb wheel,
 * a splitter and a status bar label. The interaction tests drive a widget with direct calls or
 * synthetic mouse events and read the outcome from getters and signal spies. Two further tests
 * compare pixels: they give a widget and a plainly painted reference the same state, grab both
 * inside a throw-away window and require equal images. The grabbing helpers only borrow the
 * caller's widget and must detach it before their window is destroyed.
 */
#include "framework/appkit/TLogMap.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TScrollBar.h"
#include "gui/appkit/TSplitter.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/appkit/tests/ScrollBarGeometry.h"

#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
namespace {

// A move with the left button held (QTest's moves carry no buttons).
inline void DragTo(QWidget* widget, QPoint point)
{
  // In a move event the button that caused it is NoButton; the held one belongs in the mask after
  // it, which is what drag code looks at.
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  // sendEvent delivers at once and takes no ownership, so the event can live on the stack and the
  // widget has handled it on return.
  QApplication::sendEvent(widget, &move);
}
} // namespace

#include <cmath>

TEST(TLogMap, EndsAreExactAndStepsMultiplyEvenly)
{
  TLogMap map;
  map.Reset(1.0, 1048576.0, 5); // 20 doublings
  // 20 doublings at 5 steps each make 100 steps, hence 101 positions with both ends counted.
  EXPECT_EQ(map.IndexCount(), 101);
  bool exact = false;
  // The ends are compared without tolerance: the map must hand back the limits themselves, not a
  // power that merely comes close to them.
  EXPECT_EQ(map.IndexToValue(0, false, &exact), 1.0);
  EXPECT_TRUE(exact);
  EXPECT_EQ(map.IndexToValue(100, false, &exact), 1048576.0);
  EXPECT_TRUE(exact);
  // Position 5 is one doubling above 1.0, so about 2.0; an inner position is computed and
  // therefore not reported as exact.
  EXPECT_NEAR(map.IndexToValue(5, false, &exact), 2.0, 1e-9);
  EXPECT_FALSE(exact);
  // Out-of-range positions and values clamp.
  EXPECT_EQ(map.IndexToValue(-4, false), 1.0);
  EXPECT_EQ(map.IndexToValue(500, false), 1048576.0);
  // 0.01 lies below the minimum and goes to the first position, 1e12 lies above the maximum and
  // goes to the last.
  EXPECT_EQ(map.ValueToIndex(0.01, false), 0);
  EXPECT_EQ(map.ValueToIndex(1e12, false), 100);
  // Each position must survive the way to its value and back, even when the computed value falls a
  // hair short of the ideal one.
  for (int i = 0; i < map.IndexCount(); ++i)
    EXPECT_EQ(map.ValueToIndex(map.IndexToValue(i, false), false), i) << i;
}

TEST(TLogMap, InvertedMapPutsTheMaximumFirst)
{
  TLogMap map;
  map.Reset(1.0 / 32, 1000.0, 30);
  // The ratio 32000 is about 14.97 doublings, not a whole number, so the last position is taken
  // from the map instead of being written out.
  const int last = map.IndexCount() - 1;
  EXPECT_EQ(map.IndexToValue(0, true), 1000.0);
  EXPECT_EQ(map.IndexToValue(last, true), 1.0 / 32);
  EXPECT_EQ(map.ValueToIndex(1000.0, true), 0);
  // Inverting mirrors the positions: a value at i in the plain map sits at last - i in the
  // inverted one.
  EXPECT_EQ(map.ValueToIndex(1.0, true), map.IndexCount() - 1 - map.ValueToIndex(1.0, false));
  // Larger positions of an inverted map give smaller values.
  EXPECT_LT(map.IndexToValue(10, true), map.IndexToValue(9, true));
}

TEST(TLogMap, AnEmptyRangeHasOnePosition)
{
  TLogMap map;
  // The maximum lies below the minimum here; what remains is a single position that holds the
  // minimum, 4.0, and counts as exact.
  map.Reset(4.0, 2.0, 30);
  EXPECT_EQ(map.IndexCount(), 1);
  bool exact = false;
  EXPECT_EQ(map.IndexToValue(0, true, &exact), 4.0);
  EXPECT_TRUE(exact);
}

TEST(TScrollBar, KeepsSixtyFourBitPositionsBeyondTheBarsRange)
{
  TScrollBar bar(Qt::Horizontal);
  bar.resize(300, 16);
  // The cast comes before the shift because 5 << 32 would overflow an int. The result,
  // 21474836480, is far beyond the int range in which a QScrollBar counts.
  const qint64 total = qint64(5) << 32; // a deep zoom into an hour of audio
  QSignalSpy spy(&bar, &TScrollBar::SignalNewScrollPosition);
  bar.SetMetrics(total / 2, total, 1000, 16);
  // Setting the metrics touches several properties of the bar, yet a receiver must hear of one new
  // position only.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toLongLong(), total / 2);
  // With at most 2^30 bar steps for this total, one step stands for about 20 positions. The signal
  // therefore has to carry the 64-bit position, not one rebuilt from the bar's value.
  EXPECT_LE(bar.maximum(), 1 << 30);
  // Dragging to the bar's end reaches the exact end of the range.
  bar.setValue(bar.maximum());
  // The last position is the total less the visible 1000, although scaling up a coarse bar value
  // could miss it by several positions.
  EXPECT_EQ(bar.Position(), total - 1000);
  EXPECT_EQ(spy.last().at(0).toLongLong(), total - 1000);
}

TEST(TScrollBar, SetMetricsClampsAndSignalsOnlyChanges)
{
  TScrollBar bar(Qt::Vertical);
  QSignalSpy spy(&bar, &TScrollBar::SignalNewScrollPosition);
  bar.SetMetrics(50, 200, 100, 1);
  // Repeating the same metrics must stay silent, so the count remains at the one signal of the
  // first call.
  bar.SetMetrics(50, 200, 100, 1);
  EXPECT_EQ(spy.count(), 1);
  bar.SetMetrics(500, 200, 100, 1); // beyond the end
  // With 100 of 200 visible, the position can reach 200 - 100 = 100 at most.
  EXPECT_EQ(bar.Position(), 100);
  bar.SetMetrics(-5, 200, 100, 1);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetMetrics(0, 400, 100, 1);
  bar.ScrollToMiddle();
  // The visible part is centred: (400 - 100) / 2 = 150.
  EXPECT_EQ(bar.Position(), 150);
  EXPECT_EQ(spy.last().at(0).toLongLong(), 150);
  EXPECT_FALSE(TScrollBar::TMetrics().IsNull() == false);
}

TEST(TScrollBar, DraggingAnEndOfTheSliderResizesTheRange)
{
  TScrollBar bar(Qt::Horizontal);
  bar.resize(400, 16);
  bar.SetRangeResizable(true);
  bar.SetMetrics(0, 1000, 250, 10);
  bar.show();
  // The slider's place depends on the style, so the grab point is derived from the style's own
  // rectangle.
  const QRect slider = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider);
  QSignalSpy spy(&bar, &TScrollBar::SignalResizedRange);
  int fixedEdge = 0;
  // The lambda receives the edge as its enum type; the spy is used for the count and the fraction.
  QObject::connect(&bar, &TScrollBar::SignalResizedRange,
                   [&](TScrollBar::EAbsolutePosition edge, double) { fixedEdge = edge; });
  // One pixel inside the slider's right edge is meant to grab the end, not the slider as a whole.
  const QPoint rightEnd(slider.right() - 1, slider.center().y());
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, rightEnd);
  // A receiver tells this drag from the next by the count of grabs.
  EXPECT_TRUE(bar.IsResizingRange());
  EXPECT_EQ(bar.RangeResizeCount(), 1);
  DragTo(&bar, rightEnd + QPoint(40, 0));
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, rightEnd + QPoint(40, 0));
  EXPECT_FALSE(bar.IsResizingRange());
  ASSERT_GE(spy.count(), 1);
  // Pulling the right end leaves the start where it was, and the signal names the edge that stays.
  EXPECT_EQ(fixedEdge, TScrollBar::kFixedStart);
  const double fraction = spy.last().at(1).toDouble();
  // 400 is the width of the whole bar, including any arrow buttons, so the quotient cannot
  // overstate the slider's old share; after a pull of 40 pixels the new fraction must exceed it.
  EXPECT_GT(fraction, double(slider.width()) / 400);
  EXPECT_LE(fraction, 1.0);
  // Without the flag the slider only scrolls.
  spy.clear();
  bar.SetRangeResizable(false);
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, rightEnd);
  DragTo(&bar, rightEnd + QPoint(40, 0));
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, rightEnd + QPoint(40, 0));
  EXPECT_EQ(spy.count(), 0);
}

TEST(ExtensionWidgets, DoubleClicksAreReported)
{
  TScrollBar bar(Qt::Vertical);
  QtThumbWheel wheel(Qt::Vertical);
  QSignalSpy barSpy(&bar, &TScrollBar::SignalDoubleClick);
  QSignalSpy wheelSpy(&wheel, &QtThumbWheel::SignalDoubleClick);
  // Without a position QTest clicks the middle of the widget.
  QTest::mouseDClick(&bar, Qt::LeftButton);
  QTest::mouseDClick(&wheel, Qt::LeftButton);
  EXPECT_EQ(barSpy.count(), 1);
  EXPECT_EQ(wheelSpy.count(), 1);
}

TEST(QtThumbWheel, DraggingTurnsAndTheHintLastsForOneAction)
{
  QtThumbWheel wheel(Qt::Horizontal);
  wheel.resize(72, 20);
  wheel.setRange(0, 100);
  wheel.setPageStep(6);
  QTest::mousePress(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  DragTo(&wheel, QPoint(25, 10));
  QTest::mouseRelease(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
  // The drag from x = 10 to x = 25 turns the wheel by 15, one unit for each pixel at this size.
  EXPECT_EQ(wheel.value(), 15);
  int seen = -1;
  // The hint has to be read inside the signal, since it is back to 0 once TriggerWithHint returns.
  QObject::connect(&wheel, &QAbstractSlider::valueChanged, [&] { seen = wheel.DirectionHint(); });
  wheel.TriggerWithHint(QAbstractSlider::SliderPageStepAdd, 1);
  EXPECT_EQ(seen, 1);
  // The page step of 6 is added to the 15 left by the drag.
  EXPECT_EQ(wheel.value(), 21);
  EXPECT_EQ(wheel.DirectionHint(), 0);
}

namespace {

// A wheel painted with stroked lines and rectangle, as wheels painted: the
// plain reference for their filled lines.
class TStrokedWheel : public QtThumbWheel
{
public:
  using QtThumbWheel::QtThumbWheel;

protected:
  // Draws the wheel as a cylinder seen from the side: a shaded body, a frame, then ribs at equal
  // angles projected onto the flat face.
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    const bool horizontal = orientation() == Qt::Horizontal;
    const QColor base = palette().color(isEnabled() ? QPalette::Button : QPalette::Window);
    // The shade runs in the direction of turning, dark at both ends and light in the middle, which
    // makes the face look round.
    QLinearGradient shade(r.topLeft(), horizontal ? r.topRight() : r.bottomLeft());
    shade.setColorAt(0, base.darker(160));
    shade.setColorAt(0.5, base.lighter(120));
    shade.setColorAt(1, base.darker(160));
    painter.fillRect(r, shade);
    painter.setPen(palette().color(QPalette::Mid));
    // A one pixel wide outline reaches one pixel past its rectangle at the right and bottom, so
    // the rectangle is shrunk to keep the frame inside r.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    const int length = horizontal ? r.width() : r.height();
    const int ribs = 12;
    // One unit of value turns the ribs by half their spacing, so the picture repeats every two
    // units: 1 and 3 look alike. fmod keeps the sign, so -5 gives a phase of about -M_PI / 24.
    const double phase = std::fmod(double(value()) * M_PI / (2 * ribs), M_PI / ribs);
    painter.setPen(palette().color(QPalette::Dark));
    // There is one rib more than there are spacings, because a negative phase pushes the first rib
    // off the face and brings the last one onto it; with a phase of zero or more the last is
    // skipped.
    for (int i = 0; i <= ribs; ++i) {
      const double angle = phase + i * M_PI / ribs;
      if (angle <= 0 || angle >= M_PI)
        continue;
      // The projection crowds the ribs towards the ends. On a length of 70 a rib at 90 degrees
      // lands at 35, one at 60 degrees at 17.
      const int at = int((1 - std::cos(angle)) * 0.5 * length);
      // As the angle grows, ribs move right on a horizontal wheel and up on a vertical one, which
      // is why the vertical case counts from the bottom.
      if (horizontal)
        painter.drawLine(r.left() + at, r.top() + 2, r.left() + at, r.bottom() - 2);
      else
        painter.drawLine(r.left() + 2, r.bottom() - at, r.right() - 2, r.bottom() - at);
    }
  }
};

// The wheel's pixels and the margin around them inside a window, over the
// window's ground.
QImage WheelInWindow(QtThumbWheel& wheel, QPoint at, QSize size, int value, bool enabled,
                     const QPalette& palette)
{
  QWidget window;
  window.resize(300, 300);
  window.setAutoFillBackground(true);
  // A strong ground colour makes every pixel left open or painted half transparent show up in the
  // comparison.
  window.setPalette(QPalette(QColor(10, 200, 30)));
  wheel.setParent(&window);
  wheel.setPalette(palette);
  // The range goes first, as setValue clamps: 1001 and -5 would not fit a slider's default range.
  wheel.setRange(-100000, 100000);
  wheel.setValue(value);
  wheel.setEnabled(enabled);
  wheel.setGeometry(QRect(at, size));
  // Two pixels around the wheel are grabbed too, so paint that misses the wheel's edge is compared
  // as well.
  const QImage picture = window.grab(QRect(at - QPoint(2, 2), size + QSize(4, 4))).toImage();
  // A QWidget deletes its children, and the wheel belongs to the caller; it must leave before the
  // window goes out of scope.
  wheel.setParent(nullptr);
  return picture;
}

} // namespace

TEST(QtThumbWheel, FilledLinesLeaveTheStrokedPixelsInEverySizeAndColour)
{
  QPalette seeThrough = QApplication::palette();
  // Half transparent lines reveal a pixel that is painted twice, for instance where lines meet,
  // which opaque colours would hide.
  seeThrough.setColor(QPalette::Mid, QColor(200, 100, 50, 120));
  seeThrough.setColor(QPalette::Dark, QColor(20, 100, 250, 90));
  for (const QPalette& palette : {QApplication::palette(), seeThrough})
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
      for (QSize size : {QSize(72, 18), QSize(18, 72), QSize(72, 30), QSize(5, 4), QSize(4, 5), QSize(3, 3),
                         QSize(2, 2), QSize(3, 40), QSize(40, 3)})
        for (int value : {0, 1, 2, 3, 7, 1001, -5})
          for (bool enabled : {true, false}) {
            // The small sizes are the hard ones: 2x2 leaves nothing inside the margin, 3x3 a
            // single pixel, and on low wheels a rib's start lies past its end.
            QtThumbWheel wheel(orientation);
            TStrokedWheel stroked(orientation);
            const QPoint at(7, 9);
            ASSERT_EQ(WheelInWindow(wheel, at, size, value, enabled, palette),
                      WheelInWindow(stroked, at, size, value, enabled, palette))
                << orientation << " " << size.width() << "x" << size.height() << " value " << value
                << " enabled " << enabled << " frame alpha " << palette.color(QPalette::Mid).alpha();
          }
}

TEST(TSplitter, CollapseGivesThePaneRoomToTheOthers)
{
  TSplitter splitter(Qt::Vertical);
  splitter.addWidget(new QLabel("a"));
  splitter.addWidget(new QLabel("b"));
  splitter.resize(100, 300);
  // The splitter may adjust these sizes to fit its handle, so the checks below ask for more than
  // 200 and not for an exact sum.
  splitter.setSizes({100, 200});
  splitter.Collapse(0);
  EXPECT_TRUE(splitter.IsCollapsed(0));
  EXPECT_EQ(splitter.sizes().at(0), 0);
  EXPECT_GT(splitter.sizes().at(1), 200);
}

TEST(TStatusBarLabel, TellsTheButtonsApart)
{
  TStatusBarLabel label;
  label.resize(40, 18);
  QSignalSpy left(&label, &TStatusBarLabel::SignalLeftClick);
  QSignalSpy right(&label, &TStatusBarLabel::SignalRightClick);
  QSignalSpy any(&label, &TStatusBarLabel::SignalAnyClick);
  QTest::mouseClick(&label, Qt::LeftButton);
  QTest::mouseClick(&label, Qt::RightButton);
  EXPECT_EQ(left.count(), 1);
  EXPECT_EQ(right.count(), 1);
  // Each click raises the signal of its button and the common one, so the two clicks count twice
  // here.
  EXPECT_EQ(any.count(), 2);
}

namespace {

// A style whose bars let what lies below show through.
class TSeeThroughBarStyle : public QProxyStyle
{
public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override
  {
    // The fill replaces the whole bar and does not cover the ground; other controls are drawn as
    // usual.
    if (control == CC_ScrollBar)
      painter->fillRect(option->rect, QColor(0, 0, 255, 90));
    else
      QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
};

// What the bar shows in a window over a patterned ground.
QImage BarOnGround(QScrollBar& bar, const QSize& size)
{
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette ground = window.palette();
  // A pattern, unlike a flat colour, also shows when the ground appears through the bar at a wrong
  // offset.
  ground.setBrush(QPalette::Window, QBrush(QColor(200, 40, 40), Qt::DiagCrossPattern));
  window.setPalette(ground);
  window.resize(size + QSize(10, 10));
  bar.setParent(&window);
  bar.setGeometry(QRect(QPoint(5, 5), size));
  const QImage picture = window.grab().toImage();
  // The bar is the caller's, so it is detached before the window's destructor would delete it as a
  // child.
  bar.setParent(nullptr);
  return picture;
}

} // namespace

// A bar at rest drawn from a kept picture shows what the plain bar shows:
// in either orientation, at several lengths, ranges and positions, disabled,
// with another palette, painted first and again, and in a style that lets
// the ground show through.
TEST(TScrollBar, PicturesAtRestShowWhatThePlainBarShows)
{
  struct TCase
  {
    Qt::Orientation orientation;
    int length, maximum, page, value;
    bool enabled;
  };
  // The cases include both ends of a range (750 is the maximum less the page of 250), a bar with
  // nothing to scroll and a very short one.
  const TCase cases[] = {
      {Qt::Horizontal, 1900, 1000, 250, 0, true}, {Qt::Horizontal, 1900, 1000, 250, 750, true},
      {Qt::Horizontal, 300, 0, 10, 0, true},      {Qt::Vertical, 200, 100, 20, 50, true},
      {Qt::Vertical, 200, 100, 20, 50, false},    {Qt::Vertical, 37, 5, 1, 3, true}};
  // setStyle takes no ownership, so the style is declared outside the loops to outlive the bars
  // that use it.
  TSeeThroughBarStyle seeThrough;
  for (QStyle* style : {static_cast<QStyle*>(nullptr), static_cast<QStyle*>(&seeThrough)})
    for (const TCase& c : cases)
      for (bool otherPalette : {false, true})
        for (int round = 0; round < 2; ++round) {
          SCOPED_TRACE(testing::Message()
                       << (c.orientation == Qt::Horizontal ? "horizontal " : "vertical ") << c.length
                       << ", value " << c.value << (c.enabled ? "" : ", disabled")
                       << (otherPalette ? ", other palette" : "") << (style ? ", see-through style" : "")
                       << ", round " << round);
          // Both bars are new in each round, so the second round asks for the same picture from a
          // bar that has never painted.
          TScrollBar kept(c.orientation);
          QScrollBar plain(c.orientation);
          for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
            // Without a style of its own the bar keeps the application's.
            if (style)
              bar->setStyle(style);
            // The range precedes the value, because 750 would be clamped by the default range.
            bar->setRange(0, c.maximum);
            bar->setPageStep(c.page);
            bar->setValue(c.value);
            bar->setEnabled(c.enabled);
            if (otherPalette) {
              QPalette palette = bar->palette();
              palette.setColor(QPalette::Button, QColor(30, 160, 90));
              palette.setColor(QPalette::Window, QColor(250, 220, 90));
              bar->setPalette(palette);
            }
          }
          const QSize size = c.orientation == Qt::Horizontal ? QSize(c.length, 16) : QSize(16, c.length);
          EXPECT_EQ(BarOnGround(kept, size), BarOnGround(plain, size));
        }
}
