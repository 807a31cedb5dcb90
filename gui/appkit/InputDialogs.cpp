/*
 * Each function builds a Qt dialog on the stack, runs it through RunModalDialog and reads the
 * result before the dialog is destroyed. Any outcome but Accepted gives the function's empty
 * value.
 */
#include "gui/appkit/InputDialogs.h"

#include "gui/appkit/ModalRunner.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>

// The optional tells an accepted empty line from a cancelled dialog.
std::optional<QString> AskForText(QWidget* parent, const QString& title, const QString& label,
                                  const QString& text)
{
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(text);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return std::nullopt;
  return dialog.textValue();
}

std::optional<int> AskForInt(QWidget* parent, const QString& title, const QString& label, int value,
                             int minimum, int maximum, int step)
{
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setInputMode(QInputDialog::IntInput);
  // The range goes in before the value, because the spin box limits a value to the range it has at
  // that moment: 50 with a range of 1 to 10 opens as 10.
  dialog.setIntRange(minimum, maximum);
  dialog.setIntStep(step);
  dialog.setIntValue(value);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return std::nullopt;
  return dialog.intValue();
}

QColor AskForColor(const QColor& initial, QWidget* parent)
{
  QColorDialog dialog(initial, parent);
  // Callers tell cancelling by isValid(), not by comparing with the initial colour.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return QColor();
  return dialog.selectedColor();
}

QString AskForFolder(QWidget* parent, const QString& title, const QString& folder)
{
  QFileDialog dialog(parent, title, folder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // The test for an empty list guards the call of first() below.
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}

QString AskForSaveFile(QWidget* parent, const QString& title, const QString& folder)
{
  QFileDialog dialog(parent, title, folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile allows a name that does not exist yet; only the path is returned, and nothing is
  // written here.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}
