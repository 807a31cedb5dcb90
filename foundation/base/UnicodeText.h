#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Unicode services of the string classes over 16-bit text: normalization,
// case mapping without a locale, case-insensitive order and character classes.
namespace UnicodeText {

// Forms: 0 composed, 1 decomposed, 2 compatibility composed, 3 compatibility
// decomposed; any other value decomposed. False when the text is not valid.
bool normalize(const char16_t* units, size_t count, int32_t form, std::u16string& out);

bool toLower(const char16_t* units, size_t count, std::u16string& out);
bool toUpper(const char16_t* units, size_t count, std::u16string& out);

// The lower (upper) case of one code unit, or the unit itself when its mapping
// takes more than one unit.
char16_t lowerChar(char16_t c);
char16_t upperChar(char16_t c);

// Case-insensitive order of two texts: -1, 0 or 1.
int32_t compareCaseInsensitive(const char16_t* a, size_t countA, const char16_t* b, size_t countB);

// Character classes of characters at and above 128.
bool isSpace(uint32_t codePoint);
bool isAlphanumeric(uint32_t codePoint);
bool isAlphabetic(uint32_t codePoint);

} // namespace UnicodeText
