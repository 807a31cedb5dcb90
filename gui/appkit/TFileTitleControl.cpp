/*
 * Holds a line edit for a file name and the check that decides whether a title is usable. The
 * validator stops bad characters while they are typed; the check judges the whole text, trimmed by
 * GetFileTitle.
 */
#include "gui/appkit/TFileTitleControl.h"

#include "framework/appkit/TMessageBox.h"

#include <QCoreApplication>
#include <QRegularExpressionValidator>

TFileTitleControl::TFileTitleControl(QWidget* parent) : TLineEdit(parent)
{
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/\\x{0}]*")), this));
}

bool TFileTitleControl::CheckWarnValidFileTitle(bool warn) const
{
  return ::CheckWarnValidFileTitle(GetFileTitle(), warn);
}

bool CheckWarnValidFileTitle(const QString& title, bool warn)
{
  QString problem;
  // The first problem found is the one reported. The slash is tested again because text set by
  // code does not pass the validator. Length counts in bytes: 128 letters "ä" make 256 and are
  // refused.
  if (title.trimmed().isEmpty())
    problem = QCoreApplication::translate("QFile", "Please enter a file name.");
  else if (title == QLatin1String(".") || title == QLatin1String(".."))
    problem = QCoreApplication::translate("QFile", "\"%1\" cannot be used as a file name.").arg(title);
  else if (title.contains(QLatin1Char('/')) || title.contains(QChar(0)))
    problem = QCoreApplication::translate("QFile", "A file name cannot contain the character \"/\".");
  else if (title.toUtf8().size() > 255)
    problem = QCoreApplication::translate("QFile", "This file name is too long.");
  if (problem.isEmpty())
    return true;
  if (warn)
    StopMessage(problem);
  return false;
}
