/*
 * Builds a tag by appending frames behind ten reserved bytes and filling in the header last, when
 * the size is known. AppendId3v2Frame decides whether a frame is written and converts its payload;
 * BuildId3v2Tag sets the order and watches the size. EncodeId3Text makes the terminated texts that
 * payloads consist of.
 */
#include "model/metadata/tags/Id3v2Writing.h"

#include "framework/shell/AppLogging.h"
#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v23Transcoding.h"

#include <QtEndian>

namespace {

constexpr int kTagHeaderLength = 10;
// Four groups of 7 bits: 2^28 is 268435456, so the largest body has 268435455 bytes.
constexpr qint64 kMaxTagBody = qint64(1) << 28; // what a synchsafe size can say

} // namespace

void AppendId3v2Frame(const QByteArray& id, const QByteArray& payload, QByteArray& tag)
{
  if (payload.isEmpty())
    return;
  // A frame id shorter than four bytes would shift every later frame.
  if (id.size() < 4)
    return;
  if (IsId3ListedFrame(id) && DecodeId3FrameText(id, payload, nullptr).isEmpty())
    return;
  // Converted before the length is taken, as the new encoding changes the number of bytes.
  const QByteArray data = Id3PayloadForVersion23(id.left(4), payload);
  // Reserved only once a frame is sure to be written, so a tag that is still empty means that no
  // frame was.
  if (tag.isEmpty())
    tag.fill('\0', kTagHeaderLength);
  uchar length[4];
  qToBigEndian(quint32(data.size()), length);
  tag += id.left(4);
  tag.append(reinterpret_cast<const char*>(length), 4);
  tag.append(2, '\0');
  tag += data;
}

namespace {

bool TooLarge(const QByteArray& tag)
{
  if (tag.size() - kTagHeaderLength < kMaxTagBody)
    return false;
  qCWarning(LogAudioFileFormat(), "ID3v2 tag not written: its frames exceed the tag size limit of %lld bytes",
            kMaxTagBody - 1);
  return true;
}

} // namespace

QByteArray BuildId3v2Tag(const TId3FrameMap& frames, const QList<QByteArray>& pictures)
{
  // The size is checked after every frame, so that an oversized tag is
  // refused before it grows any further.
  QByteArray tag;
  for (const QByteArray& picture : pictures) {
    AppendId3v2Frame("APIC", picture, tag);
    if (TooLarge(tag))
      return QByteArray();
  }
  for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
    AppendId3v2Frame(it.key(), it.value(), tag);
    if (TooLarge(tag))
      return QByteArray();
  }
  if (tag.isEmpty())
    return tag;
  const qint64 body = tag.size() - kTagHeaderLength;
  char* header = tag.data();
  header[0] = 'I';
  header[1] = 'D';
  header[2] = '3';
  header[3] = 3;
  header[4] = 0;
  header[5] = 0;
  // The size goes out in 7-bit groups without the header: a body of 300 bytes gives 00 00 02 2C,
  // as 2 * 128 + 44 = 300.
  header[6] = char(body >> 21 & 0x7f);
  header[7] = char(body >> 14 & 0x7f);
  header[8] = char(body >> 7 & 0x7f);
  header[9] = char(body & 0x7f);
  return tag;
}

bool Id3TextNeedsUnicode(const QString& text)
{
  for (const QChar c : text)
    if (c.unicode() > 0x7f)
      return true;
  return false;
}

QByteArray EncodeId3Text(const QString& text, int encoding)
{
  if (encoding != 1)
    return text.toLatin1() + '\0';
  QByteArray bytes("\xFF\xFE", 2);
  bytes.reserve(2 * text.size() + 4);
  // Works on UTF-16 units, so a character beyond U+FFFF goes out as its two surrogates.
  for (const QChar c : text) {
    bytes.append(char(c.unicode() & 0xff));
    bytes.append(char(c.unicode() >> 8));
  }
  bytes.append(2, '\0');
  return bytes;
}
