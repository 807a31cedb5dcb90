#pragma once

#include <cstdint>

// A raw 16-byte interface or class id as it crosses the plug-in boundary.
using TUID = std::uint8_t[16];

// A 16-byte id of an interface or class. Built from four 32-bit words, each
// word is stored most-significant byte first, word 1 first, so that the words
// and the text forms read the same. Ids compare byte for byte.
class FUID
{
public:
  constexpr FUID() : m_data{} {}
  constexpr FUID(std::uint32_t l1, std::uint32_t l2, std::uint32_t l3, std::uint32_t l4)
      : m_data{byteOf(l1, 24), byteOf(l1, 16), byteOf(l1, 8),  byteOf(l1, 0),  byteOf(l2, 24), byteOf(l2, 16),
               byteOf(l2, 8),  byteOf(l2, 0),  byteOf(l3, 24), byteOf(l3, 16), byteOf(l3, 8),  byteOf(l3, 0),
               byteOf(l4, 24), byteOf(l4, 16), byteOf(l4, 8),  byteOf(l4, 0)}
  {
  }
  explicit FUID(const TUID raw);
  constexpr FUID(const FUID&) = default;
  FUID& operator=(const FUID&) = default;
  FUID& operator=(const TUID raw);
  virtual ~FUID() = default;

  // Takes a new random id from the system; false (and the id unchanged) when
  // the system gives none.
  bool generate();
  // True when at least one byte is not zero.
  bool isValid() const;

  // Word n (1..4), read most-significant byte first; 0 for another n.
  std::uint32_t word(int n) const;
  void toWords(std::uint32_t& l1, std::uint32_t& l2, std::uint32_t& l3, std::uint32_t& l4) const;

  // 32 upper-case hex digits and a terminating zero (33 bytes); null does nothing.
  void toString(char* destination) const;
  // Exactly 32 characters, read as 16 pairs of hex digits; a pair that does
  // not start with a hex digit gives 0. False, and the id unchanged, for any
  // other length.
  bool fromString(const char* text);
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and a terminating zero (39 bytes).
  void toRegistryString(char* destination) const;

  void copyTo(TUID destination) const;
  const std::uint8_t* data() const { return m_data; }
  operator const std::uint8_t*() const { return m_data; }

  static bool equals(const std::uint8_t* a, const std::uint8_t* b);
  bool operator==(const FUID& other) const { return equals(m_data, other.m_data); }
  bool operator==(const TUID raw) const { return equals(m_data, raw); }
  bool operator<(const FUID& other) const;

private:
  static constexpr std::uint8_t byteOf(std::uint32_t word, int shift)
  {
    return static_cast<std::uint8_t>((word >> shift) & 0xFF);
  }

  TUID m_data;
};
