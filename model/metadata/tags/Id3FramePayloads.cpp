/*
 * Builds the bytes of ID3v2 frames from texts, choosing the layout by frame id. An encoding byte
 * is picked first and then used for each encoded text of that payload, so the two cannot disagree.
 * The same code also gives the sort order for showing frames.
 */
#include "model/metadata/tags/Id3FramePayloads.h"

#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3v2Writing.h"

#include <algorithm>

namespace {

// The result is the encoding byte itself: 1 for UTF-16, 0 for ISO-8859-1.
char EncodingFor(const QString& a, const QString& b = QString())
{
  return Id3TextNeedsUnicode(a) || Id3TextNeedsUnicode(b) ? 1 : 0;
}

QByteArray Latin1Url(const QString& url)
{
  return url.toLatin1() + '\0';
}

QByteArray RatingPayload(const QString& value, QString* shownValue)
{
  if (value.isEmpty())
    return QByteArray();
  const int rating = std::clamp(value.toInt(), 0, 10); // not a number: 0
  if (shownValue)
    *shownValue = QString::number(rating);
  // Byte 0 is the terminator of an empty e-mail address, byte 1 the rating, and the last four are
  // a play counter of zero.
  QByteArray payload(6, '\0');
  // Maps 0 to 10 onto 0 to 255, rounding down: 7 becomes 178.
  payload[1] = char(rating * 255 / 10);
  return payload;
}

} // namespace

QByteArray BuildId3FramePayload(const QByteArray& id, const QString& description, const QString& value,
                                QString* shownValue)
{
  // Set before the branches so that the rating branch can replace it with the clamped number.
  if (shownValue)
    *shownValue = value;
  if (id == "COMM")
    return BuildId3CommentPayload(description, value);
  if (id == "USLT")
    return BuildId3LyricsPayload(value);
  if (id == "POPM")
    return RatingPayload(value, shownValue);
  // Must come before the general 'W' test, which would drop the description. The URL has no say in
  // the encoding.
  if (id == "WXXX") {
    const char encoding = EncodingFor(description);
    return QByteArray(1, encoding) + EncodeId3Text(description, encoding) + Latin1Url(value);
  }
  if (id.startsWith('W'))
    return Latin1Url(value);
  const char encoding = EncodingFor(description, value);
  QByteArray payload(1, encoding);
  if (id == "TXXX")
    payload += EncodeId3Text(description, encoding);
  return payload + EncodeId3Text(value, encoding);
}

QByteArray BuildId3CommentPayload(const QString& description, const QString& text)
{
  // A text of only white space counts as empty and gives no payload, even when there is a
  // description.
  const QString clean = QString(text).remove(QLatin1Char('\r')).trimmed();
  if (clean.isEmpty())
    return QByteArray();
  const char encoding = EncodingFor(description, clean);
  return QByteArray(1, encoding) + "eng" + EncodeId3Text(description, encoding) +
         EncodeId3Text(clean, encoding);
}

QByteArray BuildId3LyricsPayload(const QString& text)
{
  return BuildId3CommentPayload(QString(), text);
}

QByteArray BuildId3PicturePayload(const QByteArray& mimeType, int pictureType, const QString& description,
                                  const QByteArray& pictureBytes)
{
  // Only the description decides; the MIME type is written as plain bytes with its own terminator.
  const char encoding = EncodingFor(description);
  return QByteArray(1, encoding) + mimeType + '\0' + char(pictureType) +
         EncodeId3Text(description, encoding) + pictureBytes;
}

bool IsId3UserFrame(const QByteArray& id)
{
  return id == "TXXX" || id == "WXXX";
}

bool Id3FrameOrderLess(const QByteArray& a, const QByteArray& b)
{
  const QList<QByteArray>& order = Id3FrameOrder();
  // An id outside the display order gets -1. Equal ids compare false both ways, as sorting
  // requires.
  const int pa = order.indexOf(a), pb = order.indexOf(b);
  if (pa >= 0 && pb >= 0)
    return pa < pb;
  // Exactly one of the two is in the order here, and that one goes first: "TIT2" before "COMM".
  if (pa >= 0 || pb >= 0)
    return pa >= 0;
  return a < b;
}
