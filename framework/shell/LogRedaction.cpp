#include "framework/shell/LogRedaction.h"

#include <QRegularExpression>

QString WithoutSecrets(const QString& line)
{
  // Most lines hold none of the words: they pass without a search.
  static const QRegularExpression hint(QStringLiteral("://|pass|pwd|secret|token|key|auth|cookie|session"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (!hint.match(line).hasMatch())
    return line;
  static const QRegularExpression urlPassword(
      QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^\\s/@:]*):[^\\s/@]*@"));
  // "Authorization: Basic dXNlcjpwYXNz": the scheme word goes with the secret.
  static const QRegularExpression authorization(
      QStringLiteral("\\b((?:proxy-)?authorization\\s*[:=]\\s*)(?:[A-Za-z]+\\s+)?(\"[^\"]*\"|'[^']*'|\\S+)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression field(
      QStringLiteral("\\b((?:[A-Za-z0-9]+[_-])*(?:password|passwd|passphrase|pwd|pass|secret|token|"
                     "api[_-]?key|access[_-]?key|private[_-]?key|cookie|session[_-]?id)"
                     "(?:[_-][A-Za-z0-9]+)*\\s*[:=]\\s*)(\"[^\"]*\"|'[^']*'|[^\\s,;&]+)"),
      QRegularExpression::CaseInsensitiveOption);
  QString kept = line;
  kept.replace(urlPassword, QStringLiteral("\\1:***@"));
  kept.replace(authorization, QStringLiteral("\\1***"));
  kept.replace(field, QStringLiteral("\\1***"));
  return kept;
}
