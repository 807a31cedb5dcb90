/*
 * Escapes text for XML and appends it to a buffer. The 8-bit form writes piece by piece, so a
 * failed put leaves the earlier pieces in the buffer; the 16-bit form builds the whole result
 * first and appends it in one put. Null text counts as success and adds nothing.
 */
#include "foundation/base/files/XmlEscape.h"

#include "foundation/base/Buffer.h"
#include "foundation/base/TextCodec.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace XmlEscape {

namespace {

// XML itself predefines only quot, amp, lt and gt of these names, so a reader has to know the
// others.
const char* entity8(unsigned char c)
{
  switch (c) {
  case '"':
    return "quot";
  case '&':
    return "amp";
  case '<':
    return "lt";
  case '>':
    return "gt";
  case '$':
    return "dollar";
  case '^':
    return "circ";
  case '`':
    return "grave";
  case 10:
    return "nl";
  case 13:
    return "cr";
  case 255:
    return "nbsp";
  default:
    return nullptr;
  }
}

const char* entity16(char16_t c)
{
  switch (c) {
  case u'&':
    return "amp";
  case u'<':
    return "lt";
  case u'>':
    return "gt";
  case u'"':
    return "quot";
  default:
    return nullptr;
  }
}

bool putEntity(Buffer& out, const char* name)
{
  return out.put('&') && out.put(name, static_cast<std::uint32_t>(std::strlen(name))) && out.put(';');
}

} // namespace

bool appendEscaped8(Buffer& out, const char* text, std::int32_t length)
{
  if (!text)
    return true;
  const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < count; ++i) {
    // Without the unsigned cast, bytes from 128 up could be negative and miss the tests below.
    const auto c = static_cast<unsigned char>(text[i]);
    bool ok;
    // Names are tried before the numeric form, so byte 255 becomes "&nbsp;" and not "&#xff;".
    if (const char* name = entity8(c)) {
      ok = putEntity(out, name);
    } else if (c >= 128) {
      char hex[8];
      // Byte 0xE4 gives "&#xe4;", six characters and the zero, which fits the eight.
      std::snprintf(hex, sizeof hex, "&#x%x;", c);
      ok = out.put(hex, static_cast<std::uint32_t>(std::strlen(hex)));
    } else {
      ok = out.put(static_cast<char>(c));
    }
    if (!ok)
      return false;
  }
  return true;
}

bool appendEscaped16(Buffer& out, const char16_t* text, std::int32_t length)
{
  if (!text)
    return true;
  std::size_t count = 0;
  if (length < 0)
    while (text[count])
      ++count;
  else
    count = static_cast<std::size_t>(length);
  std::u16string escaped;
  escaped.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (const char* name = entity16(text[i])) {
      escaped += u'&';
      for (const char* p = name; *p; ++p)
        escaped += static_cast<char16_t>(*p);
      escaped += u';';
    } else {
      escaped += text[i];
    }
  }
  std::string utf8;
  // Encoding the text as a whole keeps surrogate pairs together.
  if (!TextCodec::encode(escaped.data(), escaped.size(), TextCodec::kCodePageUTF8, utf8))
    return false;
  return utf8.empty() || out.put(utf8.data(), static_cast<std::uint32_t>(utf8.size()));
}

} // namespace XmlEscape
