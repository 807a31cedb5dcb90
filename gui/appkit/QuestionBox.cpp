/*
 * Builds a message box from the caller's texts, runs it modally and turns the clicked button back
 * into its index in the list.
 */
#include "gui/appkit/QuestionBox.h"

#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TTranslator.h"
#include "gui/appkit/ModalRunner.h"

#include <QMessageBox>
#include <QPushButton>

int AskQuestion(QWidget* parent, const QString& question, const QStringList& buttons, int defaultButton,
                int escapeButton, bool markup)
{
  // Variables are replaced before the line breaks, so a newline that comes from a replacement
  // becomes a break too.
  QString text = TTranslator::ReplaceTokenVariables(question);
  if (markup)
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  QMessageBox box(QMessageBox::Question, TAppIdentity::Current().displayName, text, QMessageBox::NoButton,
                  parent);
  // Left to itself the box guesses from the first line alone.
  box.setTextFormat(markup ? Qt::RichText : Qt::AutoText);
  QList<QPushButton*> pushed;
  for (int i = 0; i < buttons.size(); ++i) {
    // The roles only place the buttons as the desktop places them.
    const auto role = i == escapeButton ? QMessageBox::RejectRole
                      : i == 0          ? QMessageBox::AcceptRole
                                        : QMessageBox::DestructiveRole;
    pushed << box.addButton(buttons[i], role);
  }
  // value() gives null for an index outside the list, where operator[] would be out of range.
  box.setDefaultButton(pushed.value(defaultButton));
  box.setEscapeButton(pushed.value(escapeButton));
  RunModalDialog(box);
  // Without a clicked button the cast gives null, which is not in the list: indexOf returns -1 and
  // the escape index is the answer.
  const int pressed = pushed.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
  return pressed >= 0 ? pressed : escapeButton;
}
