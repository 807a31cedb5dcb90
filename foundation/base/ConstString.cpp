/*
 * Reads, compares, searches and scans text that it only points to, described by a pointer and one
 * word with the length and a flag for 16-bit units. The text need not end in a zero, so the
 * reading helpers work with the stored length. Where two widths meet, one side is converted with
 * code page 0: comparisons widen the 8-bit side, searches convert the needle to the width of the
 * searched text, and copies convert to the width of the destination. The find and scan calls
 * funnel into findIn and scanNumber.
 */
#include "foundation/base/ConstString.h"

#include "foundation/base/FoundationString.h"
#include "foundation/base/String.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/UnicodeText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Stand for text that is null or of the other width, so that text8 and text16 never answer null.
const char kEmpty8[1] = {0};
const char16_t kEmpty16[1] = {0};

// Case folding of the C locale: only 'A'-'Z' have a lower case.
char fold8(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

char16_t fold16(char16_t c)
{
  return UnicodeText::lowerChar(c);
}

// The two overloads let findUnits fold either width with the same template code.
char foldUnit(char c)
{
  return fold8(c);
}
char16_t foldUnit(char16_t c)
{
  return fold16(c);
}

// strcmp / strncmp / strcasecmp / strncasecmp, bounded by the view lengths.
int32_t compareBytes(const char* a, uint32_t lengthA, const char* b, uint32_t lengthB, int32_t count,
                     bool fold)
{
  // A negative count means no limit. The loop still ends, because past both lengths the two sides
  // read as zero.
  const uint32_t limit = count < 0 ? UINT32_MAX : static_cast<uint32_t>(count);
  for (uint32_t i = 0; i < limit; ++i) {
    // The end of a view reads as zero, so "ab" against "abc" gives 0 - 99 and the shorter text
    // sorts first. Unsigned values place bytes from 128 up behind ASCII.
    unsigned char ca = i < lengthA ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char cb = i < lengthB ? static_cast<unsigned char>(b[i]) : 0;
    if (fold) {
      ca = static_cast<unsigned char>(fold8(static_cast<char>(ca)));
      cb = static_cast<unsigned char>(fold8(static_cast<char>(cb)));
    }
    if (ca != cb)
      return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
    // A zero inside both views ends the comparison too, even when more text follows.
    if (ca == 0)
      return 0;
  }
  return 0;
}

int32_t compareUnits(const char16_t* a, uint32_t lengthA, const char16_t* b, uint32_t lengthB, int32_t count)
{
  const uint32_t limit = count < 0 ? UINT32_MAX : static_cast<uint32_t>(count);
  for (uint32_t i = 0; i < limit; ++i) {
    // Here only the lengths end the text: a zero unit is compared like any other, unlike in
    // compareBytes.
    const bool endA = i >= lengthA;
    const bool endB = i >= lengthB;
    if (endA || endB)
      return endA && endB ? 0 : endA ? -1 : 1;
    if (a[i] != b[i])
      return static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
  }
  return 0;
}

// 16-bit text of a view: its own units, or a code-page-0 conversion of its
// 8-bit text up to the first zero (as a converted copy would hold).
struct WideText
{
  // Points either at the view's own text or into storage below, so a copied WideText would still
  // refer to the first object's storage.
  const char16_t* units = nullptr;
  uint32_t length = 0;
  std::u16string storage;
};

// Answers the first matching position, or -1. The end bounds where a match may start, not where it
// finishes, and a backward search ignores it and runs down to 0.
template <typename T>
int32_t findUnits(const T* text, uint32_t length, const T* needle, uint32_t needleLength, int32_t start,
                  int32_t end, bool fold, bool backwards)
{
  if (needleLength == 0 || needleLength > length)
    return -1;
  // The needle is folded once in a copy, while the text is folded unit by unit as it is compared.
  std::basic_string<T> folded(needle, needleLength);
  if (fold)
    for (T& c : folded)
      c = foldUnit(c);
  auto matches = [&](uint32_t p) {
    for (uint32_t i = 0; i < needleLength; ++i) {
      const T c = fold ? foldUnit(text[p + i]) : text[p + i];
      if (c != folded[i])
        return false;
    }
    return true;
  };
  // The length check above keeps this from wrapping. For "bc" in "abcabc" it is 4, so a backward
  // search from 5 starts at 4 and matches there.
  const int32_t last = static_cast<int32_t>(length - needleLength);
  if (backwards) {
    for (int32_t p = std::min(start, last); p >= 0; --p)
      if (matches(static_cast<uint32_t>(p)))
        return p;
  } else {
    for (int32_t p = std::max(start, 0); p <= std::min(end, last); ++p)
      if (matches(static_cast<uint32_t>(p)))
        return p;
  }
  return -1;
}

} // namespace

