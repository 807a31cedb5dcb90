/*
 * Keeps scroll positions as 64-bit numbers in m_metrics and shows them through a Qt bar that holds
 * only int. Changes made in code go through ApplyToBar, which scales them down with the bar's
 * signals blocked; the user's moves come back through OnBarValue, which scales them up. Both ways
 * emit SignalNewScrollPosition only when the position changed. Dragging a slider end asks for
 * another visible range, and a timer can scroll while the pointer is beyond an area's edge.
 */
#include "gui/appkit/TScrollBar.h"

#include "gui/appkit/KeptScrollBarPictures.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// Qt's bars take int positions; larger ranges are scaled down into this.
constexpr qint64 kBarLimit = qint64(1) << 30;
// Pixels of a slider end that grab the end instead of the slider.
constexpr int kGrip = 4;
constexpr int kAutoScrollMs = 50;

} // namespace

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(parent)
{
  Init();
}

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
  Init();
}

void TScrollBar::Init()
{
  connect(this, &QScrollBar::valueChanged, this, &TScrollBar::OnBarValue);
  m_autoScrollTimer.setInterval(kAutoScrollMs);
  connect(&m_autoScrollTimer, &QTimer::timeout, this, &TScrollBar::OnAutoScrollTick);
}

qint64 TScrollBar::MaximumPosition() const
{
  return std::max<qint64>(0, m_metrics.total - m_metrics.page);
}

void TScrollBar::SetMetrics(qint64 position, qint64 total, qint64 page, qint64 singleStep)
{
  SetMetrics(TMetrics{position, total, page, singleStep});
}

void TScrollBar::SetMetrics(const TMetrics& metrics)
{
  const qint64 old = m_metrics.position;
  m_metrics = metrics;
  m_metrics.total = std::max<qint64>(0, m_metrics.total);
  m_metrics.page = std::max<qint64>(0, m_metrics.page);
  // Total and page have to be raised to zero first, as MaximumPosition() uses both: total 100 and
  // page 30 turn position 90 into 70.
  m_metrics.position = std::clamp<qint64>(m_metrics.position, 0, MaximumPosition());
  ApplyToBar();
  if (m_metrics.position != old)
    emit SignalNewScrollPosition(m_metrics.position);
}

void TScrollBar::ApplyToBar()
{
  const qint64 maximum = MaximumPosition();
  // Rounded up, so that maximum / m_scale never exceeds kBarLimit: a maximum of 2^30 + 1 needs
  // scale 2, where rounding down would give 1.
  m_scale = maximum > kBarLimit ? (maximum + kBarLimit - 1) / kBarLimit : 1;
  m_applying = true;
  // Otherwise setRange() and setValue() would announce scaled-down values as if the user had moved
  // the bar.
  const bool blocked = blockSignals(true);
  setRange(0, int(maximum / m_scale));
  setPageStep(int(std::max<qint64>(1, m_metrics.page / m_scale)));
  setSingleStep(int(std::max<qint64>(1, m_metrics.singleStep / m_scale)));
  setValue(int(m_metrics.position / m_scale));
  blockSignals(blocked);
  m_applying = false;
}

// Scaling loses the remainder: at a maximum of 2147483647 the scale is 2 and the bar ends at
// 1073741823, which doubled is one short, so the last value maps to MaximumPosition().
void TScrollBar::OnBarValue(int value)
{
  if (m_applying)
    return;
  // The last bar position stands for the exact end of the range.
  const qint64 position = value >= maximum() ? MaximumPosition() : qint64(value) * m_scale;
  if (position == m_metrics.position)
    return;
  m_metrics.position = position;
  emit SignalNewScrollPosition(position);
}

void TScrollBar::ScrollToMiddle()
{
  const qint64 middle = MaximumPosition() / 2;
  if (middle == m_metrics.position)
    return;
  m_metrics.position = middle;
  ApplyToBar();
  emit SignalNewScrollPosition(middle);
}

