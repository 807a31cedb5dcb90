#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Conversion between 16-bit text (UTF-16 code units) and the 8-bit code pages
// that the string classes know. Code page numbers are those of the strings:
// 0 is the process default, unknown numbers mean ASCII.
namespace TextCodec {

constexpr int32_t kCodePageDefault = 0;
constexpr int32_t kCodePageMacRoman = 2;
constexpr int32_t kCodePageShiftJIS = 932;
constexpr int32_t kCodePageWindowsLatin1 = 1252;
constexpr int32_t kCodePageMacCentralEurope = 10029;
constexpr int32_t kCodePageUTF8 = 65001;
constexpr int32_t kCodePageASCII = 20127;

// The page that code page 0 stands for: Mac Roman until the user-interface
// language is found to be Japanese, then Shift-JIS. Set once at start-up.
void setDefaultCodePage(int32_t codePage);
int32_t defaultCodePage();

// The concrete page a code page number selects (0 resolved, unknown -> ASCII).
int32_t resolve(int32_t codePage);

// Decodes `bytes` bytes of 8-bit text. False when the bytes are not valid
// text in the code page; `out` is then unspecified.
bool decode(const char* text, size_t bytes, int32_t codePage, std::u16string& out);

// Encodes 16-bit text, writing at most `maxBytes` bytes and never splitting a
// character. A character that the code page lacks becomes '?', or makes the
// call fail when `strict` is set.
bool encode(const char16_t* units, size_t count, int32_t codePage, std::string& out,
            size_t maxBytes = SIZE_MAX, bool strict = false);

// The most bytes one 16-bit code unit can take in the code page.
size_t maxBytesPerUnit(int32_t codePage);

// One character in the other width; false unless it converts to exactly one
// character (no '?' substitution).
bool widenChar(char c, int32_t codePage, char16_t& out);
bool narrowChar(char16_t c, int32_t codePage, char& out);

} // namespace TextCodec
