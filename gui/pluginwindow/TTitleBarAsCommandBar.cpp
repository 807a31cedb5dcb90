/*
 * Draws the bar at the top of a plug-in window and turns mouse events on it into window actions. A
 * press stores the grab offset that later moves subtract, and a double click cancels that drag
 * before folding. The two small classes at the end adjust layout sizes.
 */
#include "gui/pluginwindow/TTitleBarAsCommandBar.h"

#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TTitleBarAsCommandBar::TTitleBarAsCommandBar(TPluginWindow* window) : QToolBar(window), m_window(window)
{
  setObjectName(QStringLiteral("TTitleBarAsCommandBar"));
  setAllowedAreas(Qt::TopToolBarArea);
  setMovable(false);
  setIconSize(QSize(12, 12));
}

void TTitleBarAsCommandBar::mousePressEvent(QMouseEvent* event)
{
  QToolBar::mousePressEvent(event);
  m_window->activateWindow();
  m_window->setFocus(Qt::OtherFocusReason);
  PluginWindows::SetLastClickedWindow(m_window);
  if (event->button() == Qt::LeftButton) {
    m_dragging = true;
    // Keeps the grabbed point under the mouse: a press at (130, 60) on a window at (100, 50)
    // stores (30, 10), so a move to (200, 90) puts the window at (170, 80).
    m_dragOffset = event->globalPos() - m_window->frameGeometry().topLeft();
  }
}

void TTitleBarAsCommandBar::mouseMoveEvent(QMouseEvent* event)
{
  QToolBar::mouseMoveEvent(event);
  // The flag outlasts the release of the button, so the held button decides whether a move still
  // drags.
  if (m_dragging && (event->buttons() & Qt::LeftButton))
    m_window->move(event->globalPos() - m_dragOffset);
}

void TTitleBarAsCommandBar::mouseDoubleClickEvent(QMouseEvent* event)
{
  QToolBar::mouseDoubleClickEvent(event);
  // The first press of the double click set the flag; a move with the button still held would
  // otherwise drag the window.
  m_dragging = false;
  m_window->ToggleShading();
  m_window->activateWindow();
}

void TTitleBarAsCommandBar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QColor frame = PluginWindowLook::FrameColour();
  painter.fillRect(rect(), frame);
  const bool active = QApplication::activeWindow() == m_window;
  painter.setBrush(active ? PluginWindowLook::ActiveTitleColour() : PluginWindowLook::InactiveTitleColour());
  painter.setPen(QPen(frame, 1));
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The lower corners lie outside the bar: only the top ones show rounded.
  painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() + 9.5), 6, 6);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

TTitleLabel::TTitleLabel(QWidget* parent) : QLabel(parent)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TTitleLabel::minimumSizeHint() const
{
  return QSize(20, QLabel::minimumSizeHint().height());
}

QSize TMinScrollArea::minimumSizeHint() const
{
  return widget() ? widget()->minimumSizeHint() : QScrollArea::minimumSizeHint();
}
