/*
 * Keeps the two extra buttons of a line edit in step with its dynamic properties. Setting
 * "HintButton" or "EraseButton" raises a property event, which leads to ApplyProperties. A click
 * on the hint button is passed on as a signal with a position; opening the menu is left to the
 * receiver.
 */
#include "framework/appkit/TLineEdit.h"

#include <QAction>
#include <QDynamicPropertyChangeEvent>
#include <QStyle>
#include <QToolButton>

TLineEdit::TLineEdit(QWidget* parent) : QLineEdit(parent)
{
  ApplyProperties();
}

void TLineEdit::SetText5(const QString& text, int mode)
{
  switch (mode) {
  case kInsertAtCursor:
    insert(text);
    break;
  case kAppend:
    setText(this->text() + text);
    break;
  default:
    setText(text);
    break;
  }
}

void TLineEdit::setHasHintButton(bool has)
{
  if (has == HasHintButton())
    return;
  if (!has) {
    // The QPointer becomes null by itself here, so HasHintButton is false afterwards and a later
    // call can add the button again.
    delete m_hintAction;
    return;
  }
  m_hintAction = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  m_hintAction->setObjectName(QStringLiteral("HintButton"));
  connect(m_hintAction, &QAction::triggered, this, &TLineEdit::_HintTriggered);
}

bool TLineEdit::CanHoldVariables() const
{
  return property("CanVariable").toBool() || property("CanVariables").toBool();
}

QPoint TLineEdit::MenuPosFromButtonRect(const QRect& buttonRect) const
{
  // bottomLeft() lies on the rectangle's last pixel row, hence the extra 1: a button at y 2 with
  // height 16 ends at 17, and the menu starts at 18.
  return mapToGlobal(buttonRect.bottomLeft() + QPoint(0, 1));
}

bool TLineEdit::event(QEvent* event)
{
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "HintButton" || name == "EraseButton")
      ApplyProperties();
  }
  return QLineEdit::event(event);
}

void TLineEdit::ApplyProperties()
{
  setHasHintButton(property("HintButton").toBool());
  setClearButtonEnabled(property("EraseButton").toBool());
}

void TLineEdit::_HintTriggered()
{
  // The whole edit's rectangle serves when no tool button carries the hint action.
  QRect buttonRect = rect();
  for (QToolButton* button : findChildren<QToolButton*>())
    if (button->defaultAction() == m_hintAction)
      buttonRect = button->geometry();
  emit SignalWantHintMenu(MenuPosFromButtonRect(buttonRect));
}
