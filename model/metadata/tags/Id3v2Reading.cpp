/*
 * Searches bytes for whole tags and turns their frames into map entries. FindId3v2Tags steps
 * through the bytes and asks CheckId3v2Header for the length of a tag; ReadId3v2Frames hands the
 * tags found to ReadTagFrames, one after the other, with one map for all. There a position and a
 * count of bytes left move together, and a size is compared with the count before its bytes are
 * taken. SplitId3v2Frames sorts such a map afterwards.
 */
#include "model/metadata/tags/Id3v2Reading.h"

#include "framework/shell/AppLogging.h"
#include "model/metadata/tags/Id3FrameData.h"
#include "model/metadata/tags/Id3FrameTables.h"

namespace {

constexpr int kTagHeaderLength = 10;

// Holds four bytes at most; with more, the first ones would be shifted out.
quint32 BigEndian(const char* p, int count)
{
  quint32 value = 0;
  for (int i = 0; i < count; ++i)
    value = value << 8 | uchar(p[i]);
  return value;
}

// Four 7-bit groups; false when a byte has bit 7 set.
bool Synchsafe(const char* p, quint32& value)
{
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (uchar(p[i]) & 0x80)
      return false;
    // The bytes 00 00 02 01 give 2 * 128 + 1 = 257.
    value = value << 7 | uchar(p[i]);
  }
  return true;
}

