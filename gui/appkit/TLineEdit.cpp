/*
 * Keeps the edit's two optional buttons in step with its dynamic properties and lets it claim
 * Return or Enter for itself. Property changes arrive in event(), which reapplies both properties.
 * A claimed key passes ReportedKeyOf twice, first as a shortcut override and then as a key press,
 * so both stages decide alike.
 */
#include "gui/appkit/TLineEdit.h"

#include "gui/appkit/StyleStandardIcons.h"

#include <QAction>
#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

TLineEdit::TLineEdit(QWidget* parent) : QLineEdit(parent)
{
  connect(this, &QLineEdit::textChanged, this, &TLineEdit::SignalTextChanged);
  ApplyProperties();
}

void TLineEdit::SetText5(const QString& text, int mode)
{
  switch (mode) {
  case kInsertAtCursor:
    insert(text);
    break;
  case kAppend:
    // Unlike insert(), setText() drops the undo history and puts the cursor at the end.
    setText(this->text() + text);
    break;
  default:
    setText(text);
    break;
  }
}

void TLineEdit::setHasHintButton(bool has)
{
  // ApplyProperties also comes here when only "EraseButton" changed; without this check that would
  // add a second hint button.
  if (has == HasHintButton())
    return;
  if (!has) {
    // Deleting the action removes its button, and the QPointer turns null by itself, so
    // HasHintButton() is false afterwards.
    delete m_hintAction;
    return;
  }
  m_hintAction = addAction(StandardIconOf(style(), QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  m_hintAction->setObjectName(QStringLiteral("HintButton"));
  connect(m_hintAction, &QAction::triggered, this, &TLineEdit::_HintTriggered);
}

bool TLineEdit::CanHoldVariables() const
{
  return property("CanVariable").toBool() || property("CanVariables").toBool();
}

QPoint TLineEdit::MenuPosFromButtonRect(const QRect& buttonRect) const
{
  // QRect's bottom is the last row inside it: for a button at y 0 with height 20 it is 19, so the
  // menu starts at 20.
  return mapToGlobal(buttonRect.bottomLeft() + QPoint(0, 1));
}

bool TLineEdit::event(QEvent* event)
{
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "HintButton" || name == "EraseButton")
      ApplyProperties();
  }
  // Claimed before the window's shortcuts see the key.
  if (event->type() == QEvent::ShortcutOverride && ReportedKeyOf(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt deliver the key as a normal press, which keyPressEvent then
    // reports.
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

int TLineEdit::ReportedKeyOf(const QKeyEvent* event) const
{
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // Keypad keys are tested first, so with only kReportReturnKey set a keypad Enter gives 2 & 1 = 0
  // and goes to QLineEdit.
  if (event->key() == Qt::Key_Enter || (event->key() == Qt::Key_Return && keypad))
    return m_reportedKeys & kReportEnterKey;
  if (event->key() == Qt::Key_Return)
    return m_reportedKeys & kReportReturnKey;
  return 0;
}

void TLineEdit::keyPressEvent(QKeyEvent* event)
{
  const int reported = ReportedKeyOf(event);
  if (!reported) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (reported == kReportReturnKey)
    emit SignalReturnKey();
  else
    emit SignalEnterKey();
}

void TLineEdit::ApplyProperties()
{
  setHasHintButton(property("HintButton").toBool());
  setClearButtonEnabled(property("EraseButton").toBool());
}

void TLineEdit::_HintTriggered()
{
  // The whole edit serves as the rectangle if no tool button carries the hint action.
  QRect buttonRect = rect();
  for (QToolButton* button : findChildren<QToolButton*>())
    if (button->defaultAction() == m_hintAction)
      buttonRect = button->geometry();
  emit SignalWantHintMenu(MenuPosFromButtonRect(buttonRect));
}