namespace {

bool asWide(const ConstString& s, const char16_t* units, const char* bytes, uint32_t length, WideText& out)
{
  if (s.isWide()) {
    out.units = units;
    out.length = length;
    return true;
  }
  // Decoding stops at the first zero byte. A result without any units counts as failure, so
  // callers can rely on non-empty text.
  if (!TextCodec::decode(bytes, strnlen(bytes, length), TextCodec::kCodePageDefault, out.storage) ||
      out.storage.empty())
    return false;
  out.units = out.storage.data();
  out.length = static_cast<uint32_t>(out.storage.size());
  return true;
}

} // namespace

// Keeps the pointer without copying, so the text must outlive the view. A negative length means
// the text is zero-terminated and gets measured; null text has length 0 whatever length is passed.
ConstString::ConstString(const char* text, int32_t length)
    : m_text(const_cast<char*>(text)), m_lengthWord(!text        ? 0
                                                    : length < 0 ? static_cast<uint32_t>(strlen(text))
                                                                 : static_cast<uint32_t>(length))
{
  m_lengthWord &= kLengthMask;
}

ConstString::ConstString(const char16_t* text, int32_t length)
    : m_text(const_cast<char16_t*>(text)),
      m_lengthWord(!text        ? 0
                   : length < 0 ? static_cast<uint32_t>(std::char_traits<char16_t>::length(text))
                                : static_cast<uint32_t>(length))
{
  // The flag is set even for null text, so an empty view made from a char16_t pointer still
  // reports itself as wide.
  m_lengthWord = (m_lengthWord & kLengthMask) | kWideFlag;
}

ConstString::ConstString(const ConstString& other, int32_t offset, int32_t length)
    : m_text(nullptr), m_lengthWord(other.m_lengthWord & kWideFlag)
{
  const uint32_t total = other.m_text ? other.lengthBits() : 0;
  // Offset and length are clamped to the source: offset 2 and length 10 on "hello" give start 2
  // and rest 3, hence "llo". An offset past the end gives an empty view.
  const uint32_t start = offset <= 0 ? 0 : std::min(static_cast<uint32_t>(offset), total);
  const uint32_t rest = total - start;
  // The pointer steps in bytes here, so 16-bit text needs twice the offset.
  if (other.m_text)
    m_text = static_cast<char*>(other.m_text) + start * (other.isWide() ? 2 : 1);
  setLengthBits(length < 0 ? rest : std::min(static_cast<uint32_t>(length), rest));
}

ConstString::~ConstString() = default;

int32_t ConstString::length() const
{
  return static_cast<int32_t>(lengthBits());
}

const char* ConstString::text8() const
{
  return isWide() || !m_text ? kEmpty8 : raw8();
}

const char16_t* ConstString::text16() const
{
  return !isWide() || !m_text ? kEmpty16 : raw16();
}

const char16_t* ConstString::text() const
{
  return text16();
}

const void* ConstString::ptr() const
{
  return m_text;
}

