/*
 * AskSaveChanges builds a message box with three buttons, runs it through the modal runner and
 * turns the clicked button into an answer. The button texts are functions of their own so that
 * other questions can use the same translated words.
 */
#include "platform/zid/SaveChangesQuestion.h"

#include "platform/zid/ModalRunner.h"
#include "platform/zid/TAppIdentity.h"
#include "platform/zid/TTranslator.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QString SaveButtonText()
{
  return QCoreApplication::translate("QFile", "Save");
}

QString DontSaveButtonText()
{
  return QCoreApplication::translate("QFile", "Don't Save");
}

QString CancelButtonText()
{
  return QCoreApplication::translate("QFile", "Cancel");
}

ESaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& question)
{
  QMessageBox box(QMessageBox::Question, TAppIdentity::Current().displayName,
                  TTranslator::ReplaceTokenVariables(question), QMessageBox::NoButton, parent);
  QPushButton* save = box.addButton(SaveButtonText(), QMessageBox::AcceptRole);
  QPushButton* dontSave = box.addButton(DontSaveButtonText(), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(CancelButtonText(), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  // Escape and closing the window count as a click on Cancel.
  box.setEscapeButton(cancel);
  RunModalDialog(box);
  // The buttons are compared by pointer. Whatever is neither Save nor Don't Save, including no
  // click at all, ends as Cancel, so nothing is discarded without a clear choice.
  if (box.clickedButton() == save)
    return ESaveChangesAnswer::kSave;
  if (box.clickedButton() == dontSave)
    return ESaveChangesAnswer::kDontSave;
  return ESaveChangesAnswer::kCancel;
}
