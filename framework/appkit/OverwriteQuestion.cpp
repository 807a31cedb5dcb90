#include "framework/appkit/OverwriteQuestion.h"

#include "framework/appkit/QuestionBox.h"
#include "framework/appkit/SaveChangesQuestion.h"

#include <QApplication>
#include <QCoreApplication>

QString OverwriteQuestionText(const TFileName& name)
{
  return QCoreApplication::translate("QFile", "Do you want to replace ") + name.qString() + QLatin1Char('?');
}

bool TOverwriteQuestion::MayOverwrite(const TFileName& name)
{
  // Replacing loses the file: Enter keeps it, only a deliberate press replaces.
  return AskQuestion(QApplication::activeWindow(), OverwriteQuestionText(name),
                     {QCoreApplication::translate("QFile", "Replace"), CancelButtonText()}, 1, 1) == 0;
}
