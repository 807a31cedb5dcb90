/*
 * Converts text between UTF-16 and the 8-bit code pages through iconv. Each call first runs its
 * page number through resolve(), which swaps 0 for the process default and unknown numbers for
 * ASCII, then takes a descriptor from a cache that belongs to the calling thread. The default page
 * is the one piece of state that threads share, held in an atomic. The single-character functions
 * are thin wrappers that run decode() and encode() on one unit and check the size of the result.
 */
#include "foundation/base/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iconv.h>
#include <utility>
#include <vector>

namespace TextCodec {
namespace {

std::atomic<int32_t> g_defaultCodePage{kCodePageMacRoman};

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The byte order is named because plain "UTF-16" lets iconv write or expect a byte order mark.
constexpr const char* kUtf16Name = "UTF-16LE";
#else
constexpr const char* kUtf16Name = "UTF-16BE";
#endif

const char* iconvName(int32_t page)
{
  switch (page) {
  case kCodePageMacRoman:
    return "MACINTOSH";
  case kCodePageShiftJIS:
    return "SHIFT_JISX0213";
  case kCodePageWindowsLatin1:
    return "WINDOWS-1252";
  case kCodePageMacCentralEurope:
    return "MAC-CENTRALEUROPE";
  case kCodePageUTF8:
    return "UTF-8";
  default:
    return "ASCII";
  }
}

// iconv descriptors are not thread-safe and costly to open, so every thread
// keeps its own, one per page and direction.
class ConverterCache
{
public:
  ~ConverterCache()
  {
    for (auto& entry : m_entries)
      iconv_close(entry.second);
  }

  iconv_t get(int32_t page, bool toUtf16)
  {
    // Both directions share one key space: page 932 is 932 towards UTF-16 and -933 from it, so the
    // two never collide.
    const int32_t key = toUtf16 ? page : -page - 1;
    for (auto& entry : m_entries) {
      if (entry.first == key) {
        iconv(entry.second, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        return entry.second;
      }
    }
    iconv_t cd = toUtf16 ? iconv_open(kUtf16Name, iconvName(page)) : iconv_open(iconvName(page), kUtf16Name);
    // A failed open is not cached, so the next call for this page tries again.
    if (cd == reinterpret_cast<iconv_t>(-1))
      return cd;
    m_entries.emplace_back(key, cd);
    return cd;
  }

private:
  std::vector<std::pair<int32_t, iconv_t>> m_entries;
};

iconv_t converter(int32_t page, bool toUtf16)
{
  // The destructor closes the descriptors when the thread ends.
  thread_local ConverterCache cache;
  return cache.get(page, toUtf16);
}

bool isHighSurrogate(char16_t c)
{
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
  return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

void setDefaultCodePage(int32_t codePage)
{
  // 0 is replaced first, because resolve(0) would return the current default and leave it
  // unchanged.
  g_defaultCodePage = resolve(codePage == 0 ? kCodePageMacRoman : codePage);
}

int32_t defaultCodePage()
{
  return g_defaultCodePage;
}

int32_t resolve(int32_t codePage)
{
  switch (codePage) {
  case kCodePageDefault:
    return g_defaultCodePage;
  case kCodePageMacRoman:
  case kCodePageShiftJIS:
  case kCodePageWindowsLatin1:
  case kCodePageMacCentralEurope:
  case kCodePageUTF8:
    return codePage;
  default:
    return kCodePageASCII;
  }
}

size_t maxBytesPerUnit(int32_t codePage)
{
  switch (resolve(codePage)) {
  case kCodePageUTF8:
    // Units up to U+FFFF take at most 3 bytes; a surrogate pair takes 4, which is 2 per unit.
    return 3;
  case kCodePageShiftJIS:
    return 2;
  default:
    return 1;
  }
}

bool decode(const char* text, size_t bytes, int32_t codePage, std::u16string& out)
{
  out.clear();
  if (bytes == 0)
    return true;
  iconv_t cd = converter(resolve(codePage), true);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  // A byte gives at most one character of two units (JIS X 0213 pairs).
  std::vector<char16_t> units(bytes * 2 + 4);
  char* in = const_cast<char*>(text);
  size_t inLeft = bytes;
  char* outPtr = reinterpret_cast<char*>(units.data());
  size_t outLeft = units.size() * sizeof(char16_t);
  // Stops at the first invalid or cut-off sequence, for instance a lone Shift-JIS lead byte.
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return false;
  // Shift-JIS X 0213 may hold back a character that could combine with the next one; this call
  // writes it out.
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return false;
  // outLeft counts bytes: 3 ASCII bytes get 10 units (20 bytes) and leave 14, so (20 - 14) / 2 = 3
  // units.
  out.assign(units.data(), (units.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
  return true;
}

bool encode(const char16_t* units, size_t count, int32_t codePage, std::string& out, size_t maxBytes,
            bool strict)
{
  out.clear();
  if (count == 0 || maxBytes == 0)
    return true;
  iconv_t cd = converter(resolve(codePage), false);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  const size_t capacity = std::min(maxBytes, count * 4 + 8);
  std::vector<char> bytes(capacity);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
  size_t inLeft = count * sizeof(char16_t);
  char* outPtr = bytes.data();
  size_t outLeft = capacity;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
      break;
    // A full buffer counts as success: iconv stops before a character that does not fit, so the
    // text ends on a whole one.
    if (errno == E2BIG)
      break;
    if (errno != EILSEQ && errno != EINVAL)
      return false;
    // A character that the page lacks (or a broken surrogate pair).
    if (strict)
      return false;
    if (outLeft == 0)
      break;
    *outPtr++ = '?';
    --outLeft;
    const char16_t* unit = reinterpret_cast<const char16_t*>(in);
    // A valid pair is skipped whole and gives one '?', while a lone surrogate skips only its own 2
    // bytes.
    const size_t skip = inLeft >= 4 && isHighSurrogate(unit[0]) && isLowSurrogate(unit[1]) ? 4 : 2;
    in += std::min(skip, inLeft);
    // Must follow the move of `in`, which needs the old inLeft.
    inLeft -= std::min(skip, inLeft);
  }
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft); // flush pending state where it still fits
  out.assign(bytes.data(), capacity - outLeft);
  return true;
}

bool widenChar(char c, int32_t codePage, char16_t& out)
{
  std::u16string units;
  if (!decode(&c, 1, codePage, units) || units.size() != 1)
    return false;
  out = units[0];
  return true;
}

bool narrowChar(char16_t c, int32_t codePage, char& out)
{
  std::string bytes;
  // Strict keeps '?' from passing as a result, and the size check turns down characters of several
  // bytes, such as é in UTF-8.
  if (!encode(&c, 1, codePage, bytes, SIZE_MAX, true) || bytes.size() != 1)
    return false;
  out = bytes[0];
  return true;
}

} // namespace TextCodec
