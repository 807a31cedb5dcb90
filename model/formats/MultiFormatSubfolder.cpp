/*
 * Turns user text into a relative folder path, part by part; both public functions run the same
 * routine, one handing out the path and the other only the verdict.
 */
#include "model/formats/MultiFormatSubfolder.h"

#include "foundation/core/TFileName.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
bool Normalize(const QString& text, QString& out)
{
  out.clear();
  QString path = text.trimmed();
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.isEmpty())
    return true;
  // A drive prefix is refused even without a slash behind it, so "C:takes" fails like "C:/takes".
  static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:"));
  if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('~')) || kDrive.match(path).hasMatch())
    return false;
  QStringList parts;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String("."))
      continue;
    if (part == QLatin1String(".."))
      return false;
    // Only named parts get here, so "a\.\b//c" is joined as "a/b/c".
    parts.append(TFileName::MakeGoodElementFormat(part));
  }
  out = parts.join(QLatin1Char('/'));
  return true;
}
} // namespace

QString SafeMultiFormatSubfolder(const QString& text)
{
  QString out;
  return Normalize(text, out) ? out : QString();
}

bool IsSafeMultiFormatSubfolder(const QString& text)
{
  QString out;
  return Normalize(text, out);
}
