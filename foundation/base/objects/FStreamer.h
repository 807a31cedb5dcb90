#pragma once

#include <cstdint>

class String;

// The typed-value layer of a byte stream: integers, doubles, booleans and
// length-prefixed strings on top of four raw operations that each stream
// class supplies. With a byte order other than 0 every multi-byte value is
// big-endian; with 0 it is little-endian (the host order of this system).
//
// Strings are stored as a signed 32-bit length L followed by L bytes:
//   L == 0        no text (null or empty);
//   8-bit text    the bytes with their terminating zero (L = length + 1);
//   16-bit text   UTF-8 bytes, the terminating zero, then EF BB BF
//                 (L = UTF-8 bytes + 4). Readers also accept a leading mark.
// A reader skips a length above kMaxStringLength as a whole and fails, so
// that the stream stays in step.
class FStreamer
{
public:
  enum ESeekMode : std::int32_t
  {
    kFromStart = 0,
    kFromCurrent = 1,
    kFromEnd = 2
  };
  static constexpr std::int32_t kMaxStringLength = 50000;

  explicit FStreamer(std::int16_t byteOrder = 0) : m_byteOrder(byteOrder) {}
  FStreamer(const FStreamer&) = default;
  FStreamer& operator=(const FStreamer&) = default;
  virtual ~FStreamer() = default;

  // Raw transfer: the count moved; seek answers the new position or a
  // negative value.
  virtual std::int32_t readRaw(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t writeRaw(const void* buffer, std::int32_t count) = 0;
  virtual std::int64_t seek(std::int64_t position, std::int32_t mode) = 0;
  virtual std::int64_t tell() = 0;
  // False once the stream has failed for good; archives check it.
  virtual bool isValid() { return true; }

  std::int16_t byteOrder() const { return m_byteOrder; }
  void setByteOrder(std::int16_t byteOrder) { m_byteOrder = byteOrder; }

  // Writers answer true when every byte went through; readers store 0 (false)
  // and answer false on a short read.
  bool writeInt16(std::int16_t value);
  bool writeInt32(std::int32_t value);
  bool writeUInt32(std::uint32_t value);
  bool writeInt64(std::int64_t value);
  bool writeDouble(double value);
  bool writeBool(bool value) { return writeInt16(value ? 1 : 0); }
  bool readInt16(std::int16_t& value);
  bool readInt32(std::int32_t& value);
  bool readUInt32(std::uint32_t& value);
  bool readInt64(std::int64_t& value);
  bool readDouble(double& value);
  bool readBool(bool& value);

  // `length` -1 measures the text; null counts as empty.
  bool writeString8(const char* text, std::int32_t length = -1);
  // Nothing is written when the text cannot be converted to UTF-8.
  bool writeString16(const char16_t* text, std::int32_t count = -1);
  // In the string's own width.
  bool writeString(const String& string);
  bool readString(String& string);

  // Bytes from the position to the end, or -1 when the stream cannot tell.
  std::int64_t bytesLeft();

private:
  template <class T> bool writeValue(T value);
  template <class T> bool readValue(T& value);

  std::int16_t m_byteOrder;
};
