/*
 * Turns a left double click into a reset request and leaves the other buttons' double clicks to
 * QSlider.
 */
#include "gui/pluginwindow/TParameterSlider.h"

#include <QMouseEvent>

TParameterSlider::TParameterSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TParameterSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QSlider::mouseDoubleClickEvent(event);
    return;
  }
  event->accept();
  emit SignalResetValueRequest();
}
