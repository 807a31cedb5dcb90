/*
 * Wraps ICU for 16-bit text: normalization, case mapping, case-insensitive order and character
 * classes. The functions that produce text guess a buffer size, call ICU, and call it once more
 * with the exact length if the guess was too small. Nothing is kept between calls. Lengths are
 * passed to ICU as 32-bit numbers, so texts must stay below 2^31 units.
 */
#include "foundation/base/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace UnicodeText {
namespace {

const UNormalizer2* normalizer(int32_t form, UErrorCode* status)
{
  switch (form) {
  case 0:
    return unorm2_getNFCInstance(status);
  case 2:
    return unorm2_getNFKCInstance(status);
  case 3:
    return unorm2_getNFKDInstance(status);
  default:
    return unorm2_getNFDInstance(status);
  }
}

using CaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// `units` must not point into `out`, which is overwritten before ICU reads the input.
bool mapCase(CaseMapper mapper, const char16_t* units, size_t count, std::u16string& out)
{
  out.assign(count + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  // The empty locale name selects the root locale, so the result does not depend on the user's
  // language.
  int32_t length =
      mapper(out.data(), static_cast<int32_t>(out.size()), units, static_cast<int32_t>(count), "", &status);
  // On overflow ICU still returns the full length needed. The status must be reset, since ICU
  // functions do nothing when handed a failure. A result that exactly fills the second buffer has
  // no terminator, which is a warning and not a failure.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = mapper(out.data(), length, units, static_cast<int32_t>(count), "", &status);
  }
  if (U_FAILURE(status))
    return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

// A mapping that changes the length returns the input: upper case of ß is "SS", two units, so ß
// stays.
char16_t mapChar(CaseMapper mapper, char16_t c)
{
  UChar result[4];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = mapper(result, 4, &c, 1, "", &status);
  return U_SUCCESS(status) && length == 1 ? result[0] : c;
}

} // namespace

bool normalize(const char16_t* units, size_t count, int32_t form, std::u16string& out)
{
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* n = normalizer(form, &status);
  if (U_FAILURE(status))
    return false;
  // Room for most growth in one pass; the decomposed and compatibility forms can turn one unit
  // into several.
  out.assign(count * 4 + 16, u'\0');
  int32_t length = unorm2_normalize(n, units, static_cast<int32_t>(count), out.data(),
                                    static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = unorm2_normalize(n, units, static_cast<int32_t>(count), out.data(), length, &status);
  }
  if (U_FAILURE(status))
    return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

bool toLower(const char16_t* units, size_t count, std::u16string& out)
{
  return mapCase(u_strToLower, units, count, out);
}

bool toUpper(const char16_t* units, size_t count, std::u16string& out)
{
  return mapCase(u_strToUpper, units, count, out);
}

char16_t lowerChar(char16_t c)
{
  // ASCII is mapped without ICU: 'A' (65) + 32 is 'a' (97).
  return c < 128 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : mapChar(u_strToLower, c);
}

char16_t upperChar(char16_t c)
{
  return c < 128 ? (c >= u'a' && c <= u'z' ? c - 32 : c) : mapChar(u_strToUpper, c);
}

int32_t compareCaseInsensitive(const char16_t* a, size_t countA, const char16_t* b, size_t countB)
{
  UErrorCode status = U_ZERO_ERROR;
  const int32_t order = u_strCaseCompare(a, static_cast<int32_t>(countA), b, static_cast<int32_t>(countB),
                                         U_FOLD_CASE_DEFAULT, &status);
  // ICU promises only the sign of the order, so it is reduced to -1, 0 or 1.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool isSpace(uint32_t codePoint)
{
  return u_isspace(static_cast<UChar32>(codePoint));
}

bool isAlphanumeric(uint32_t codePoint)
{
  return u_isalnum(static_cast<UChar32>(codePoint));
}

bool isAlphabetic(uint32_t codePoint)
{
  return u_isalpha(static_cast<UChar32>(codePoint));
}

} // namespace UnicodeText
