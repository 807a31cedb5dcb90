#pragma once

#include <cstdint>
#include <string>

class FoundationString;
class String;

// Compare mode of comparisons and searches: 0 case-sensitive, anything else
// case-insensitive.
enum EStringCompareMode
{
  kCaseSensitive = 0,
  kCaseInsensitive = 1
};

// A non-owning view of 8-bit text (in a code page) or 16-bit text (UTF-16
// code units). The length word keeps the length in its low 30 bits and the
// 16-bit flag in bit 30; bit 31 belongs to whoever set it and is never touched.
// The view never converts: reading it in the other width answers empty text.
// Every read-only operation of `String` lives here.
class ConstString
{
public:
  static constexpr uint32_t kLengthMask = 0x3FFFFFFF;
  static constexpr uint32_t kWideFlag = 0x40000000;
  static constexpr uint32_t kKeptFlag = 0x80000000;

  // A negative length takes the zero-terminated length (0 for null).
  ConstString(const char* text, int32_t length = -1);
  ConstString(const char16_t* text, int32_t length = -1);
  // A view into `other`, `offset` characters in; a negative length takes the rest.
  ConstString(const ConstString& other, int32_t offset, int32_t length = -1);
  ConstString(const ConstString& other) = default;
  ConstString& operator=(const ConstString& other) = default;

  // The slot order of these operations is a binary contract.
  virtual ~ConstString();
  virtual int32_t length() const;
  virtual const char* text8() const;
  virtual const char16_t* text16() const;
  virtual const char16_t* text() const;
  virtual const void* ptr() const;
  virtual char getChar8(int32_t index) const;
  virtual char16_t getChar16(int32_t index) const;
  // A new text object; 0xFFFF selects ASCII for 8-bit and UTF-16 for 16-bit
  // text. Null when the text is not valid in the encoding. The caller releases it.
  virtual FoundationString* toCFString(uint32_t encoding = 0xFFFF, bool isMutable = false) const;

  bool isWide() const { return m_lengthWord & kWideFlag; }
  bool isEmpty() const { return !m_text || lengthBits() == 0; }
  uint32_t lengthWord() const { return m_lengthWord; }

  // Hands the text to the caller (who frees it with free()); no text is left.
  void* detachBuffer();

  // Reading.
  bool extract(String& result, int32_t index, int32_t count = -1) const;
  int32_t copyTo8(char* destination, int32_t index = 0, int32_t count = -1) const;
  int32_t copyTo16(char16_t* destination, int32_t index = 0, int32_t count = -1) const;
  bool testChar8(int32_t index, char c) const;
  bool testChar16(int32_t index, char16_t c) const;
  bool isDigit(int32_t index) const;
  bool isAsciiString() const;

  // Comparison: negative, 0 or positive. A negative count compares whole texts.
  int32_t compare(const ConstString& other, int32_t mode = kCaseSensitive) const;
  int32_t compare(const ConstString& other, int32_t count, int32_t mode) const;
  int32_t compareAt(int32_t index, const ConstString& other, int32_t count = -1,
                    int32_t mode = kCaseSensitive) const;
  bool startsWith(const ConstString& other, int32_t mode = kCaseSensitive) const;

  // Search: the index found or -1. A negative end means the last index.
  int32_t findNext(int32_t start, const ConstString& other, int32_t count = -1, int32_t mode = kCaseSensitive,
                   int32_t end = -1) const;
  int32_t findNext(int32_t start, char c, int32_t mode = kCaseSensitive, int32_t end = -1) const;
  int32_t findNext(int32_t start, char16_t c, int32_t mode = kCaseSensitive, int32_t end = -1) const;
  int32_t findPrev(int32_t start, const ConstString& other, int32_t count = -1,
                   int32_t mode = kCaseSensitive) const;
  int32_t findPrev(int32_t start, char c, int32_t mode = kCaseSensitive) const;
  int32_t findPrev(int32_t start, char16_t c, int32_t mode = kCaseSensitive) const;

  // Number scanning from `index`; with `scanToEnd` a failed attempt is retried
  // one character further on until the text ends.
  bool scanInt64(int64_t& value, int32_t index = 0, bool scanToEnd = true) const;
  bool scanUInt64(uint64_t& value, int32_t index = 0, bool scanToEnd = true) const;
  bool scanInt32(int32_t& value, int32_t index = 0, bool scanToEnd = true) const;
  bool scanFloat(double& value, int32_t index = 0, bool scanToEnd = true) const;

  // Hash-table functions: h = (h * 64 + c) mod tableSize per character.
  static uint32_t HashString8(const char* text, uint32_t tableSize);
  static uint32_t HashString16(const char16_t* text, uint32_t tableSize);

protected:
  ConstString() : m_text(nullptr), m_lengthWord(0) {}

  uint32_t lengthBits() const { return m_lengthWord & kLengthMask; }
  void setLengthBits(uint32_t length)
  {
    m_lengthWord = (m_lengthWord & ~kLengthMask) | (length & kLengthMask);
  }
  void setWideFlag(bool wide)
  {
    m_lengthWord = wide ? (m_lengthWord | kWideFlag) : (m_lengthWord & ~kWideFlag);
  }
  const char* raw8() const { return static_cast<const char*>(m_text); }
  const char16_t* raw16() const { return static_cast<const char16_t*>(m_text); }

  // A `String` converts its storage in place when read in the other width, so
  // even its const readers change these.
  mutable void* m_text;
  mutable uint32_t m_lengthWord;

private:
  int32_t findIn(int32_t from, int32_t to, const ConstString& other, int32_t count, int32_t mode,
                 bool backwards) const;
  template <typename T> int32_t copyOut(T* destination, int32_t index, int32_t count) const;
  // The 8-bit text from `index` on that number scanning reads; false when there is none.
  bool scanSource(int32_t index, std::string& text) const;
  template <typename T>
  bool scanNumber(const char* format, T& value, int32_t index, bool scanToEnd, bool decimalComma) const;
};
