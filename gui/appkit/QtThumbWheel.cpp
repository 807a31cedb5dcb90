/*
 * Draws an abstract slider as a shaded, ribbed wheel and turns left-button drags into value
 * changes. A press stores the pointer's coordinate and the value, and moves work from that pair
 * until the release ends the drag. Painting reads the value back to place the ribs, so the wheel
 * appears to turn whatever changed it. AlongAxis hides the orientation from the drag code.
 */
#include "gui/appkit/QtThumbWheel.h"

#include "gui/appkit/PaintingHelpers.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Ribs drawn across the visible half turn, moving with the value.
constexpr int kRibs = 12;

} // namespace

QtThumbWheel::QtThumbWheel(QWidget* parent) : QtThumbWheel(Qt::Horizontal, parent) {}

QtThumbWheel::QtThumbWheel(Qt::Orientation orientation, QWidget* parent) : QAbstractSlider(parent)
{
  setOrientation(orientation);
  setFocusPolicy(Qt::NoFocus);
}

// The previous hint is put back rather than zeroed, so a trigger nested in a receiver of this one
// leaves the outer hint intact. Receivers must read the hint while triggerAction runs; a queued
// connection would see the restored one.
void QtThumbWheel::TriggerWithHint(SliderAction action, int hint)
{
  const int previous = m_directionHint;
  m_directionHint = hint;
  triggerAction(action);
  m_directionHint = previous;
}

QSize QtThumbWheel::sizeHint() const
{
  return orientation() == Qt::Horizontal ? QSize(72, 18) : QSize(18, 72);
}

QSize QtThumbWheel::minimumSizeHint() const
{
  return orientation() == Qt::Horizontal ? QSize(24, 12) : QSize(12, 24);
}

// Widget y grows downwards, so the vertical coordinate is negated: dragging up raises the value as
// dragging right does.
int QtThumbWheel::AlongAxis(const QPoint& p) const
{
  return orientation() == Qt::Horizontal ? p.x() : -p.y();
}

void QtThumbWheel::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect r = rect().adjusted(1, 1, -1, -1);
  const bool horizontal = orientation() == Qt::Horizontal;
  const QColor base = palette().color(isEnabled() ? QPalette::Button : QPalette::Window);
  QLinearGradient shade(r.topLeft(), horizontal ? r.topRight() : r.bottomLeft());
  shade.setColorAt(0, base.darker(160));
  shade.setColorAt(0.5, base.lighter(120));
  shade.setColorAt(1, base.darker(160));
  painter.fillRect(r, shade);
  const QColor frame = palette().color(QPalette::Mid);
  painter.setPen(frame);
  if (frame.alpha() == 255 && r.width() >= 2 && r.height() >= 2) {
    // The frame's pixels as lines filled, each once: the raster engine
    // strokes a rectangle's sides pixel by pixel. Where the colour lets
    // the ground show, the corners would take it twice.
    DrawHorizontalLine(painter, r.left(), r.right(), r.top());
    DrawHorizontalLine(painter, r.left(), r.right(), r.bottom());
    if (r.height() > 2) {
      const QLine sides[] = {QLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1),
                             QLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1)};
      DrawLines(painter, sides, 2);
    }
  } else {
    // A one-pixel pen makes drawRect cover one pixel more to the right and below, hence the
    // smaller rectangle.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }

  // The ribs lie on a cylinder: project their angles onto the axis.
  const int length = horizontal ? r.width() : r.height();
  // One value step moves the ribs by half their spacing: value 1 gives pi/24, value 2 wraps to 0.
  // A negative value gives a negative phase, so the loop runs to kRibs inclusive and fills the far
  // end; angles outside the visible half turn are skipped.
  const double phase = std::fmod(double(value()) * M_PI / (2 * kRibs), M_PI / kRibs);
  painter.setPen(palette().color(QPalette::Dark));
  for (int i = 0; i <= kRibs; ++i) {
    const double angle = phase + i * M_PI / kRibs;
    if (angle <= 0 || angle >= M_PI)
      continue;
    // Ribs crowd towards the ends: at length 70 and phase 0 the first three lie at 1, 4 and 10.
    const int at = int((1 - std::cos(angle)) * 0.5 * length);
    if (horizontal) {
      const QLine rib(r.left() + at, r.top() + 2, r.left() + at, r.bottom() - 2);
      DrawLines(painter, &rib, 1);
    } else {
      DrawHorizontalLine(painter, r.left() + 2, r.right() - 2, r.bottom() - at);
    }
  }
}

void QtThumbWheel::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QAbstractSlider::mousePressEvent(event);
    return;
  }
  m_dragging = true;
  m_pressCoordinate = AlongAxis(event->pos());
  m_pressValue = value();
  setSliderDown(true);
  event->accept();
}

void QtThumbWheel::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_dragging)
    return;
  const int delta = AlongAxis(event->pos()) - m_pressCoordinate;
  // Counting from the press, not the last move, keeps overshoot past the range from shifting the
  // wheel: pressed at 50 with value 10, a pointer at 57 gives 17, or 3 with inverted controls.
  setValue(invertedControls() ? m_pressValue - delta : m_pressValue + delta);
  event->accept();
}

void QtThumbWheel::mouseReleaseEvent(QMouseEvent* event)
{
  if (!m_dragging)
    return;
  m_dragging = false;
  setSliderDown(false);
  event->accept();
}

// Qt sends this in place of the second press, so no drag starts and the release that follows is
// ignored.
void QtThumbWheel::mouseDoubleClickEvent(QMouseEvent* event)
{
  emit SignalDoubleClick();
  event->accept();
}
