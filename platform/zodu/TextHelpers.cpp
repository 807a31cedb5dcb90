#include "platform/zodu/TextHelpers.h"

QStringList ExplodeString(const QString& text, const QString& separators, bool skipEmpty)
{
  QStringList parts;
  QString current;
  for (QChar c : text) {
    if (separators.contains(c)) {
      if (!skipEmpty || !current.isEmpty())
        parts.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!skipEmpty || !current.isEmpty())
    parts.append(current);
  return parts;
}

QString Trim(const QString& text)
{
  return text.trimmed();
}

QString TrimRight(const QString& text)
{
  int end = text.size();
  while (end > 0 && text.at(end - 1).isSpace())
    --end;
  return text.left(end);
}
