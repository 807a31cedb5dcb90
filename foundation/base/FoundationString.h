#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A text object of the host's text services, as the string classes hand it to
// code that works with such objects (`ConstString::toCFString`) and read it
// back (`String::fromCFString`). It holds UTF-16 code units and a mutable flag;
// whoever receives one owns it and calls release().
//
// Encodings are code-page numbers (see TextCodec) plus kEncodingUTF16;
// kEncodingDefault lets the caller pick its own default.
class FoundationString
{
public:
  static constexpr uint32_t kEncodingDefault = 0xFFFF;
  static constexpr uint32_t kEncodingUTF16 = 1200;
  static constexpr uint32_t kEncodingASCII = 20127;

  static FoundationString* createWithCharacters(const char16_t* units, size_t count, bool isMutable = false);
  // Null when the bytes are not valid text in the encoding.
  static FoundationString* createWithCString(const char* text, size_t bytes, uint32_t encoding,
                                             bool isMutable = false);

  void release() { delete this; }

  const std::u16string& characters() const { return m_units; }
  size_t length() const { return m_units.size(); }
  bool isMutable() const { return m_mutable; }

  // Appending works on mutable objects only; false otherwise.
  bool appendCharacters(const char16_t* units, size_t count);

  // The text as zero-terminated 8-bit text in the encoding. False when it does
  // not fit into `size` bytes (terminator included) or a character cannot be
  // encoded.
  bool getCString(char* buffer, size_t size, uint32_t encoding) const;

private:
  FoundationString(std::u16string units, bool isMutable) : m_units(std::move(units)), m_mutable(isMutable) {}
  ~FoundationString() = default;

  std::u16string m_units;
  bool m_mutable;
};
