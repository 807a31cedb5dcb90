/*
 * Formats speed lists, catalog numbers and ISRCs for display, passing identifiers of unexpected
 * length through unchanged.
 */
#include "engine/cd/device/CdDisplayTexts.h"

#include <QStringList>

QString FormatSpeedList(const uint16_t* speeds)
{
  QStringList parts;
  // The bound of 64 ends a full list that has no closing 0.
  for (int i = 0; i < 64 && speeds[i]; ++i)
    parts << QString::number(speeds[i]) + QLatin1Char('x');
  return parts.join(QStringLiteral(", "));
}

QString FormatCatalogNumber(const QString& text)
{
  QString shown = text.size() == 12 ? QLatin1Char('0') + text : text;
  if (shown.size() == 13) {
    // The rear dash goes in first, so that the front one cannot shift its place: "0123456-789012",
    // then "0-123456-789012".
    shown.insert(7, QLatin1Char('-'));
    shown.insert(1, QLatin1Char('-'));
  }
  return shown;
}

QString FormatCatalogNumber(const QByteArray& latin1)
{
  return FormatCatalogNumber(QString::fromLatin1(latin1));
}

QString FormatIsrc(const QString& text)
{
  if (text.size() != 12)
    return text;
  QString shown = text;
  shown.insert(7, QLatin1Char('-'));
  shown.insert(5, QLatin1Char('-'));
  shown.insert(2, QLatin1Char('-'));
  return shown;
}

QString FormatIsrc(const QByteArray& latin1)
{
  return FormatIsrc(QString::fromLatin1(latin1));
}
