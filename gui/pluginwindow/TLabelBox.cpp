/*
 * Puts an action at the trailing end of a read-only line edit and, when it is triggered, emits its
 * button's global rectangle for a menu.
 */
#include "gui/pluginwindow/TLabelBox.h"

#include <QAction>
#include <QToolButton>

TLabelBox::TLabelBox(QWidget* parent, const QIcon& rightIcon) : TLineEdit(parent)
{
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setMinimumWidth(120);
  m_rightButton = addAction(rightIcon, QLineEdit::TrailingPosition);
  connect(m_rightButton, &QAction::triggered, this,
          [this] { emit SignalRightButtonPressed(RightButtonRect()); });
}

QRect TLabelBox::RightButtonRect() const
{
  for (QToolButton* button : findChildren<QToolButton*>())
    if (button->defaultAction() == m_rightButton)
      return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  // When no tool button carries the action, a height-sided square at the right edge stands in.
  return QRect(mapToGlobal(QPoint(width() - height(), 0)), QSize(height(), height()));
}
