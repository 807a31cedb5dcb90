/*
 * Checks the rule that decides whether a key belongs to the focused control or is left to the
 * window's shortcuts. A table pairs a focused widget and a key with the expected answer, and each
 * row is asked through a ShortcutOverride event built on the spot. No widget is shown or really
 * focused: the answer has to come from the widget, its ancestors and the event alone.
 */
#include "gui/appkit/FocusedControlKeys.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Qt sends a ShortcutOverride to the focused widget before it looks for a matching shortcut, so
// this is the event type the rule has to judge.
bool Kept(const QWidget& focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  const QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
  return IsKeyOfFocusedControl(focus, event);
}

} // namespace

// Which keys each kind of focused control keeps from the window's
// shortcuts, in a main window and in a dialog shown inside it.
TEST(FocusedControlKeys, EachControlKeepsTheKeysItUses)
{
  QMainWindow window;
  auto* centre = new QWidget(&window);
  window.setCentralWidget(centre);
  auto* field = new QLineEdit(centre);
  auto* list = new QListWidget(centre);
  auto* button = new QPushButton(centre);
  auto* embedded = new QDialog(centre);
  // With these flags the dialog is an ordinary child and no window of its own, so a control inside
  // it has the main window as its window and only the parent chain leads to the dialog.
  embedded->setWindowFlags(Qt::Widget);
  auto* dialogButton = new QPushButton(embedded);
  auto* dialogBox = new QComboBox(embedded);
  // This dialog is a separate window. It is declared after the main window, so it is destroyed
  // first and has left its parent by then.
  QDialog tool(&window, Qt::Tool);
  auto* toolField = new QLineEdit(&tool);
  struct TRow
  {
    const char* what;
    const QWidget* focus;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool kept;
  };
  // Rows that differ in one thing show the limits: Return is kept on a button inside a dialog but
  // not on the main window's, a list keeps letters but neither digits nor Space, and a field keeps
  // Ctrl+A but not Ctrl+S.
  const TRow rows[] = {
      {"typing", field, Qt::Key_3, Qt::NoModifier, true},
      {"Return in a field", field, Qt::Key_Return, Qt::NoModifier, true},
      {"Enter of the keypad", toolField, Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Space in a field", field, Qt::Key_Space, Qt::NoModifier, true},
      {"Home in a field", field, Qt::Key_Home, Qt::NoModifier, true},
      {"Ctrl+A in a field", field, Qt::Key_A, Qt::ControlModifier, true},
      {"Ctrl+Left in a field", field, Qt::Key_Left, Qt::ControlModifier, true},
      {"Ctrl+S in a field", field, Qt::Key_S, Qt::ControlModifier, false},
      {"F1 in a field", field, Qt::Key_F1, Qt::NoModifier, false},
      {"Escape in a field", field, Qt::Key_Escape, Qt::NoModifier, false},
      {"Return in a list", list, Qt::Key_Return, Qt::NoModifier, true},
      {"Down in a list", list, Qt::Key_Down, Qt::NoModifier, true},
      {"a letter in a list", list, Qt::Key_K, Qt::NoModifier, true},
      {"Ctrl+A in a list", list, Qt::Key_A, Qt::ControlModifier, true},
      {"Space in a list", list, Qt::Key_Space, Qt::NoModifier, false},
      {"a digit in a list", list, Qt::Key_1, Qt::NoModifier, false},
      {"Return on the main window's button", button, Qt::Key_Return, Qt::NoModifier, false},
      {"Space on the main window's button", button, Qt::Key_Space, Qt::NoModifier, false},
      {"Return on a dialog's button", dialogButton, Qt::Key_Return, Qt::NoModifier, true},
      {"Space on a dialog's button", dialogButton, Qt::Key_Space, Qt::NoModifier, true},
      {"Return in a dialog's box", dialogBox, Qt::Key_Return, Qt::NoModifier, true},
      {"Space in a dialog's box", dialogBox, Qt::Key_Space, Qt::NoModifier, true},
      {"a digit on a dialog's box", dialogBox, Qt::Key_0, Qt::NoModifier, false},
      {"Ctrl+Return on a dialog's button", dialogButton, Qt::Key_Return, Qt::ControlModifier, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Kept(*row.focus, row.key, row.modifiers), row.kept);
  }
  const QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // The same field and key gave true as an override in the table; only the event type differs.
  EXPECT_FALSE(IsKeyOfFocusedControl(*field, press)) << "only the override is answered";
}
