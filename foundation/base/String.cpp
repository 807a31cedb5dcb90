/*
 * Implements the owning text class, whose single C-allocated buffer holds either 8-bit or 16-bit
 * units, with the width and length kept in one word. Assignments size the buffer through resize,
 * copy the units and then record the length. Reading in the other width converts the text in
 * place, even through const methods. Those conversions go through TextCodec and build the new
 * buffer before the old one is freed, so a failed conversion keeps the old text.
 */
#include "foundation/base/String.h"

#include "foundation/base/FoundationString.h"
#include "foundation/base/IString.h"
#include "foundation/base/IStringResult.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/UnicodeText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Handed out when a conversion fails, so that readers still get valid zero-terminated text.
const char kEmpty8[1] = {0};
const char16_t kEmpty16[1] = {0};

size_t length16(const char16_t* text)
{
  return std::char_traits<char16_t>::length(text);
}

size_t boundedLength16(const char16_t* text, size_t limit)
{
  size_t n = 0;
  while (n < limit && text[n])
    ++n;
  return n;
}

// How many characters the text constructors and assign take.
template <typename T> bool takenLength(const T* text, int32_t length, bool terminated, uint32_t& taken)
{
  // With terminated set, a negative length means up to the zero, and otherwise the count is an
  // upper limit: "ab" followed by a zero and "cd" with length 5 takes 2.
  if (terminated) {
    taken = static_cast<uint32_t>(length < 0 ? std::char_traits<T>::length(text)
                                             : std::find(text, text + length, T(0)) - text);
    return true;
  }
  // Without a terminator or a count the end is unknown, so the text is refused.
  if (length < 0)
    return false;
  taken = static_cast<uint32_t>(length);
  return true;
}

} // namespace

String::String()
{
  m_lengthWord = kWideFlag;
}

String::String(const char* text, int32_t length, bool terminated)
{
  assign(text, length, terminated);
}

String::String(const char16_t* text, int32_t length, bool terminated)
{
  // Set before assign, which ignores null text; the string is then wide all the same.
  setWideFlag(true);
  assign(text, length, terminated);
}

String::String(const char* text, int32_t codePage, int32_t length, bool terminated)
{
  assign(text, length, terminated);
  if (text)
    makeWide(codePage);
}

String::String(const ConstString& other, int32_t length)
{
  setWideFlag(other.isWide());
  assign(other, length);
}

String::String(const String& other) : String(static_cast<const ConstString&>(other)) {}

String::String(String&& other) noexcept
{
  m_text = other.m_text;
  m_lengthWord = other.m_lengthWord & ~kKeptFlag;
  // The source must let go of the buffer, or both destructors would free it.
  other.m_text = nullptr;
  other.setLengthBits(0);
}

String::~String()
{
  freeBuffer();
  setLengthBits(0);
}

void String::freeBuffer()
{
  std::free(m_text);
  m_text = nullptr;
}

bool String::ownsPointer(const void* pointer) const
{
  if (!m_text || !pointer)
    return false;
  const char* begin = static_cast<const char*>(m_text);
  // The terminator counts as part of the buffer: three wide characters span 8 bytes.
  const char* end = begin + (lengthBits() + 1) * (isWide() ? 2 : 1);
  const char* p = static_cast<const char*>(pointer);
  return p >= begin && p < end;
}

// Sizes the buffer to length + 1 units and writes the terminator, but converts nothing. For a
// non-zero length the caller must set the length bits afterwards. The length bits on entry must
// match the buffer, because its present size is computed from them. On failure the old buffer and
// flags stay.
bool String::resize(uint32_t length, bool wide, bool fill)
{
  length &= kLengthMask;
  if (length == 0) {
    freeBuffer();
    setLengthBits(0);
    setWideFlag(wide);
    return true;
  }
  const size_t unit = wide ? 2 : 1;
  const size_t wanted = (static_cast<size_t>(length) + 1) * unit;
  const uint32_t oldLength = m_text ? lengthBits() : 0;
  if (!m_text) {
    void* buffer = std::calloc(wanted, 1);
    if (!buffer)
      return false;
    m_text = buffer;
  } else {
    const size_t current = (static_cast<size_t>(oldLength) + 1) * (isWide() ? 2 : 1);
    // Equal byte sizes reuse the buffer even across widths: 7 narrow or 3 wide characters both
    // take 8 bytes.
    if (current != wanted) {
      void* buffer = std::realloc(m_text, wanted);
      if (!buffer)
        return false;
      m_text = buffer;
    }
  }
  if (wide)
    static_cast<char16_t*>(m_text)[length] = 0;
  else
    static_cast<char*>(m_text)[length] = 0;
  setWideFlag(wide);
  // Only the part beyond the old length is padded: "ab" resized to 5 gains three spaces.
  if (fill) {
    for (uint32_t i = oldLength; i < length; ++i) {
      if (wide)
        static_cast<char16_t*>(m_text)[i] = u' ';
      else
        static_cast<char*>(m_text)[i] = ' ';
    }
  }
  return true;
}

