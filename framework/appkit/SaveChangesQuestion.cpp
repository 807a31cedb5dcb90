/*
 * Looks up the button labels at each call in the "QFile" translation context, so they follow the
 * translator installed then.
 */
#include "framework/appkit/SaveChangesQuestion.h"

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
