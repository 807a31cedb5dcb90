#include "platform/zid/OverwriteQuestion.h"

#include "platform/zid/QuestionBox.h"
#include "platform/zid/SaveChangesQuestion.h"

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