const char* String::text8() const
{
  // The conversion frees the 16-bit buffer, so a pointer obtained earlier from text16() dies here.
  // An empty wide string is not converted and stays wide.
  if (isWide() && !isEmpty() && !const_cast<String*>(this)->makeNarrow(TextCodec::kCodePageDefault))
    return kEmpty8;
  return ConstString::text8();
}

const char16_t* String::text16() const
{
  if (!isWide() && !isEmpty() && !const_cast<String*>(this)->makeWide(TextCodec::kCodePageDefault))
    return kEmpty16;
  return ConstString::text16();
}

char String::getChar8(int32_t index) const
{
  // Conversion comes before indexing, so index counts 8-bit units, which may differ from the
  // 16-bit positions.
  if (isWide() && !isEmpty() && !const_cast<String*>(this)->makeNarrow(TextCodec::kCodePageDefault))
    return 0;
  return ConstString::getChar8(index);
}

char16_t String::getChar16(int32_t index) const
{
  if (!isWide() && !isEmpty() && !const_cast<String*>(this)->makeWide(TextCodec::kCodePageDefault))
    return 0;
  return ConstString::getChar16(index);
}

// The width this string has now decides the form of the result; the encoding matters only for
// 8-bit strings.
bool String::fromCFString(const FoundationString* string, uint32_t encoding)
{
  if (!string)
    return false;
  const std::u16string& units = string->characters();
  if (isWide()) {
    // 16-bit text always takes the UTF-16 code units, up to a first zero.
    const size_t n = boundedLength16(units.data(), units.size());
    if (n == 0 || !resize(static_cast<uint32_t>(n), true)) {
      resize(0, true);
      return false;
    }
    std::memcpy(m_text, units.data(), n * sizeof(char16_t));
    setLengthBits(static_cast<uint32_t>(n));
    return true;
  }
  if (encoding == FoundationString::kEncodingDefault)
    encoding = FoundationString::kEncodingASCII;
  const size_t size = units.size() * 2 + 1;
  if (units.empty()) {
    resize(0, false);
    return true;
  }
  if (!resize(static_cast<uint32_t>(size - 1), false))
    return false;
  if (!string->getCString(static_cast<char*>(m_text), size, encoding)) {
    resize(0, false);
    return false;
  }
  const uint32_t n = static_cast<uint32_t>(strlen(raw8()));
  // Tells resize how large the buffer really is. Four units reserve 9 bytes; if they encode to 4
  // bytes, resize can then shrink the buffer to 5.
  setLengthBits(size - 1);
  resize(n, false);
  setLengthBits(n);
  return true;
}

template <typename T> String& String::assignUnits(const T* text, int32_t length, bool terminated)
{
  uint32_t n = 0;
  // Null text changes nothing; clearing the string takes an empty text.
  if (!text || text == m_text || !takenLength(text, length, terminated, n))
    return *this;
  // Text from inside this buffer is copied out first, because resize may move or cut it before the
  // copy. The second call gets a foreign pointer, so it goes no deeper.
  if (ownsPointer(text)) {
    const std::basic_string<T> copy(text, n);
    return assignUnits(copy.data(), static_cast<int32_t>(n), false);
  }
  constexpr bool wide = sizeof(T) == 2;
  // A length of 0 frees the buffer but still sets the width, so assigning empty 16-bit text leaves
  // a wide string.
  if (!resize(n, wide))
    return *this;
  if (n > 0) {
    std::memcpy(m_text, text, n * sizeof(T));
    static_cast<T*>(m_text)[n] = 0;
  }
  setLengthBits(n);
  return *this;
}

