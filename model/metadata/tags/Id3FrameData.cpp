/*
 * Turns the stored payload of an ID3v2 frame into its plain data. The format flags decide how many
 * extra bytes precede the data; these are counted and cut off, and what remains is returned as it
 * is or inflated with zlib. A refused frame is logged with its reason and gives nothing.
 */
#include "model/metadata/tags/Id3FrameData.h"

#include "framework/shell/AppLogging.h"

#include <zlib.h>

namespace {

// Inflated frames beyond this are refused: a few bytes of a hostile tag must
// not claim gigabytes.
constexpr qint64 kMaxInflatedFrame = 64 << 20;

// The caller must make sure that four bytes follow `at`. The casts to uchar keep bytes above 0x7F
// from being sign-extended into the higher bits.
quint32 BigEndian32(const QByteArray& bytes, int at)
{
  return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 |
         quint32(uchar(bytes[at + 2])) << 8 | quint32(uchar(bytes[at + 3]));
}

std::optional<QByteArray> Refuse(const char* why)
{
  qCWarning(LogAudioFileFormat(), "ID3v2 frame left out: %s", why);
  return std::nullopt;
}

} // namespace

std::optional<QByteArray> InflateId3FrameData(const QByteArray& compressed, qint64 limit)
{
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  stream.avail_in = uInt(compressed.size());
  QByteArray out;
  char chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    status = inflate(&stream, Z_NO_FLUSH);
    const qint64 produced = qint64(sizeof(chunk) - stream.avail_out);
    // Damaged data and a stream that asks for a preset dictionary both end here.
    if (status != Z_OK && status != Z_STREAM_END)
      break;
    // Tested before appending, so `out` never grows past the limit; a result of exactly `limit`
    // bytes still passes.
    if (out.size() + produced > limit) {
      status = Z_BUF_ERROR;
      break;
    }
    out.append(chunk, int(produced));
    if (status == Z_OK && produced == 0 && stream.avail_in == 0)
      status = Z_BUF_ERROR; // the stream ends before its end mark
  }
  // Every way out of the loop leads here, which is why the loop breaks instead of returning:
  // zlib's state must be released.
  inflateEnd(&stream);
  if (status != Z_STREAM_END)
    return std::nullopt;
  return out;
}

std::optional<QByteArray> TakeId3FrameData(EId3FrameRules rules, int flags, const QByteArray& payload)
{
  // The extra bytes stand in the order of their flags.
  bool compressed = false, encrypted = false;
  int skip = 0;
  qint64 expected = -1;
  if (rules == EId3FrameRules::v23) {
    if (flags & 0x80) {
      compressed = true;
      if (payload.size() < 4)
        return Refuse("too short for its decompressed size");
      expected = BigEndian32(payload, 0);
      skip += 4;
    }
    encrypted = flags & 0x40;
    // With flags 0xC0, for example, the data starts after 4 + 1 = 5 bytes.
    skip += (flags & 0x40 ? 1 : 0) + (flags & 0x20 ? 1 : 0);
  } else {
    compressed = flags & 0x08;
    encrypted = flags & 0x04;
    skip += (flags & 0x40 ? 1 : 0) + (flags & 0x04 ? 1 : 0);
    if (flags & 0x01) {
      // The indicator stands behind the group and encryption bytes, so `skip` is already its
      // position.
      if (payload.size() < skip + 4)
        return Refuse("too short for its data length indicator");
      // The indicator is synchsafe; one with bit 7 set says nothing useful.
      const quint32 raw = BigEndian32(payload, skip);
      if ((raw & 0x80808080u) == 0)
        expected =
            (raw >> 24 & 0x7f) << 21 | (raw >> 16 & 0x7f) << 14 | (raw >> 8 & 0x7f) << 7 | (raw & 0x7f);
      skip += 4;
    }
  }
  if (payload.size() < skip)
    return Refuse("too short for its frame header extras");
  if (encrypted)
    return Refuse("encrypted");
  QByteArray data = payload.mid(skip);
  if (!compressed)
    return data;
  // The announced size serves only as an upper bound, so a shorter result is accepted. Without
  // one, the 64 MiB cap applies alone.
  const qint64 limit = expected >= 0 ? std::min(expected, kMaxInflatedFrame) : kMaxInflatedFrame;
  std::optional<QByteArray> inflated = InflateId3FrameData(data, limit);
  if (!inflated)
    return Refuse("compressed data that does not inflate within its size");
  return inflated;
}