void TScrollBar::StepBy(qint64 steps)
{
  const qint64 step = std::max<qint64>(1, m_metrics.singleStep);
  // At 95 of 100 with a step of 10, two steps give 115, cut to 100; a further call finds no change
  // and stays silent.
  const qint64 target = std::clamp<qint64>(m_metrics.position + steps * step, 0, MaximumPosition());
  if (target == m_metrics.position)
    return;
  m_metrics.position = target;
  ApplyToBar();
  emit SignalNewScrollPosition(target);
}

QRect TScrollBar::SliderRect() const
{
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

int TScrollBar::GrooveLength() const
{
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
  return orientation() == Qt::Horizontal ? groove.width() : groove.height();
}

void TScrollBar::mousePressEvent(QMouseEvent* event)
{
  m_resizing = 0;
  if (m_rangeResizable && event->button() == Qt::LeftButton) {
    const QRect slider = SliderRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int at = horizontal ? event->pos().x() : event->pos().y();
    const int first = horizontal ? slider.left() : slider.top();
    const int last = horizontal ? slider.right() : slider.bottom();
    if (slider.contains(event->pos()) && (at - first < kGrip || last - at < kGrip)) {
      // The grabbed end moves and the other is fixed. The left or top end is tested first, so it
      // wins on a slider too short for both grips.
      m_resizing = at - first < kGrip ? kFixedEnd : kFixedStart;
      ++m_resizeCount;
      m_pressCoordinate = at;
      m_pressLength = last - first + 1;
      event->accept();
      return;
    }
  }
  QScrollBar::mousePressEvent(event);
}

void TScrollBar::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_resizing) {
    QScrollBar::mouseMoveEvent(event);
    return;
  }
  const int at = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
  const int delta = at - m_pressCoordinate;
  // Measured from the press, not from the last move: a 40 pixel slider grabbed at its first end
  // and moved by -10 asks for 50, which in a groove of 200 is 0.25.
  const int length = m_resizing == kFixedStart ? m_pressLength + delta : m_pressLength - delta;
  const int groove = std::max(1, GrooveLength());
  const double fraction = std::clamp(double(length) / groove, 1.0 / groove, 1.0);
  // This only asks: the bar keeps its own range until SetMetrics is called.
  emit SignalResizedRange(EAbsolutePosition(m_resizing), fraction);
  event->accept();
}

void TScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
  if (m_resizing) {
    m_resizing = 0;
    event->accept();
    return;
  }
  QScrollBar::mouseReleaseEvent(event);
}

void TScrollBar::paintEvent(QPaintEvent* event)
{
  // Pressed or under the pointer, the bar shows the state of its parts,
  // which only the bar's own paint knows.
  if (isSliderDown() || underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  QPainter painter(this);
  if (DrawKeptScrollBarPicture(painter, *this, option))
    return;
  // The base paints with a painter of its own, and a widget takes one painter at a time.
  painter.end();
  QScrollBar::paintEvent(event);
}

// The base would treat the second press as an ordinary press; without it, that press neither pages
// nor grabs an end.
void TScrollBar::mouseDoubleClickEvent(QMouseEvent* event)
{
  emit SignalDoubleClick();
  event->accept();
}

// The rectangle is in the area's coordinates and has to reach past its left or right edge, since a
// pointer between those edges scrolls nothing.
void TScrollBar::EnableAutoScroll(QWidget* area, const QRect& sensitive)
{
  m_autoScrollArea = area;
  m_autoScrollRect = sensitive;
  if (area)
    m_autoScrollTimer.start();
}

void TScrollBar::DisableAutoScroll()
{
  m_autoScrollTimer.stop();
  m_autoScrollArea = nullptr;
}

// Only the horizontal distance counts: x = -25 gives -3 steps a tick, and 10 pixels past the width
// gives 2.
void TScrollBar::OnAutoScrollTick()
{
  if (!m_autoScrollArea) {
    m_autoScrollTimer.stop();
    return;
  }
  const QPoint p = m_autoScrollArea->mapFromGlobal(QCursor::pos());
  if (!m_autoScrollRect.contains(p))
    return;
  // Further beyond the edge scrolls faster, a step per 10 pixels.
  if (p.x() < 0)
    StepBy(-(1 + (-p.x()) / 10));
  else if (p.x() >= m_autoScrollArea->width())
    StepBy(1 + (p.x() - m_autoScrollArea->width()) / 10);
}
