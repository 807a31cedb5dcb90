#pragma once

#include "foundation/base/ConstString.h"

#include <cstdarg>

class IStringResult;

// The text type of the base library: one buffer from the C allocator holding
// 8-bit or 16-bit text, always zero-terminated, exactly length + 1 characters
// long. Reading it in the other width (text8, text16, getChar8, getChar16)
// converts the storage in place with code page 0, so a String is never shared
// between threads, not even by readers.
class String : public ConstString
{
public:
  String();
  // With `terminated`, at most the zero-terminated length; without it exactly
  // `length` characters, zeros included (a negative length gives empty text).
  String(const char* text, int32_t length = -1, bool terminated = true);
  String(const char16_t* text, int32_t length = -1, bool terminated = true);
  // 8-bit text converted to 16-bit text in the code page.
  String(const char* text, int32_t codePage, int32_t length, bool terminated = true);
  // A copy in the other's width, stopping at its first zero character.
  String(const ConstString& other, int32_t length = -1);
  String(const String& other);
  // Takes the other's buffer; the other is left without text.
  String(String&& other) noexcept;
  ~String() override;

  String& operator=(const String& other) { return assign(other); }
  String& operator=(String&& other) noexcept { return take(other); }

  const char* text8() const override;
  const char16_t* text16() const override;
  char getChar8(int32_t index) const override;
  char16_t getChar16(int32_t index) const override;
  // Reads a text object back: 16-bit strings take UTF-16 code units, 8-bit
  // strings the text in the encoding (0xFFFF: ASCII). Not virtual in ConstString.
  virtual bool fromCFString(const FoundationString* string, uint32_t encoding = 0xFFFF);

  // Assignment. Assigning null or the own buffer changes nothing.
  String& assign(const char* text, int32_t length = -1, bool terminated = true);
  String& assign(const char16_t* text, int32_t length = -1, bool terminated = true);
  String& assign(const ConstString& other, int32_t length = -1);
  String& assign(char16_t c, int32_t count);
  String& take(String& other);
  // Takes a zero-terminated buffer from the C allocator of the given width.
  void adoptBuffer(void* buffer, bool wide);

  // Width conversion; true when the string now has the asked width.
  bool makeWide(int32_t codePage);
  bool makeNarrow(int32_t codePage);
  bool normalize(int32_t form);
  // Answers the characters written plus one (with no destination: the size
  // needed including the terminator), or 0 when nothing converted.
  static int32_t multiByteToWide(char16_t* destination, const char* source, int32_t destinationCharacters,
                                 int32_t codePage);
  // With no destination: the most bytes the text can need, terminator not
  // included. Characters that the code page lacks become '?'.
  static int32_t wideToMultiByte(char* destination, const char16_t* source, int32_t destinationBytes,
                                 int32_t codePage);

  // Every change of the length goes through here; no spare capacity is kept.
  bool resize(uint32_t length, bool wide, bool fill = false);

  // Formatting: 8-bit through the C library, 16-bit through our own formatter
  // where "%s" and "%S" both take zero-terminated 16-bit text.
  String& printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  String& vprintf(const char* format, va_list args);
  String& printfWide(const char16_t* format, ...);
  String& vprintfWide(const char16_t* format, va_list args);
  String& printInt64(int64_t value);

  // Editing.
  String& append(const ConstString& other, int32_t count = -1);
  String& append(const char16_t* text, int32_t count = -1);
  String& append(const char* text, int32_t count = -1);
  String& append(char c, int32_t count = 1);
  String& append(char16_t c, int32_t count = 1);
  bool setChar8(int32_t index, char c);
  bool setChar16(int32_t index, char16_t c);
  String& replace(int32_t index, int32_t count, const char16_t* text, int32_t textCount = -1);
  String& remove(int32_t index = 0, int32_t count = -1);
  bool replaceChars8(const char* characters, char replacement);
  bool replaceChars16(const char16_t* characters, char16_t replacement);
  // 0 white space, 1 up to the first and after the last alphanumeric character,
  // 2 the same for alphabetic characters. True when the text changed.
  bool trim(int32_t kind = 0);
  void toLower();
  void toUpper();
  void toUpperAt(int32_t index);
  void toStringResult(IStringResult* result);

private:
  bool ownsPointer(const void* pointer) const;
  void freeBuffer();
  template <typename T> String& appendRaw(const T* text, uint32_t count);
  bool setUnits(const std::u16string& units);
  bool storeChar(uint32_t at, bool zero, char narrow, char16_t wide);
  void mapCase(bool upper);
  template <typename T> String& assignUnits(const T* text, int32_t length, bool terminated);
};