char ConstString::getChar8(int32_t index) const
{
  // Nothing is converted: asking 16-bit text for an 8-bit character answers 0, just like an index
  // out of range.
  if (isWide() || !m_text || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return 0;
  return raw8()[index];
}

char16_t ConstString::getChar16(int32_t index) const
{
  if (!isWide() || !m_text || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return 0;
  return raw16()[index];
}

FoundationString* ConstString::toCFString(uint32_t encoding, bool isMutable) const
{
  const uint32_t length = m_text ? lengthBits() : 0;
  // 16-bit text ignores the encoding argument. 8-bit text uses it, with ASCII in place of the
  // default, and ends at its first zero byte.
  if (isWide())
    return FoundationString::createWithCharacters(raw16(), length, isMutable);
  if (encoding == FoundationString::kEncodingDefault)
    encoding = FoundationString::kEncodingASCII;
  return FoundationString::createWithCString(m_text ? raw8() : "", m_text ? strnlen(raw8(), length) : 0,
                                             encoding, isMutable);
}

// Gives up the pointer without freeing anything; the view is left empty and the caller becomes
// responsible for the block.
void* ConstString::detachBuffer()
{
  void* text = m_text;
  m_text = nullptr;
  setLengthBits(0);
  return text;
}

bool ConstString::extract(String& result, int32_t index, int32_t count) const
{
  // When the index is out of range the result string is left as it was, not emptied.
  if (isEmpty() || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return false;
  result.assign(ConstString(*this, index, count));
  return true;
}

// Copies at most count units and a terminating zero, so the destination needs room for one unit
// more than the answer, which leaves the zero out.
template <typename T> int32_t ConstString::copyOut(T* destination, int32_t index, int32_t count) const
{
  if (!destination)
    return 0;
  // Written first so that each later early return leaves an empty string behind.
  destination[0] = 0;
  if (isEmpty() || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return 0;
  constexpr bool wide = sizeof(T) == 2;
  if (isWide() != wide) {
    // Text of the other width is copied and converted with code page 0 first.
    String converted(*this);
    if (!(wide ? converted.makeWide(TextCodec::kCodePageDefault)
               : converted.makeNarrow(TextCodec::kCodePageDefault)))
      return 0;
    // The whole text was converted before cutting, so index and count now apply to converted
    // units. The widths match this time, so the recursion goes one level deep.
    return static_cast<const ConstString&>(converted).copyOut(destination, index, count);
  }
  const uint32_t rest = lengthBits() - static_cast<uint32_t>(index);
  const uint32_t n = count < 0 ? rest : std::min(static_cast<uint32_t>(count), rest);
  std::memcpy(destination, static_cast<const T*>(m_text) + index, n * sizeof(T));
  destination[n] = 0;
  return static_cast<int32_t>(n);
}

int32_t ConstString::copyTo8(char* destination, int32_t index, int32_t count) const
{
  return copyOut(destination, index, count);
}

int32_t ConstString::copyTo16(char16_t* destination, int32_t index, int32_t count) const
{
  return copyOut(destination, index, count);
}

bool ConstString::testChar8(int32_t index, char c) const
{
  // A position outside the text behaves like a terminating zero: testing it for 0 is true, for
  // anything else false.
  if (!m_text || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return c == 0;
  if (!isWide())
    return raw8()[index] == c;
  char16_t wide;
  return TextCodec::widenChar(c, TextCodec::kCodePageDefault, wide) && raw16()[index] == wide;
}

bool ConstString::testChar16(int32_t index, char16_t c) const
{
  if (!m_text || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return c == 0;
  if (isWide())
    return raw16()[index] == c;
  char narrow;
  // A character that cannot be narrowed does not match, rather than being compared with a
  // substitute.
  return TextCodec::narrowChar(c, TextCodec::kCodePageDefault, narrow) && raw8()[index] == narrow;
}

bool ConstString::isDigit(int32_t index) const
{
  if (isEmpty() || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return false;
  // Going through unsigned char keeps bytes from 128 up from turning into huge values by sign
  // extension.
  const uint32_t c = isWide() ? raw16()[index] : static_cast<unsigned char>(raw8()[index]);
  if (c >= (isWide() ? 256u : 128u))
    return false;
  return c >= '0' && c <= '9';
}

bool ConstString::isAsciiString() const
{
  // Empty and null text pass, since there is no character to object to.
  for (uint32_t i = 0; m_text && i < lengthBits(); ++i) {
    const uint32_t c = isWide() ? raw16()[i] : static_cast<unsigned char>(raw8()[i]);
    if (c >= 128)
      return false;
  }
  return true;
}

int32_t ConstString::compare(const ConstString& other, int32_t mode) const
{
  return compare(other, -1, mode);
}

int32_t ConstString::compare(const ConstString& other, int32_t count, int32_t mode) const
{
  // The order of these checks decides the edge cases: a count of 0 makes any two texts equal, two
  // empty texts are equal, and an empty text sorts before a non-empty one.
  if (count == 0)
    return 0;
  if (other.isEmpty())
    return isEmpty() ? 0 : 1;
  if (isEmpty())
    return -1;
  if (!isWide() && !other.isWide())
    return compareBytes(raw8(), lengthBits(), other.raw8(), other.lengthBits(), count,
                        mode != kCaseSensitive);
  WideText a, b;
  // Text that cannot be widened sorts behind the other text; if neither can be, this one counts as
  // the greater.
  if (!asWide(*this, raw16(), raw8(), lengthBits(), a))
    return 1;
  if (!asWide(other, other.raw16(), other.raw8(), other.lengthBits(), b))
    return -1;
  if (mode == kCaseSensitive)
    return compareUnits(a.units, a.length, b.units, b.length, count);
  const uint32_t limit = count < 0 ? UINT32_MAX : static_cast<uint32_t>(count);
  // The count is applied by shortening both lengths, so it limits the units taken from each side.
  return UnicodeText::compareCaseInsensitive(a.units, std::min(a.length, limit), b.units,
                                             std::min(b.length, limit));
}

int32_t ConstString::compareAt(int32_t index, const ConstString& other, int32_t count, int32_t mode) const
{
  if (count == 0)
    return 0;
  if (other.isEmpty())
    return isEmpty() ? 0 : 1;
  if (isEmpty())
    return -1;
  if (index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return -1;
  // The index moves only this text's start; the other text is compared from its beginning. The
  // temporary view shares the characters.
  return ConstString(*this, index).compare(other, count, mode);
}

bool ConstString::startsWith(const ConstString& other, int32_t mode) const
{
  // An empty prefix matches only an empty text, so callers cannot count on it matching everything.
  if (other.isEmpty())
    return isEmpty();
  if (isEmpty())
    return false;
  if (!isWide() && !other.isWide()) {
    if (lengthBits() < other.lengthBits())
      return false;
    // Limiting the count to the prefix length makes "Hello" start with "he" when case is ignored,
    // since two bytes are compared.
    return compareBytes(raw8(), lengthBits(), other.raw8(), other.lengthBits(),
                        static_cast<int32_t>(other.lengthBits()), mode != kCaseSensitive) == 0;
  }
  WideText a, b;
  if (!asWide(*this, raw16(), raw8(), lengthBits(), a) ||
      !asWide(other, other.raw16(), other.raw8(), other.lengthBits(), b))
    return false;
  // Lengths are checked after widening, because multi-byte text can have fewer units than bytes.
  if (a.length < b.length)
    return false;
  if (mode == kCaseSensitive)
    return std::equal(b.units, b.units + b.length, a.units);
  return UnicodeText::compareCaseInsensitive(a.units, b.length, b.units, b.length) == 0;
}

int32_t ConstString::findIn(int32_t from, int32_t to, const ConstString& other, int32_t count, int32_t mode,
                            bool backwards) const
{
  if (isEmpty() || other.isEmpty())
    return -1;
  const uint32_t length = lengthBits();
  uint32_t needleLength = other.lengthBits();
  // The count shortens the needle in its own units, before any conversion to the other width.
  if (count >= 0)
    needleLength = std::min(needleLength, static_cast<uint32_t>(count));
  if (needleLength == 0)
    return -1;
  // A backward search from outside the text begins at the last character. A forward start past the
  // end is kept as it is, so its loop finds nothing.
  if (from < 0 || static_cast<uint32_t>(from) >= length)
    from = backwards ? static_cast<int32_t>(length) - 1 : std::max(from, 0);
  // An end outside the text means no restriction, which is how a negative end searches everything.
  if (to < 0 || static_cast<uint32_t>(to) >= length)
    to = backwards ? 0 : static_cast<int32_t>(length) - 1;
  const bool fold = mode != kCaseSensitive;
  // The needle is searched in this text's width (code page 0).
  if (isWide()) {
    std::u16string converted;
    const char16_t* needle = other.raw16();
    if (!other.isWide()) {
      if (!TextCodec::decode(other.raw8(), strnlen(other.raw8(), needleLength), TextCodec::kCodePageDefault,
                             converted) ||
          converted.empty())
        return -1;
      needle = converted.data();
      needleLength = static_cast<uint32_t>(converted.size());
    }
    return findUnits(raw16(), length, needle, needleLength, from, to, fold, backwards);
  }
  std::string converted;
  const char* needle = other.raw8();
  if (other.isWide()) {
    if (!TextCodec::encode(other.raw16(), needleLength, TextCodec::kCodePageDefault, converted, SIZE_MAX,
                           true) ||
        converted.empty())
      return -1;
    needle = converted.data();
    needleLength = static_cast<uint32_t>(converted.size());
  }
  // The answer is an index in this text's own units, whichever width the needle had.
  return findUnits(raw8(), length, needle, needleLength, from, to, fold, backwards);
}

int32_t ConstString::findNext(int32_t start, const ConstString& other, int32_t count, int32_t mode,
                              int32_t end) const
{
  return findIn(std::max(start, 0), end, other, count, mode, false);
}

int32_t ConstString::findNext(int32_t start, char c, int32_t mode, int32_t end) const
{
  // The view points at the parameter itself, which lives until the search has returned.
  return findIn(std::max(start, 0), end, ConstString(&c, 1), 1, mode, false);
}

int32_t ConstString::findNext(int32_t start, char16_t c, int32_t mode, int32_t end) const
{
  return findIn(std::max(start, 0), end, ConstString(&c, 1), 1, mode, false);
}

int32_t ConstString::findPrev(int32_t start, const ConstString& other, int32_t count, int32_t mode) const
{
  // The start is passed on unclamped, so a negative one searches backwards from the end of the
  // text.
  return findIn(start, 0, other, count, mode, true);
}

int32_t ConstString::findPrev(int32_t start, char c, int32_t mode) const
{
  return findIn(start, 0, ConstString(&c, 1), 1, mode, true);
}

int32_t ConstString::findPrev(int32_t start, char16_t c, int32_t mode) const
{
  return findIn(start, 0, ConstString(&c, 1), 1, mode, true);
}

bool ConstString::scanSource(int32_t index, std::string& text) const
{
  if (isEmpty() || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return false;
  const uint32_t rest = lengthBits() - static_cast<uint32_t>(index);
  if (isWide())
    return TextCodec::encode(raw16() + index, rest, TextCodec::kCodePageDefault, text);
  // sscanf needs a terminating zero, which a view may lack, so the text is copied, up to its first
  // zero.
  text.assign(raw8() + index, strnlen(raw8() + index, rest));
  return true;
}

template <typename T>
bool ConstString::scanNumber(const char* format, T& value, int32_t index, bool scanToEnd,
                             bool decimalComma) const
{
  std::string text;
  if (!scanSource(index, text))
    return false;
  if (decimalComma) {
    // Both decimal separators are accepted.
    const size_t comma = text.find(',');
    // Only the first comma is replaced: "1,5" reads as 1.5, while "1,234,5" reads as 1.234.
    if (comma != std::string::npos)
      text[comma] = '.';
  }
  // Each attempt starts one character further on.
  for (size_t i = 0; i < text.size(); ++i) {
    T v{};
    // With scanToEnd, "abc42" fails at "abc42", "bc42" and "c42" and then yields 42; without it
    // the first failure ends the scan. The caller's value is written on success only.
    if (sscanf(text.c_str() + i, format, &v) == 1) {
      value = v;
      return true;
    }
    if (!scanToEnd)
      return false;
  }
  return false;
}

bool ConstString::scanInt64(int64_t& value, int32_t index, bool scanToEnd) const
{
  // "%lld" requires a long long, which int64_t need not be, so the number is read into a local
  // first.
  long long v = 0;
  if (!scanNumber("%lld", v, index, scanToEnd, false))
    return false;
  value = v;
  return true;
}

bool ConstString::scanUInt64(uint64_t& value, int32_t index, bool scanToEnd) const
{
  unsigned long long v = 0;
  if (!scanNumber("%llu", v, index, scanToEnd, false))
    return false;
  value = v;
  return true;
}

bool ConstString::scanInt32(int32_t& value, int32_t index, bool scanToEnd) const
{
  int64_t wide = 0;
  if (!scanInt64(wide, index, scanToEnd))
    return false;
  // Keeps the low 32 bits, so "4294967295" gives -1 and text of an unsigned 32-bit number keeps
  // its bit pattern.
  value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
  return true;
}

bool ConstString::scanFloat(double& value, int32_t index, bool scanToEnd) const
{
  return scanNumber("%lf", value, index, scanToEnd, true);
}

uint32_t ConstString::HashString8(const char* text, uint32_t tableSize)
{
  if (!text || tableSize == 0)
    return 0;
  uint32_t h = 0;
  // Reducing at each step keeps h below the table size. For "AB" and 50 buckets, 65 gives 15, then
  // 15 * 64 + 66 = 1026 gives 26. Bytes from 128 up are sign-extended, which affects their bucket.
  for (; *text; ++text)
    h = (h * 64 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)))) % tableSize;
  return h;
}

uint32_t ConstString::HashString16(const char16_t* text, uint32_t tableSize)
{
  if (!text || tableSize == 0)
    return 0;
  uint32_t h = 0;
  // ASCII text lands in the same bucket as with HashString8; higher units are added without sign
  // extension, so other text may not.
  for (; *text; ++text)
    h = (h * 64 + *text) % tableSize;
  return h;
}
