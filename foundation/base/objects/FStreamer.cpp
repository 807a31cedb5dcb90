/*
 * Turns typed values and strings into bytes on a stream and back, using nothing but the raw
 * operations a stream class supplies. Numbers pass through one writing and one reading template,
 * which swap bytes when the chosen order differs from the host's. Strings build on these: a 32-bit
 * length comes before the bytes, and the reader tells 16-bit text from 8-bit text by a byte order
 * mark, not by a separate flag.
 */
#include "foundation/base/objects/FStreamer.h"

#include "foundation/base/String.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kUtf8 = 65001;
constexpr unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

template <class T> T swapBytes(T value)
{
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
    std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

bool hasMark(const char* bytes)
{
  return std::memcmp(bytes, kByteOrderMark, 3) == 0;
}

} // namespace

template <class T> bool FStreamer::writeValue(T value)
{
  bool bigEndian = m_byteOrder != 0;
  if (bigEndian != (std::endian::native == std::endian::big))
    value = swapBytes(value);
  return writeRaw(&value, sizeof(T)) == static_cast<std::int32_t>(sizeof(T));
}

template <class T> bool FStreamer::readValue(T& value)
{
  // The bytes land in a temporary, so a read that stops halfway gives the caller 0 and not a
  // partly filled value.
  T raw{};
  if (readRaw(&raw, sizeof(T)) != static_cast<std::int32_t>(sizeof(T))) {
    value = T{};
    return false;
  }
  bool bigEndian = m_byteOrder != 0;
  value = bigEndian != (std::endian::native == std::endian::big) ? swapBytes(raw) : raw;
  return true;
}

bool FStreamer::writeInt16(std::int16_t value)
{
  return writeValue(value);
}
bool FStreamer::writeInt32(std::int32_t value)
{
  return writeValue(value);
}
bool FStreamer::writeUInt32(std::uint32_t value)
{
  return writeValue(value);
}
bool FStreamer::writeInt64(std::int64_t value)
{
  return writeValue(value);
}
bool FStreamer::writeDouble(double value)
{
  return writeValue(value);
}
bool FStreamer::readInt16(std::int16_t& value)
{
  return readValue(value);
}
bool FStreamer::readInt32(std::int32_t& value)
{
  return readValue(value);
}
bool FStreamer::readUInt32(std::uint32_t& value)
{
  return readValue(value);
}
bool FStreamer::readInt64(std::int64_t& value)
{
  return readValue(value);
}
bool FStreamer::readDouble(double& value)
{
  return readValue(value);
}

bool FStreamer::readBool(bool& value)
{
  std::int16_t raw = 0;
  bool ok = readInt16(raw);
  value = raw != 0;
  return ok;
}

bool FStreamer::writeString8(const char* text, std::int32_t length)
{
  if (!text)
    length = 0;
  else if (length < 0)
    length = static_cast<std::int32_t>(std::strlen(text));
  if (length <= 0)
    return writeInt32(0);
  if (!writeInt32(length + 1) || writeRaw(text, length) != length)
    return false;
  const char zero = 0;
  return writeRaw(&zero, 1) == 1;
}

bool FStreamer::writeString16(const char16_t* text, std::int32_t count)
{
  if (!text || count == 0)
    return writeInt32(0);
  String utf8(text, count);
  if (utf8.isEmpty())
    return writeInt32(0);
  // Conversion comes before the length is written, since a length already on the stream could not
  // be taken back.
  if (!utf8.makeNarrow(kUtf8))
    return false;
  std::int32_t bytes = utf8.length() + 1; // with the terminating zero
  // One character of two UTF-8 bytes gives bytes = 3 and a stored length of 6: text 2, zero 1,
  // mark 3.
  return writeInt32(bytes + 3) && writeRaw(utf8.text8(), bytes) == bytes && writeRaw(kByteOrderMark, 3) == 3;
}

bool FStreamer::writeString(const String& string)
{
  if (string.isWide())
    return writeString16(string.text16(), string.length());
  if (string.isEmpty())
    return writeInt32(0);
  return writeString8(string.text8(), string.length());
}

bool FStreamer::readString(String& string)
{
  std::int32_t length = 0;
  if (!readInt32(length))
    return false;
  if (length > kMaxStringLength) {
    seek(length, kFromCurrent);
    return false;
  }
  string.assign("");
  // A negative length also counts as empty text and reads as success.
  if (length < 1)
    return true;
  std::vector<char> bytes(static_cast<std::size_t>(length) + 1, 0);
  if (readRaw(bytes.data(), length) != length)
    return false;
  const char* text = bytes.data();
  if (length >= 4 && hasMark(text + length - 3)) {
    // Drops the zero and the mark at the end: a stored length of 6 leaves 2 text bytes.
    string.assign(text, length - 4);
  } else if (length >= 4 && hasMark(text)) {
    string.assign(text + 3, length - 3);
  } else {
    // Text stored without a terminating zero is kept whole, as the last byte is dropped only if it
    // is 0.
    std::int32_t textLength = text[length - 1] == 0 ? length - 1 : length;
    string.assign(text, textLength);
    return true;
  }
  return string.makeWide(kUtf8);
}

std::int64_t FStreamer::bytesLeft()
{
  std::int64_t position = tell();
  if (position < 0)
    return -1;
  std::int64_t end = seek(0, kFromEnd);
  // Measuring moves the stream to its end, so the position is restored before the result is
  // judged; a failed seek to the end is negative and gives -1 too.
  seek(position, kFromStart);
  return end < position ? -1 : end - position;
}
