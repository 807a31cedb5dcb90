/*
 * Rewords the failure of a save so that it speaks of the file the user chose. The message is
 * searched for a quoted temporary name and for the chosen name, and which of the two it holds
 * decides whether it is rebuilt, edited or given a heading.
 */
#include "foundation/core/UsersFileError.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TFileName.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace {
// The cause of a failed file operation, from its system error number.
QString Cause(const TException& error)
{
  const int system = error.GetSystemError();
  // An exceeded quota (EDQUOT) is told as a full disk, and so is the exception's own code when no
  // system number says it.
  if (system == ENOSPC || system == EDQUOT || error.GetCode() == TException::kDiskFullCode)
    return QCoreApplication::translate("TFile", "there is not enough space on the disk");
  if (system > 0)
    return QString::fromLocal8Bit(std::strerror(system));
  return QString();
}
} // namespace

TException AsErrorOfUsersFile(const TException& error, const TFileName& usersFile)
{
  if (error.IsSilent() || usersFile.IsEmpty())
    return error;
  const QString chosen = usersFile.FormatForMessage();
  // Matches a whole quoted path that ends in the temporary form; the quotes keep a match from
  // running into the next name.
  static const QRegularExpression temporary(QStringLiteral("\"[^\"]*") + TFile::TempNameForm() +
                                            QStringLiteral("\""));
  QString text = error.GetMessage();
  // In the replacing loop below, each search resumes after the name just inserted, so a chosen
  // name that itself has the temporary form cannot be matched again without end.
  if (text.contains(temporary)) {
    // With both names present, replacing would give a sentence that names the same file twice, so
    // the text is built anew from the cause.
    if (text.contains(chosen)) {
      const QString cause = Cause(error);
      text = cause.isEmpty()
                 ? QCoreApplication::translate("TFile", "The file %1 could not be saved.").arg(chosen)
                 : QCoreApplication::translate("TFile", "The file %1 could not be saved (%2).")
                       .arg(chosen, cause);
    } else {
      // By hand: a replacement text of QString::replace would read the
      // backslashes a file name may hold as references.
      for (QRegularExpressionMatch match = temporary.match(text); match.hasMatch();
           match = temporary.match(text, match.capturedStart() + chosen.size()))
        text.replace(match.capturedStart(), match.capturedLength(), chosen);
    }
  } else if (!text.contains(chosen)) {
    text = QCoreApplication::translate("TFile", "The file %1 could not be saved.").arg(chosen) +
           QStringLiteral("\n\n") + text;
  }
  return TException(text, error.GetCode(), error.GetSystemError());
}

QString CouldNotSaveText(const TFileName& usersFile)
{
  return QCoreApplication::translate("TFile", "The file %1 could not be saved.")
      .arg(usersFile.FormatForMessage());
}
