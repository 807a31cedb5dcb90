/*
 * Builds text objects from UTF-16 units or encoded bytes and writes them back as encoded bytes.
 * TextCodec does the conversion in both directions, and the object itself holds nothing but
 * UTF-16.
 */
#include "foundation/base/FoundationString.h"

#include "foundation/base/TextCodec.h"

#include <cstring>

FoundationString* FoundationString::createWithCharacters(const char16_t* units, size_t count, bool isMutable)
{
  return new FoundationString(units ? std::u16string(units, count) : std::u16string(), isMutable);
}

FoundationString* FoundationString::createWithCString(const char* text, size_t bytes, uint32_t encoding,
                                                      bool isMutable)
{
  std::u16string units;
  // Null or empty input skips decoding and gives an empty object, so a null answer always means
  // undecodable bytes.
  if (text && bytes > 0 && !TextCodec::decode(text, bytes, static_cast<int32_t>(encoding), units))
    return nullptr;
  return new FoundationString(std::move(units), isMutable);
}

bool FoundationString::appendCharacters(const char16_t* units, size_t count)
{
  if (!m_mutable)
    return false;
  if (units)
    m_units.append(units, count);
  return true;
}

bool FoundationString::getCString(char* buffer, size_t size, uint32_t encoding) const
{
  if (!buffer || size == 0)
    return false;
  std::string bytes;
  // Encoding goes to a temporary first, so the buffer never holds half a text. "abc" needs a size
  // of 4; with 3 the buffer becomes empty text.
  if (!TextCodec::encode(m_units.data(), m_units.size(), static_cast<int32_t>(encoding), bytes, SIZE_MAX,
                         true) ||
      bytes.size() + 1 > size) {
    buffer[0] = 0;
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = 0;
  return true;
}
