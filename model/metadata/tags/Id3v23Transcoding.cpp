/*
 * Rewrites the text parts of a frame payload in encoding 1 and copies the parts that are not text.
 * Id3PayloadForVersion23 picks the layout by frame id, puts the new encoding byte in front and
 * passes the texts to the two helpers, which decode with the old encoding.
 */
#include "model/metadata/tags/Id3v23Transcoding.h"

#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Writing.h"

namespace {

constexpr int kUtf16WithMark = 1;

// The texts of a run of terminated texts, each re-encoded with its own mark.
QByteArray TranscodeTexts(int encoding, const QByteArray& bytes)
{
  QByteArray out;
  int pos = 0;
  while (pos < bytes.size()) {
    QByteArray rest;
    const QString text = ReadId3TerminatedText(encoding, bytes, pos, &rest);
    out += EncodeId3Text(text, kUtf16WithMark);
    // The next text starts where the unread rest begins: 20 bytes with 8 left give position 12.
    // The loop ends only because each read leaves a shorter rest.
    pos = bytes.size() - rest.size();
  }
  return out;
}

// The first terminated text re-encoded, and in `rest` what follows it.
QByteArray TranscodeOne(int encoding, const QByteArray& payload, int start, QByteArray& rest)
{
  return EncodeId3Text(ReadId3TerminatedText(encoding, payload, start, &rest), kUtf16WithMark);
}

} // namespace

QByteArray Id3PayloadForVersion23(const QByteArray& id, const QByteArray& payload)
{
  if (payload.isEmpty() || id.size() != 4)
    return payload;
  const int encoding = uchar(payload[0]);
  if (encoding != 2 && encoding != 3)
    return payload;
  const QByteArray mark(1, char(kUtf16WithMark));
  QByteArray rest;
  if (id == "TXXX") {
    const QByteArray description = TranscodeOne(encoding, payload, 1, rest);
    return mark + description + TranscodeTexts(encoding, rest);
  }
  if (id.startsWith('T') || id == "IPLS")
    return mark + TranscodeTexts(encoding, payload.mid(1));
  if (id == "COMM" || id == "USLT") {
    // Encoding and the three language bytes must be there before the description can start at 4.
    if (payload.size() < 4)
      return payload;
    const QByteArray description = TranscodeOne(encoding, payload, 4, rest);
    return mark + payload.mid(1, 3) + description + TranscodeTexts(encoding, rest);
  }
  if (id == "WXXX") {
    const QByteArray description = TranscodeOne(encoding, payload, 1, rest);
    return mark + description + rest; // the URL is ISO-8859-1 in every version
  }
  if (id == "APIC") {
    const int mimeEnd = payload.indexOf('\0', 1);
    if (mimeEnd < 0 || mimeEnd + 1 >= payload.size())
      return payload;
    const QByteArray description = TranscodeOne(encoding, payload, mimeEnd + 2, rest);
    // Copies MIME type, zero byte and picture type in one piece: for "image/png" mimeEnd is 10,
    // and the 11 bytes from 1 are 9 + 1 + 1.
    return mark + payload.mid(1, mimeEnd + 1) + description + rest;
  }
  return payload;
}
