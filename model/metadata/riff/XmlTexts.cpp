/*
 * Converts between plain text and XML character data. Encoding replaces the five characters that
 * XML predefines entities for; decoding reverses these, also resolves numeric references, and
 * leaves any other reference as it stands.
 */
#include "model/metadata/riff/XmlTexts.h"

#include <QRegularExpression>

QString XmlEncoded(const QString& text)
{
  QString result;
  result.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
    case '&':
      result += QLatin1String("&amp;");
      break;
    case '<':
      result += QLatin1String("&lt;");
      break;
    case '>':
      result += QLatin1String("&gt;");
      break;
    case '"':
      result += QLatin1String("&quot;");
      break;
    case '\'':
      result += QLatin1String("&apos;");
      break;
    default:
      result += c;
    }
  }
  return result;
}

QString XmlDecoded(const QString& text)
{
  static const QRegularExpression reference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
  QString result;
  int from = 0;
  auto match = reference.globalMatch(text);
  // A single pass over the source: decoded output is not scanned again, so "&amp;lt;" becomes
  // "&lt;" and not "<".
  while (match.hasNext()) {
    const QRegularExpressionMatch m = match.next();
    result += text.midRef(from, m.capturedStart() - from);
    const QString name = m.captured(1);
    if (name == QLatin1String("amp"))
      result += QLatin1Char('&');
    else if (name == QLatin1String("lt"))
      result += QLatin1Char('<');
    else if (name == QLatin1String("gt"))
      result += QLatin1Char('>');
    else if (name == QLatin1String("quot"))
      result += QLatin1Char('"');
    else if (name == QLatin1String("apos"))
      result += QLatin1Char('\'');
    else {
      bool ok = false;
      const uint code = name.startsWith(QLatin1String("#x")) ? name.midRef(2).toUInt(&ok, 16)
                                                             : name.midRef(1).toUInt(&ok, 10);
      // Zero, codes above 0x10FFFF and numbers too large for uint keep their reference as written;
      // "&#x41;" becomes "A".
      if (ok && code > 0 && code <= 0x10FFFF)
        result += QString::fromUcs4(&code, 1);
      else
        result += m.captured(0);
    }
    from = m.capturedEnd();
  }
  // The tail behind the last reference, or the whole text when there was none.
  result += text.midRef(from);
  return result;
}
