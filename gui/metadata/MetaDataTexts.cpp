/*
 * Parses dates and times by bringing all separators to "-" and trying a short list of formats,
 * converts line ends, and cuts a blob into its chunks. The functions keep no state; a text that
 * fits no format gives a null date or time.
 */
#include "gui/metadata/MetaDataTexts.h"

#include <QRegularExpression>
#include <QtEndian>

namespace {

QString Normalised(QString text)
{
  // Trimming comes first, or outer blanks would turn into dashes: " 2024/03/05 " becomes
  // "2024-03-05".
  text = text.trimmed();
  for (QChar separator : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('.'), QLatin1Char(' ')})
    text.replace(separator, QLatin1Char('-'));
  return text;
}

} // namespace

QDate DateFromString(const QString& text)
{
  const QString normal = Normalised(text);
  // The first format that fits wins: "05.03.2024" fails the first and is read by the second as 5
  // March.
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
  // Pairs go first; otherwise each CR LF would end up as two line feeds.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

QString EnsureCrLf(const QString& text)
{
  // Without this step an existing CR LF would become CR CR LF.
  QString result = EnsureSingleEolEverywhere(text);
  result.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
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
    // An odd size is followed by a pad byte: size 5 takes 8 + 5 + 1 = 14 bytes.
    const qint64 whole = 8 + qint64(size) + (size & 1);
    if (at + 8 + qint64(size) > blob.size())
      break;
    TBlobChunk chunk;
    chunk.id = blob.mid(int(at), 4);
    if (chunk.id == "LIST" && size >= 4)
      chunk.listType = blob.mid(int(at + 8), 4);
    // The last chunk may lack its pad byte, so the copy stops at the blob's end.
    chunk.bytes = blob.mid(int(at), int(qMin<qint64>(whole, blob.size() - at)));
    chunks << chunk;
    at += whole;
  }
  return chunks;
}
