/*
 * Keeps one colour, paints it as a swatch and replaces it from the colour dialog or from single
 * red, green and blue values. Both ways end in setColor, which stores, repaints and signals.
 */
#include "gui/wavepreferences/TColorPicker.h"
#include "gui/appkit/InputDialogs.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

TColorPicker::TColorPicker(QWidget* parent) : QWidget(parent)
{
  setMinimumSize(200, 200);
  setCursor(Qt::PointingHandCursor);
}

void TColorPicker::setColor(const QColor& color)
{
  // An unchanged colour ends here, which stops the circle when a listener of colorChanged writes
  // the same value back.
  if (color == m_color)
    return;
  m_color = color;
  update();
  emit colorChanged(m_color);
}

void TColorPicker::setRed(double value)
{
  QColor color = m_color;
  // The fraction is cut before the limits apply: 127.9 gives 127, 300 gives 255 and -3 gives 0.
  color.setRed(qBound(0, int(value), 255));
  setColor(color);
}

void TColorPicker::setGreen(double value)
{
  QColor color = m_color;
  color.setGreen(qBound(0, int(value), 255));
  setColor(color);
}

void TColorPicker::setBlue(double value)
{
  QColor color = m_color;
  color.setBlue(qBound(0, int(value), 255));
  setColor(color);
}

void TColorPicker::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // The outline reaches one pixel past the rectangle's width and height, so 5 on the far sides
  // leaves the same margin as 4 on the near ones.
  const QRect area = rect().adjusted(4, 4, -5, -5);
  painter.setPen(palette().color(QPalette::Mid));
  if (isEnabled() && m_color.isValid()) {
    QColor opaque = m_color;
    // Transparency is dropped for the painting only; m_color keeps its alpha.
    opaque.setAlpha(255);
    painter.setBrush(opaque);
  } else {
    painter.setBrush(palette().color(QPalette::Button));
  }
  painter.drawRoundedRect(area, 6, 6);
}

void TColorPicker::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton || !isEnabled())
    return;
  const QColor chosen = AskForColor(m_color, this);
  if (chosen.isValid())
    setColor(chosen);
}
