/*
 * Sorts a key press by the kind of widget that has the focus. Text fields are tested first, then
 * item views, then controls inside a dialog, and the first kind that fits decides alone. Modifiers
 * split each case: plain or shifted keys go by key code, other combinations by Qt's standard
 * sequences.
 */
#include "gui/appkit/FocusedControlKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A read-only QTextEdit and a combo box without an edit line do not count, so they fall to the
// later rules.
bool IsTextField(const QWidget& widget)
{
  if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
      qobject_cast<const QPlainTextEdit*>(&widget))
    return true;
  if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
    return !text->isReadOnly();
  const auto* combo = qobject_cast<const QComboBox*>(&widget);
  return combo && combo->isEditable();
}

bool IsTextEditingSequence(const QKeyEvent& key)
{
  // Matched through Qt's key bindings for the platform, not through fixed key codes.
  static const QKeySequence::StandardKey kEditing[] = {
      QKeySequence::SelectAll,
      QKeySequence::Copy,
      QKeySequence::Cut,
      QKeySequence::Paste,
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
  };
  for (QKeySequence::StandardKey sequence : kEditing)
    if (key.matches(sequence))
      return true;
  return false;
}

bool IsConfirmKey(int key)
{
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// What a field types or moves with: the function keys, Escape and Tab stay
// the window's and the dialog's.
bool IsTextKey(int key)
{
  // Qt numbers its non-character keys from Key_Escape (0x01000000) upward, so letters, digits and
  // Space lie below it; Key_A is 0x41.
  if (key < Qt::Key_Escape)
    return true;
  switch (key) {
  case Qt::Key_Backspace:
  case Qt::Key_Delete:
  case Qt::Key_Insert:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return true;
  default:
    return IsConfirmKey(key);
  }
}

// Digits and Space are not list keys, so they stay with the window's shortcuts. Shift with a
// letter does too, but Shift with an arrow belongs to the list.
bool IsListKey(int key, Qt::KeyboardModifiers modifiers)
{
  switch (key) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return true;
  default:
    // Typing a letter finds the item that begins with it.
    return IsConfirmKey(key) || (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ShiftModifier));
  }
}

// A dialog of its own window, or one shown inside a page of the main window
// (the preferences, the file browser).
bool IsInDialog(const QWidget& widget)
{
  // The window itself is still tested before the walk ends, but its parent is not: a tool window
  // owned by a dialog does not count as inside it.
  for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (qobject_cast<const QDialog*>(w))
      return true;
  return false;
}

} // namespace

bool IsKeyOfFocusedControl(const QWidget& focus, const QKeyEvent& key)
{
  // Qt sends this event before it tries the shortcuts; an ordinary key press gets false here.
  if (key.type() != QEvent::ShortcutOverride)
    return false;
  // Keypad keys carry this modifier, and without dropping it a keypad 5 or Enter would count as a
  // command.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  // Shift alone still types (capitals, selections); the other modifiers make commands.
  const bool plain = (modifiers & ~Qt::ShiftModifier) == 0;
  const int code = key.key();
  // Ctrl+S in a line edit is no editing sequence, so it returns false and remains a shortcut. A
  // disabled field goes on to the rules below.
  if (IsTextField(focus) && focus.isEnabled())
    return plain ? IsTextKey(code) : IsTextEditingSequence(key);
  if (qobject_cast<const QAbstractItemView*>(&focus))
    return plain ? IsListKey(code, modifiers) : key.matches(QKeySequence::SelectAll);
  if (!plain || !IsInDialog(focus))
    return false;
  if (IsConfirmKey(code))
    return true;
  return code == Qt::Key_Space &&
         (qobject_cast<const QAbstractButton*>(&focus) || qobject_cast<const QComboBox*>(&focus));
}
