/*
 * Encodes 8-bit text three bytes at a time into a separate buffer and swaps it in only once it is
 * complete.
 */
#include "foundation/base/Base64.h"

#include "foundation/base/String.h"

#include <cstring>
#include <string>

bool Base64Encode(String& string)
{
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (string.isEmpty())
    return false;
  const char* text = string.text8();
  // 16-bit text counts as having no bytes, so it is refused and stays as it is.
  const size_t n = string.isWide() ? 0 : static_cast<size_t>(string.length());
  if (n == 0)
    return false;
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  std::string out;
  out.reserve((n + 2) / 3 * 4);
  for (size_t i = 0; i < n; i += 3) {
    const size_t left = n - i;
    // Absent bytes count as zero bits: a lone "M" (77) gives indexes 19 and 16, hence "TQ==".
    const uint32_t group = static_cast<uint32_t>(in[i]) << 16 |
                           (left > 1 ? static_cast<uint32_t>(in[i + 1]) << 8 : 0) |
                           (left > 2 ? static_cast<uint32_t>(in[i + 2]) : 0);
    out.push_back(kAlphabet[group >> 18 & 63]);
    out.push_back(kAlphabet[group >> 12 & 63]);
    out.push_back(left > 1 ? kAlphabet[group >> 6 & 63] : '=');
    out.push_back(left > 2 ? kAlphabet[group & 63] : '=');
  }
  String encoded(out.data(), static_cast<int32_t>(out.size()), false);
  if (encoded.isEmpty())
    return false;
  string.take(encoded);
  return true;
}
