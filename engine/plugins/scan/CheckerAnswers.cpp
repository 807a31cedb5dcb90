/*
 * Turns the raw bytes of the checker's answers into values, with each answer cut at its first NUL
 * before it is read.
 */
#include "engine/plugins/scan/CheckerAnswers.h"

#include <QList>

namespace {

QByteArray UpToNul(const QByteArray& answer)
{
  const int nul = answer.indexOf('\0');
  return nul < 0 ? answer : answer.left(nul);
}

} // namespace

namespace CheckerAnswers {

int DecodeInteger(const QByteArray& answer)
{
  bool ok = false;
  // The whole text must be a number that fits an int: " 12\n" gives 12, while "12abc" and
  // "99999999999" give 0.
  const int value = UpToNul(answer).trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

QString DecodeUtf8(const QByteArray& answer)
{
  return QString::fromUtf8(UpToNul(answer));
}

QByteArray DecodeLatin1(const QByteArray& answer)
{
  return QString::fromLatin1(UpToNul(answer)).toLatin1();
}

void DecodeSubPlugin(const QByteArray& answer, TSubPluginAnswer& into)
{
  const QList<QByteArray> parts = UpToNul(answer).split('\n');
  if (parts.size() > 0)
    into.found = DecodeInteger(parts[0]) != 0;
  if (parts.size() > 1)
    into.name = QString::fromUtf8(parts[1]);
  // The detour through QString replaces malformed bytes, so the id is valid UTF-8.
  if (parts.size() > 2)
    into.id = QString::fromUtf8(parts[2]).toUtf8();
  if (parts.size() > 3)
    into.category = QString::fromUtf8(parts[3]);
}

} // namespace CheckerAnswers
