/*
 * Decodes the text in ID3v2 frame payloads for display. The frame id selects the layout, a
 * description is split off where the layout has one, and the remainder is decoded by the encoding
 * byte or, for URLs, as ISO-8859-1. Malformed payloads lead to empty or shortened texts, not to
 * errors.
 */
#include "model/metadata/tags/Id3FrameTexts.h"

#include "foundation/core/Rounding.h"

namespace {

// For a frame with several values, "A", zero, "B", this leaves "A".
QByteArray UpToZeroByte(const QByteArray& bytes)
{
  const int end = bytes.indexOf('\0');
  return end < 0 ? bytes : bytes.left(end);
}

QString DecodeUtf16(const QByteArray& bytes)
{
  const int units = bytes.size() / 2; // an odd last byte is ignored
  bool bigEndian = false;
  int first = 0;
  if (units > 0) {
    const uchar b0 = uchar(bytes[0]), b1 = uchar(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
      first = 1;
    } else if (b0 == 0xFE && b1 == 0xFF) {
      bigEndian = true;
      first = 1;
    }
  }
  QString text;
  for (int i = first; i < units; ++i) {
    const uchar a = uchar(bytes[2 * i]), b = uchar(bytes[2 * i + 1]);
    // Put together from single bytes, so the result does not depend on the machine's byte order:
    // 41 00 is 'A' in little-endian.
    const char16_t unit = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    if (unit == 0)
      break;
    text.append(QChar(unit));
  }
  return text;
}

bool IsWide(int encoding)
{
  return encoding == 1 || encoding == 2;
}

} // namespace

QString DecodeId3Text(int encoding, const QByteArray& bytes)
{
  switch (encoding) {
  case 0:
    return QString::fromLatin1(UpToZeroByte(bytes));
  case 1:
    return DecodeUtf16(bytes);
  case 2:
    // The mark put in front switches the decoder to big-endian and is then skipped as the first
    // unit.
    return DecodeUtf16(QByteArray("\xFE\xFF", 2) + bytes);
  case 3:
    return QString::fromUtf8(UpToZeroByte(bytes));
  default:
    return QString();
  }
}

QString ReadId3TerminatedText(int encoding, const QByteArray& payload, int start, QByteArray* rest)
{
  // Cleared first so that the early return leaves it empty; `rest` must therefore not be the
  // payload itself.
  if (rest)
    rest->clear();
  if (start < 0 || start >= payload.size())
    return QString();
  int length = payload.size() - start; // no terminator: the text takes the remainder
  if (IsWide(encoding)) {
    // Steps by whole units from `start`. In 41 00 00 01 the two zeros belong to different units
    // and are no terminator.
    for (int i = start; i + 1 < payload.size(); i += 2)
      if (payload[i] == 0 && payload[i + 1] == 0) {
        length = i - start + 2;
        break;
      }
  } else {
    const int end = payload.indexOf('\0', start);
    // The length includes the terminator, so `rest` begins right behind it. With "ab", zero, "c"
    // from position 1, `end` is 3, the length 3 and the rest "c".
    if (end >= 0)
      length = end - start + 1;
  }
  if (rest)
    *rest = payload.mid(start + length);
  return DecodeId3Text(encoding, payload.mid(start, length));
}

QString DecodeId3FrameText(const QByteArray& id, const QByteArray& payload, QString* description)
{
  if (id.size() != 4 || payload.isEmpty())
    return QString();
  const int encoding = uchar(payload[0]);
  QByteArray rest;
  if (id.startsWith('T') || id == "IPLS") {
    if (id != "TXXX")
      return DecodeId3Text(encoding, payload.mid(1));
    const QString name = ReadId3TerminatedText(encoding, payload, 1, &rest);
    if (description)
      *description = name;
    // The value is decoded afresh, so in encoding 1 its own byte order mark counts, not that of
    // the description.
    return DecodeId3Text(encoding, rest);
  }
  if (id.startsWith('W')) {
    // Plain URL frames have no encoding byte; the text starts at byte 0.
    if (id != "WXXX")
      return DecodeId3Text(0, payload);
    const QString name = ReadId3TerminatedText(encoding, payload, 1, &rest);
    if (description)
      *description = name;
    return DecodeId3Text(0, rest); // the URL is ISO-8859-1 whatever the encoding byte says
  }
  if (id == "COMM" || id == "USLT") {
    // Position 4 skips the encoding byte and the three-letter language.
    const QString name = ReadId3TerminatedText(encoding, payload, 4, &rest);
    if (description)
      *description = name;
    return DecodeId3Text(encoding, rest);
  }
  if (id == "POPM") {
    // The rating byte follows the zero that ends the e-mail address.
    const int end = payload.indexOf('\0');
    if (end < 0 || end + 1 >= payload.size())
      return QString();
    const int rating = uchar(payload[end + 1]);
    // Zero means unrated and shows as empty. A stored 178 is about 6.98 on the scale of ten and
    // shows as 7.
    return rating == 0 ? QString() : QString::number(RoundToClosestInteger32(rating * 10.0 / 255.0));
  }
  return QString();
}
