#include "gui/metadata/MetaDataTexts.h"

#include <QRegularExpression>
#include <QtEndian>

namespace {

QString Normalised(QString text)
{
  text = text.trimmed();
  for (QChar separator : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('.'), QLatin1Char(' ')})
    text.replace(separator, QLatin1Char('-'));
  return text;
}

} // namespace

QDate DateFromString(const QString& text)
{
  const QString normal = Normalised(text);
  for (const char* format : {"yyyy-MM-dd", "dd-MM-yyyy", "yyyy-M-d"}) {
    const QDate date = QDate::fromString(normal, QLatin1String(format));
    if (date.isValid())
      return date;
  }
  return QDate();
}

QTime TimeFromString(const QString& text)
{
  const QString normal = Normalised(text);
  for (const char* format : {"hh-mm-ss", "hh-mm", "h-m-s"}) {
    const QTime time = QTime::fromString(normal, QLatin1String(format));
    if (time.isValid())
      return time;
  }
  return QTime();
}

QString EnsureSingleEolEverywhere(const QString& text)
{
  QString result = text;
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

QString EnsureCrLf(const QString& text)
{
  QString result = EnsureSingleEolEverywhere(text);
  result.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return result;
}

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
      if (ok && code > 0 && code <= 0x10FFFF)
        result += QString::fromUcs4(&code, 1);
      else
        result += m.captured(0);
    }
    from = m.capturedEnd();
  }
  result += text.midRef(from);
  return result;
}

QString TrimLineEnds(const QString& text)
{
  int start = 0;
  int end = text.size();
  auto isEol = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
  while (start < end && isEol(text[start]))
    ++start;
  while (end > start && isEol(text[end - 1]))
    --end;
  return text.mid(start, end - start);
}

QList<TBlobChunk> BlobChunks(const QByteArray& blob)
{
  QList<TBlobChunk> chunks;
  qint64 at = 0;
  while (at + 8 <= blob.size()) {
    const quint32 size = qFromLittleEndian<quint32>(blob.constData() + at + 4);
    const qint64 whole = 8 + qint64(size) + (size & 1);
    if (at + 8 + qint64(size) > blob.size())
      break;
    TBlobChunk chunk;
    chunk.id = blob.mid(int(at), 4);
    if (chunk.id == "LIST" && size >= 4)
      chunk.listType = blob.mid(int(at + 8), 4);
    chunk.bytes = blob.mid(int(at), int(qMin<qint64>(whole, blob.size() - at)));
    chunks << chunk;
    at += whole;
  }
  return chunks;
}
