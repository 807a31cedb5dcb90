#include "framework/appkit/SaveChangesQuestion.h"

#include "framework/appkit/QuestionBox.h"

#include <QCoreApplication>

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
  switch (AskQuestion(parent, question, {SaveButtonText(), DontSaveButtonText(), CancelButtonText()}, 0, 2)) {
  case 0:
    return ESaveChangesAnswer::kSave;
  case 1:
    return ESaveChangesAnswer::kDontSave;
  default:
    return ESaveChangesAnswer::kCancel;
  }
}
