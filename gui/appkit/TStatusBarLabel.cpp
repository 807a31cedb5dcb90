/*
 * Turns mouse releases into click signals, the button's own signal first and the one for any click
 * after it.
 */
#include "gui/appkit/TStatusBarLabel.h"

#include <QMouseEvent>

TStatusBarLabel::TStatusBarLabel(QWidget* parent) : QToolButton(parent)
{
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIconSize(QSize(12, 12));
}

TStatusBarLabel::TStatusBarLabel(const QIcon& icon, QWidget* parent) : TStatusBarLabel(parent)
{
  setIcon(icon);
}

void TStatusBarLabel::mouseReleaseEvent(QMouseEvent* event)
{
  // A release outside the label cancels the click, as with ordinary buttons. QToolButton reports
  // only left clicks itself, hence the own signals; a middle click emits none of them.
  const bool inside = rect().contains(event->pos());
  QToolButton::mouseReleaseEvent(event);
  if (!inside)
    return;
  if (event->button() == Qt::LeftButton)
    emit SignalLeftClick(nullptr);
  else if (event->button() == Qt::RightButton)
    emit SignalRightClick(nullptr);
  else
    return;
  emit SignalAnyClick(nullptr);
}