String& String::assign(const char* text, int32_t length, bool terminated)
{
  return assignUnits(text, length, terminated);
}

String& String::assign(const char16_t* text, int32_t length, bool terminated)
{
  return assignUnits(text, length, terminated);
}

String& String::assign(const ConstString& other, int32_t length)
{
  if (&other == this || (other.ptr() && other.ptr() == m_text))
    return *this;
  const uint32_t available = other.isEmpty() ? 0 : static_cast<uint32_t>(other.ConstString::length());
  const uint32_t limit = length < 0 ? available : std::min(available, static_cast<uint32_t>(length));
  // Copying stops at the first zero of the source.
  if (other.isWide()) {
    const char16_t* source = static_cast<const char16_t*>(other.ptr());
    const uint32_t n = source ? static_cast<uint32_t>(boundedLength16(source, limit)) : 0;
    // The empty text replaces a null source because assignUnits ignores null, and this string
    // would keep its old content.
    return assign(source ? source : kEmpty16, static_cast<int32_t>(n), false);
  }
  const char* source = static_cast<const char*>(other.ptr());
  const uint32_t n = source ? static_cast<uint32_t>(strnlen(source, limit)) : 0;
  return assign(source ? source : kEmpty8, static_cast<int32_t>(n), false);
}

String& String::assign(char16_t c, int32_t count)
{
  // A zero or negative count gives an empty wide string.
  const uint32_t n = count > 0 ? static_cast<uint32_t>(count) : 0;
  if (!resize(n, true))
    return *this;
  std::fill_n(static_cast<char16_t*>(m_text), n, c);
  setLengthBits(n);
  return *this;
}

String& String::take(String& other)
{
  // Taking from itself would free the very buffer that is to be kept.
  if (&other == this)
    return *this;
  freeBuffer();
  m_text = other.m_text;
  setLengthBits(other.lengthBits());
  setWideFlag(other.isWide());
  other.m_text = nullptr;
  other.setLengthBits(0);
  return *this;
}

void String::adoptBuffer(void* buffer, bool wide)
{
  // The buffer is already owned, perhaps rewritten in place: freeing it would destroy the text, so
  // only width and length are renewed.
  if (buffer == m_text) {
    setWideFlag(wide);
    setLengthBits(buffer ? static_cast<uint32_t>(wide ? length16(raw16()) : strlen(raw8())) : 0);
    return;
  }
  freeBuffer();
  // From here on the string frees the buffer with std::free, so it must come from the C allocator
  // and be zero-terminated in the given width.
  m_text = buffer;
  setWideFlag(wide);
  setLengthBits(buffer ? static_cast<uint32_t>(wide ? length16(raw16()) : strlen(raw8())) : 0);
}

// Stores every unit, zeros included, whereas assigning from another ConstString stops at the first
// zero.
bool String::setUnits(const std::u16string& units)
{
  const uint32_t n = static_cast<uint32_t>(units.size());
  if (!resize(n, true))
    return false;
  if (n > 0)
    std::memcpy(m_text, units.data(), n * sizeof(char16_t));
  setLengthBits(n);
  return true;
}

bool String::makeWide(int32_t codePage)
{
  if (isWide())
    return true;
  // Empty text has to be handled apart, since the converter answers 0 for it, which below counts
  // as failure.
  if (isEmpty()) {
    resize(0, true);
    return true;
  }
  // The first pass only measures: "ab" gives 3, terminator included. The second pass then fills a
  // buffer of 4 units.
  const int32_t needed = multiByteToWide(nullptr, raw8(), 0, codePage);
  if (needed <= 0)
    return false;
  char16_t* buffer =
      static_cast<char16_t*>(std::malloc((static_cast<size_t>(needed) + 1) * sizeof(char16_t)));
  if (!buffer)
    return false;
  if (multiByteToWide(buffer, raw8(), needed + 1, codePage) < 1) {
    std::free(buffer);
    return false;
  }
  freeBuffer();
  m_text = buffer;
  setWideFlag(true);
  setLengthBits(static_cast<uint32_t>(length16(buffer)));
  return true;
}