bool IsFrameIdByte(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The converted payload of an ID3v2.2 "PIC" frame (encoding, image format,
// picture type, description, data): the 3-letter format becomes a MIME type.
QByteArray ConvertPicture(const QByteArray& pic)
{
  const QByteArray format = pic.mid(1, 3);
  // Any other format leaves the MIME type empty, but its zero byte is still written, so the
  // payload keeps the "APIC" layout.
  const QByteArray mime = format == "PNG" ? "image/png" : format == "JPG" ? "image/jpeg" : "";
  return pic.left(1) + mime + '\0' + pic.mid(4);
}

// The extended header's length from the first frame position, or -1 when it
// does not fit the bytes left.
int ExtendedHeaderLength(const QByteArray& tag, int pos, int left, bool v24)
{
  if (left < 4)
    return -1;
  quint32 size = 0;
  if (v24) {
    // Synchsafe, counting itself.
    if (!Synchsafe(tag.constData() + pos, size) || size < 4)
      return -1;
  } else {
    // Plain, counting what follows its own 4 bytes.
    size = BigEndian(tag.constData() + pos, 4);
    // Tested before the 4 is added, because a size close to the 32-bit limit would wrap round to a
    // small one and pass the last check.
    if (size > quint32(left))
      return -1;
    size += 4;
  }
  return size <= quint32(left) ? int(size) : -1;
}

// Needs a tag that CheckId3v2Header has accepted, as the header bytes are read without a length
// test. The tag is a copy because it may be replaced below.
void ReadTagFrames(QByteArray tag, TId3FrameMap& frames)
{
  const int version = uchar(tag[3]);
  const int flags = uchar(tag[5]);
  const bool v24 = version > 3, v22 = version == 2;
  // In version 2.3 unsynchronisation covers the whole tag and frame sizes count the bytes without
  // it, so it is reversed before any size is read. The other versions have it reversed frame by
  // frame below.
  if (version == 3 && (flags & 0x80))
    tag = RemoveUnsynchronisation(tag);
  const int frameHeaderLength = v22 ? 6 : 10;
  int pos = kTagHeaderLength;
  // Counted after the removal above, which may have shortened the tag.
  int left = tag.size() - kTagHeaderLength;

  if ((version == 3 || v24) && (flags & 0x40)) {
    const int extended = ExtendedHeaderLength(tag, pos, left, v24);
    if (extended < 0) {
      qCWarning(LogAudioFileFormat(), "ID3v2 tag left out: its extended header runs past the tag");
      return;
    }
    pos += extended;
    left -= extended;
  }

  while (left >= frameHeaderLength) {
    const char* header = tag.constData() + pos;
    if (v22) {
      const int size = int(BigEndian(header + 3, 3));
      if (size + 6 > left)
        return;
      const QByteArray id = MapId3v22FrameId(QByteArray(header, 3));
      QByteArray payload = tag.mid(pos + 6, size);
      // Moved on before the frame is judged, so that a skipped frame cannot hold the loop in
      // place.
      pos += size + 6;
      left -= size + 6;
      // Unmapped ids (zero padding too) and pictures too short to hold
      // their image format are skipped.
      if (id.isEmpty() || size == 0 || (id == "APIC" && size < 4))
        continue;
      if (flags & 0x80)
        payload = RemoveUnsynchronisation(payload);
      frames.insert(id, id == "APIC" ? ConvertPicture(payload) : payload);
      continue;
    }

    for (int i = 0; i < 4; ++i)
      if (!IsFrameIdByte(header[i]))
        return; // zero padding ends the frames here
    const QByteArray id(header, 4);
    quint32 size = 0;
    // A version 2.4 size with bit 7 set in some byte cannot be synchsafe and is read as a plain
    // number: 00 00 00 C8 becomes 200.
    if (!v24 || !Synchsafe(header + 4, size))
      size = BigEndian(header + 4, 4);
    // Larger sizes would turn negative in the int conversions below.
    if (size > 0x7fffffffu)
      return;
    if (size == 0) {
      pos += frameHeaderLength;
      left -= frameHeaderLength;
      continue;
    }
    // Compared in 64 bits, since adding the header length to a size near the int limit would
    // overflow.
    if (qint64(size) > qint64(left) - frameHeaderLength)
      return;
    const int formatFlags = uchar(header[9]);
    QByteArray payload = tag.mid(pos + frameHeaderLength, int(size));
    pos += frameHeaderLength + int(size);
    left -= frameHeaderLength + int(size);
    // Reversed before TakeId3FrameData runs, which therefore works on the restored bytes. In
    // version 2.4 a frame can ask for this by its own flag, without the flag of the tag.
    if (((flags & 0x80) && version != 3) || (v24 && (formatFlags & 0x02)))
      payload = RemoveUnsynchronisation(payload);
    if (version == 3 || v24) {
      const std::optional<QByteArray> data =
          TakeId3FrameData(v24 ? EId3FrameRules::v24 : EId3FrameRules::v23, formatFlags, payload);
      // Only this frame is dropped; position and count already stand at the next one.
      if (!data)
        continue;
      payload = *data;
    }
    frames.insert(id, payload);
  }
}

} // namespace

bool CheckId3v2Header(const char* data, qint64 available, qint64* wholeLength)
{
  if (!data || available < kTagHeaderLength)
    return false;
  if (data[0] != 'I' || data[1] != 'D' || data[2] != '3' || uchar(data[3]) == 0xFF || uchar(data[4]) == 0xFF)
    return false;
  quint32 size = 0;
  // Size 0 is refused too, so an accepted tag has at least one byte behind its header.
  if (!Synchsafe(data + 6, size) || size == 0)
    return false;
  const qint64 whole = qint64(size) + kTagHeaderLength;
  if (whole > available) {
    qCWarning(LogAudioFileFormat(), "Badly formatted ID3v2 Meta-data. Information is ignored");
    return false;
  }
  if (wholeLength)
    *wholeLength = whole;
  return true;
}

QList<QByteArray> FindId3v2Tags(const QByteArray& bytes)
{
  QList<QByteArray> tags;
  const qint64 count = bytes.size();
  qint64 pos = 0;
  while (pos < count) {
    const char* at = bytes.constData() + pos;
    const qint64 left = count - pos;
    qint64 whole = 0;
    if (left >= 3 && at[0] == 'T' && at[1] == 'A' && at[2] == 'G') {
      // With fewer than 128 bytes left "TAG" cannot start a whole record, and the search goes on
      // at the next byte.
      pos += left >= 128 ? 128 : 1;
    } else if (CheckId3v2Header(at, left, &whole)) {
      tags.append(bytes.mid(int(pos), int(whole)));
      // Jumping over the whole tag keeps "ID3" inside its frames, in a picture for instance, from
      // being taken for another tag.
      pos += whole;
    } else {
      ++pos;
    }
  }
  return tags;
}

QByteArray CollectId3v2Tags(const QByteArray& bytes)
{
  QByteArray joined;
  for (const QByteArray& tag : FindId3v2Tags(bytes))
    joined += tag;
  return joined;
}

QByteArray RemoveUnsynchronisation(const QByteArray& bytes)
{
  QByteArray out;
  out.reserve(bytes.size());
  const int n = bytes.size();
  for (int i = 0; i < n; ++i) {
    out.append(bytes[i]);
    // An FF at the very end has no partner and stays as it is.
    if (uchar(bytes[i]) == 0xFF && i + 1 < n && bytes[i + 1] == 0)
      ++i;
  }
  return out;
}

TId3FrameMap ReadId3v2Frames(const QByteArray& bytes)
{
  TId3FrameMap frames;
  for (const QByteArray& tag : FindId3v2Tags(bytes))
    ReadTagFrames(tag, frames);
  return frames;
}

void SplitId3v2Frames(const TId3FrameMap& frames, TId3FrameMap& known, TId3FrameMap& special,
                      TId3FrameMap& other)
{
  InitId3FrameTables();
  for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
    // Asked first, so an id that is both listed and handled goes to the known frames.
    if (IsId3ListedFrame(it.key()))
      known.insert(it.key(), it.value());
    else if (Id3HandledFrameIds().contains(it.key()))
      special.insert(it.key(), it.value());
    else
      other.insert(it.key(), it.value());
  }
}
