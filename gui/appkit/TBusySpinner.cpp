/*
 * Draws a three-quarter arc whose start a timer moves on, the timer running only between the show
 * and hide events.
 */
#include "gui/appkit/TBusySpinner.h"

#include <QPainter>

namespace {

constexpr int kTickMs = 80;
// Twelve ticks of 80 ms make a full turn in about 960 ms.
constexpr int kStep = 30 * 16; // one twelfth of a turn per tick

} // namespace

TBusySpinner::TBusySpinner(QWidget* parent) : QWidget(parent)
{
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_timer.setInterval(kTickMs);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_angle = (m_angle + kStep) % (360 * 16);
    update();
  });
}

void TBusySpinner::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(palette().color(QPalette::WindowText), 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // Qt counts positive angles counter-clockwise, so negating the start turns the arc clockwise.
  painter.drawArc(rect().adjusted(2, 2, -2, -2), -m_angle, 270 * 16);
}

void TBusySpinner::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  m_timer.start();
}

void TBusySpinner::hideEvent(QHideEvent* event)
{
  m_timer.stop();
  QWidget::hideEvent(event);
}