bool String::makeNarrow(int32_t codePage)
{
  if (!isWide()) {
    // 8-bit text in another page is re-encoded through 16-bit text.
    if (codePage == TextCodec::kCodePageDefault)
      return true;
    // If the later encoding step fails, the string stays wide, as this step has already changed
    // it.
    if (!makeWide(TextCodec::kCodePageDefault))
      return false;
  }
  if (isEmpty()) {
    resize(0, false);
    return true;
  }
  // Sized for the worst case: 10 units at 3 bytes each would reserve 31 bytes, terminator
  // included.
  const size_t size = lengthBits() * TextCodec::maxBytesPerUnit(codePage) + 1;
  char* buffer = static_cast<char*>(std::malloc(size));
  if (!buffer)
    return false;
  if (wideToMultiByte(buffer, raw16(), static_cast<int32_t>(size), codePage) < 1) {
    std::free(buffer);
    return false;
  }
  freeBuffer();
  m_text = buffer;
  setWideFlag(false);
  setLengthBits(static_cast<uint32_t>(strlen(buffer)));
  return true;
}

bool String::normalize(int32_t form)
{
  if (!isWide())
    return false;
  // Without a buffer there is nothing to normalize, and that counts as success.
  if (!m_text)
    return true;
  std::u16string normalized;
  // A failure here keeps the text, while an empty result further down clears it.
  if (!UnicodeText::normalize(raw16(), lengthBits(), form, normalized))
    return false;
  // Read back like a text object: no character means failure and empty text.
  normalized.resize(boundedLength16(normalized.data(), normalized.size()));
  if (normalized.empty()) {
    resize(0, true);
    return false;
  }
  return setUnits(normalized);
}

int32_t String::multiByteToWide(char16_t* destination, const char* source, int32_t destinationCharacters,
                                int32_t codePage)
{
  // Results count the terminator, so 0 is free to mean empty input or failure.
  if (!source || !*source) {
    if (destination && destinationCharacters > 0)
      destination[0] = 0;
    return 0;
  }
  std::u16string units;
  if (!TextCodec::decode(source, strlen(source), codePage, units) || units.empty())
    return 0;
  if (!destination)
    return static_cast<int32_t>(units.size()) + 1;
  if (destinationCharacters <= 1) {
    if (destinationCharacters == 1)
      destination[0] = 0;
    return 0;
  }
  // Leave room for the terminator and do not split a surrogate pair.
  size_t n = std::min(units.size(), static_cast<size_t>(destinationCharacters) - 1);
  // With units A, high, low and room for 3, n starts at 2 and ends on the high half; it drops to
  // 1, giving "A" and a result of 2.
  if (n < units.size() && n > 0 && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF)
    --n;
  std::memcpy(destination, units.data(), n * sizeof(char16_t));
  destination[n] = 0;
  return n > 0 ? static_cast<int32_t>(n) + 1 : 0;
}

int32_t String::wideToMultiByte(char* destination, const char16_t* source, int32_t destinationBytes,
                                int32_t codePage)
{
  if (!source)
    return 0;
  const size_t units = length16(source);
  // An upper bound for the text alone, without the terminator, found without encoding anything.
  if (!destination)
    return static_cast<int32_t>(units * TextCodec::maxBytesPerUnit(codePage));
  if (destinationBytes <= 0)
    return 0;
  std::string bytes;
  // The limit is one byte less than the buffer, which keeps room for the terminator.
  if (!TextCodec::encode(source, units, codePage, bytes, static_cast<size_t>(destinationBytes) - 1)) {
    destination[0] = 0;
    return 0;
  }
  std::memcpy(destination, bytes.data(), bytes.size());
  destination[bytes.size()] = 0;
  return bytes.empty() ? 0 : static_cast<int32_t>(strlen(destination)) + 1;
}

void String::toStringResult(IStringResult* result)
{
  if (!result)
    return;
  if (!isWide()) {
    result->setText(text8());
    return;
  }
  IString* receiver = nullptr;
  // A receiver that also offers IString gets the 16-bit text unconverted; the reference gained by
  // the query is released afterwards.
  if (result->queryInterface(IString::iid, reinterpret_cast<void**>(&receiver)) == resultOk && receiver) {
    receiver->setText16(text16());
    receiver->release();
    return;
  }
  // A copy is narrowed, so that handing out the text does not change this string's width.
  String narrow(*this);
  narrow.makeNarrow(TextCodec::kCodePageDefault);
  result->setText(narrow.ConstString::text8());
}
