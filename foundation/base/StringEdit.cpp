/*
 * Changes the text of a string inside its one buffer, in the width it holds at the time. An edit
 * first settles the width, by converting either its argument or the string itself, then works out
 * the new length and moves units within the buffer. The buffer is fitted by resize and the calling
 * code then records the length with setLengthBits, so the two belong together. Order matters: room
 * is made before a longer text is written, while units are moved down before a shorter buffer cuts
 * off the tail. A pointer taken from m_text may not stay valid across a resize.
 */
#include "foundation/base/String.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/UnicodeText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The 16-bit counterpart of strnlen. The limit is tested before the unit is read, so text without
// a terminator is not read past it; SIZE_MAX means up to the first zero.
size_t boundedLength16(const char16_t* text, size_t limit)
{
  size_t n = 0;
  while (n < limit && text[n])
    ++n;
  return n;
}

// Character classes for trim: the C locale below 128, Unicode above.
bool inClass(uint32_t c, int32_t kind)
{
  if (c < 128) {
    const int ch = static_cast<int>(c);
    return kind == 0 ? std::isspace(ch) : kind == 1 ? std::isalnum(ch) : std::isalpha(ch);
  }
  return kind == 0   ? UnicodeText::isSpace(c)
         : kind == 1 ? UnicodeText::isAlphanumeric(c)
                     : UnicodeText::isAlphabetic(c);
}

} // namespace

// T must already be the stored width, because the old length serves as an offset in units of T;
// the append overloads see to that before they come here. When resize fails, nothing is copied.
template <typename T> String& String::appendRaw(const T* text, uint32_t count)
{
  if (count == 0)
    return *this;
  const uint32_t oldLength = lengthBits();
  if (!resize(oldLength + count, sizeof(T) == 2))
    return *this;
  std::memcpy(static_cast<T*>(m_text) + oldLength, text, count * sizeof(T));
  static_cast<T*>(m_text)[oldLength + count] = 0;
  setLengthBits(oldLength + count);
  return *this;
}

String& String::append(const ConstString& other, int32_t count)
{
  if (other.isEmpty())
    return *this;
  // The view need not be terminated at its length.
  const int32_t available = other.ConstString::length();
  const int32_t n = count < 0 ? available : std::min(count, available);
  if (other.isWide())
    return append(static_cast<const char16_t*>(other.ptr()), n);
  return append(static_cast<const char*>(other.ptr()), n);
}

// 16-bit text wins over the stored width: a non-empty 8-bit string is widened first, and nothing
// is appended when that fails.
String& String::append(const char16_t* text, int32_t count)
{
  if (!text || text == m_text)
    return *this;
  // A resize could free the memory that text points into, so the part to append is copied first.
  // The count is used up by the copy, hence the -1 in the second call.
  if (ownsPointer(text)) {
    const std::u16string copy(text, boundedLength16(text, count < 0 ? SIZE_MAX : static_cast<size_t>(count)));
    return append(copy.c_str(), -1);
  }
  if (!isEmpty() && !isWide() && !makeWide(TextCodec::kCodePageDefault))
    return *this;
  const uint32_t n =
      static_cast<uint32_t>(boundedLength16(text, count < 0 ? SIZE_MAX : static_cast<size_t>(count)));
  // An empty string is assigned instead, so the width it had before plays no part.
  if (isEmpty())
    return assign(text, static_cast<int32_t>(n), false);
  return appendRaw(text, n);
}

// Unlike the 16-bit overload, this one leaves the width of a non-empty string alone: if the string
// is wide, the argument is decoded to 16 bits instead.
String& String::append(const char* text, int32_t count)
{
  if (!text || text == m_text)
    return *this;
  if (ownsPointer(text)) {
    const std::string copy(text, strnlen(text, count < 0 ? SIZE_MAX : static_cast<size_t>(count)));
    return append(copy.c_str(), -1);
  }
  if (!isEmpty() && isWide()) {
    // The count applies to the converted characters.
    std::u16string units;
    if (!TextCodec::decode(text, strlen(text), TextCodec::kCodePageDefault, units))
      return *this;
    const size_t n = count < 0 ? units.size() : std::min(units.size(), static_cast<size_t>(count));
    return appendRaw(units.data(), static_cast<uint32_t>(n));
  }
  const uint32_t n = static_cast<uint32_t>(strnlen(text, count < 0 ? SIZE_MAX : static_cast<size_t>(count)));
  if (isEmpty())
    return assign(text, static_cast<int32_t>(n), false);
  return appendRaw(text, n);
}

// A longer run is built in a temporary and copied in one step, so the buffer grows once and not
// once per character.
String& String::append(char c, int32_t count)
{
  if (count <= 0 || c == 0)
    return *this;
  if (count == 1) {
    const char text[2] = {c, 0};
    return append(text, 1);
  }
  if (!isEmpty() && isWide()) {
    char16_t wide;
    if (!TextCodec::widenChar(c, TextCodec::kCodePageDefault, wide))
      return *this;
    // The temporary lives until the end of the full expression, so its data is still valid while
    // appendRaw copies it.
    return appendRaw(std::u16string(static_cast<size_t>(count), wide).data(), static_cast<uint32_t>(count));
  }
  const std::string run(static_cast<size_t>(count), c);
  if (isEmpty())
    return assign(run.data(), count, false);
  return appendRaw(run.data(), static_cast<uint32_t>(count));
}

String& String::append(char16_t c, int32_t count)
{
  if (count <= 0 || c == 0)
    return *this;
  const std::u16string run(static_cast<size_t>(count), c);
  return append(run.c_str(), count);
}

// Inside wide text, a character that cannot be widened leaves the text alone and still counts as
// success; past the end the string grows even so.
bool String::setChar8(int32_t index, char c)
{
  if (index < 0)
    return false;
  const uint32_t at = static_cast<uint32_t>(index);
  // The terminator already stands at this index, so there is nothing to cut.
  if (c == 0 && at == lengthBits())
    return true;
  char16_t wide = u' ';
  if (isWide() && !TextCodec::widenChar(c, TextCodec::kCodePageDefault, wide) && m_text && at < lengthBits())
    return true; // nothing to store in 16-bit text
  return storeChar(at, c == 0, c, wide);
}

// 8-bit text is not widened for the sake of one character: when the code page lacks c, the call
// fails and the text stays as it is.
bool String::setChar16(int32_t index, char16_t c)
{
  if (index < 0)
    return false;
  const uint32_t at = static_cast<uint32_t>(index);
  if (c == 0 && at == lengthBits())
    return true;
  char narrow = 0;
  if (!isWide() && !TextCodec::narrowChar(c, TextCodec::kCodePageDefault, narrow))
    return false;
  return storeChar(at, c == 0, narrow, c);
}

// Receives the character in both widths and stores the one that fits the buffer, so the callers
// need a converted value only for the current width.
bool String::storeChar(uint32_t at, bool zero, char narrow, char16_t wide)
{
  const uint32_t length = lengthBits();
  // Storing 'x' at index 5 of "ab" gives length 6, with spaces at 2 to 4 and the x at 5. Storing a
  // zero there gives length 5, two letters and three spaces, and no character is written
  // afterwards.
  if (at >= length || !m_text) {
    // Past the end the gap is filled with spaces.
    const uint32_t newLength = zero ? at : at + 1;
    if (!resize(newLength, isWide(), true))
      return false;
    setLengthBits(newLength);
  } else if (zero) {
    // A stored zero cuts the text there.
    if (!resize(at, isWide()))
      return false;
    setLengthBits(at);
    return true;
  }
  if (zero)
    return true;
  if (isWide())
    static_cast<char16_t*>(m_text)[at] = wide;
  else
    static_cast<char*>(m_text)[at] = narrow;
  return true;
}

// The string is 16-bit after a replacement. A negative count, or one that runs past the end, means
// up to the end. With a count of 0 or an index equal to the length there is nothing to remove, and
// the call returns without inserting.
String& String::replace(int32_t index, int32_t count, const char16_t* text, int32_t textCount)
{
  const uint32_t length = lengthBits();
  if (!text || index < 0 || static_cast<uint32_t>(index) > length || count == 0)
    return *this;
  const uint32_t at = static_cast<uint32_t>(index);
  const uint32_t removed = count < 0 || static_cast<uint64_t>(at) + static_cast<uint32_t>(count) > length
                               ? length - at
                               : static_cast<uint32_t>(count);
  if (removed == 0)
    return *this;
  if (!isWide() && !makeWide(TextCodec::kCodePageDefault))
    return *this;
  if (ownsPointer(text)) {
    const std::u16string copy(
        text, boundedLength16(text, textCount < 0 ? SIZE_MAX : static_cast<size_t>(textCount)));
    return replace(index, count, copy.c_str(), -1);
  }
  const uint32_t current = lengthBits(); // may differ after widening
  if (at > current)
    return *this;
  // The range was worked out on the length before widening, so it is limited again; otherwise the
  // size of the tail below could wrap around.
  const uint32_t cut = std::min(removed, current - at);
  const uint32_t inserted =
      static_cast<uint32_t>(boundedLength16(text, textCount < 0 ? SIZE_MAX : static_cast<size_t>(textCount)));
  // With "abcdef", index 1, count 2 and "XYZ" the new length is 6 + 3 - 2 = 7: the buffer grows,
  // "def" moves from 3 to 4, and the result is "aXYZdef".
  const uint32_t newLength = current + inserted - cut;
  if (newLength > current && !resize(newLength, true))
    return *this;
  char16_t* units = static_cast<char16_t*>(m_text);
  // The old and new places of the tail can overlap, hence memmove. It runs before the copy, which
  // would overwrite the start of the tail whenever the new text is longer than the cut.
  std::memmove(units + at + inserted, units + at + cut, (current - at - cut) * sizeof(char16_t));
  std::memcpy(units + at, text, inserted * sizeof(char16_t));
  if (newLength < current) {
    setLengthBits(current);
    resize(newLength, true);
  } else if (newLength > 0) {
    units[newLength] = 0;
  }
  setLengthBits(newLength);
  return *this;
}

String& String::remove(int32_t index, int32_t count)
{
  const uint32_t length = lengthBits();
  if (isEmpty() || count == 0 || index < 0 || static_cast<uint32_t>(index) >= length)
    return *this;
  const uint32_t at = static_cast<uint32_t>(index);
  uint32_t removed = length - at;
  // Removing 2 characters at index 1 from "abcdef" moves "def" from 3 to 1 and leaves "adef". When
  // the range runs past the end, everything from the index on goes and nothing has to move.
  if (count > 0 && static_cast<uint64_t>(at) + static_cast<uint32_t>(count) <= length) {
    removed = static_cast<uint32_t>(count);
    const size_t unit = isWide() ? 2 : 1;
    char* bytes = static_cast<char*>(m_text);
    std::memmove(bytes + at * unit, bytes + (at + removed) * unit, (length - at - removed) * unit);
  }
  if (!resize(length - removed, isWide()))
    return *this;
  // Text may hold inner zeros, and what remains is cut at the first of them: removing the first
  // character of a, b, zero, c, d leaves four characters, and the length then becomes 1.
  const uint32_t newLength = !m_text
                                 ? 0
                                 : static_cast<uint32_t>(isWide() ? boundedLength16(raw16(), length - removed)
                                                                  : strnlen(raw8(), length - removed));
  setLengthBits(length - removed);
  if (newLength != length - removed)
    resize(newLength, isWide());
  setLengthBits(newLength);
  return *this;
}

// Wide text is passed on to replaceChars16 with the set and the replacement converted. That method
// comes back here only for 8-bit text, so the two cannot call each other endlessly.
bool String::replaceChars8(const char* characters, char replacement)
{
  if (isEmpty() || !characters)
    return false;
  if (replacement == 0)
    replacement = ' ';
  if (isWide()) {
    std::u16string set;
    char16_t wide;
    if (!TextCodec::decode(characters, strlen(characters), TextCodec::kCodePageDefault, set) ||
        !TextCodec::widenChar(replacement, TextCodec::kCodePageDefault, wide))
      return false;
    return replaceChars16(set.c_str(), wide);
  }
  bool replaced = false;
  char* text = static_cast<char*>(m_text);
  for (uint32_t i = 0; i < lengthBits(); ++i) {
    // strchr also finds the terminator of the set, so without the first test a zero inside the
    // text would count as a match.
    if (text[i] && std::strchr(characters, text[i])) {
      text[i] = replacement;
      replaced = true;
    }
  }
  return replaced;
}

// The set ends at its first zero. For 8-bit text an empty set passes the checks and matches
// nothing, while a character that the code page lacks makes the call return false.
bool String::replaceChars16(const char16_t* characters, char16_t replacement)
{
  if (isEmpty() || !characters)
    return false;
  if (replacement == 0)
    replacement = u' ';
  if (!isWide()) {
    // On 8-bit text only a single character can be replaced.
    const size_t setLength = std::char_traits<char16_t>::length(characters);
    char set[2] = {0, 0};
    char narrow;
    if (setLength > 1 || !TextCodec::narrowChar(replacement, TextCodec::kCodePageDefault, narrow))
      return false;
    if (setLength == 1 && !TextCodec::narrowChar(characters[0], TextCodec::kCodePageDefault, set[0]))
      return false;
    return replaceChars8(set, narrow);
  }
  bool replaced = false;
  char16_t* text = static_cast<char16_t*>(m_text);
  const std::u16string_view set(characters);
  for (uint32_t i = 0; i < lengthBits(); ++i) {
    if (text[i] && set.find(text[i]) != std::u16string_view::npos) {
      text[i] = replacement;
      replaced = true;
    }
  }
  return replaced;
}

// Only the ends are trimmed: "--a-b--" with kind 1 gives first 2 and last 5, so the three
// characters "a-b" are kept, inner dash included.
bool String::trim(int32_t kind)
{
  if (kind < 0 || kind > 2 || isEmpty())
    return false;
  const uint32_t length = lengthBits();
  auto at = [&](uint32_t i) -> uint32_t {
    // The cast keeps a byte above 127 from being sign-extended: 0xE9 stays 233 and does not become
    // 0xFFFFFFE9.
    return isWide() ? raw16()[i] : static_cast<unsigned char>(raw8()[i]);
  };
  // Kind 0 drops white space; kinds 1 and 2 drop what is not in their class.
  auto dropped = [&](uint32_t i) { return kind == 0 ? inClass(at(i), 0) : !inClass(at(i), kind); };
  uint32_t first = 0;
  while (first < length && dropped(first))
    ++first;
  uint32_t last = length;
  // When every character is dropped, first has reached length and this scan is skipped; kept is
  // then 0 and the text becomes empty.
  if (length >= 2 && first < length)
    while (last > first && dropped(last - 1))
      --last;
  if (first == 0 && last == length)
    return false;
  const uint32_t kept = last - first;
  const size_t unit = isWide() ? 2 : 1;
  char* bytes = static_cast<char*>(m_text);
  std::memmove(bytes, bytes + first * unit, kept * unit);
  resize(kept, isWide());
  setLengthBits(kept);
  return true;
}

// Wide text is mapped into a separate string and stored through setUnits, so the result need not
// have the old length. 8-bit text is mapped byte by byte in place.
void String::mapCase(bool upper)
{
  if (isEmpty())
    return;
  if (isWide()) {
    std::u16string mapped;
    if (upper ? UnicodeText::toUpper(raw16(), lengthBits(), mapped)
              : UnicodeText::toLower(raw16(), lengthBits(), mapped))
      setUnits(mapped);
    return;
  }
  char* text = static_cast<char*>(m_text);
  for (uint32_t i = 0; i < lengthBits(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    text[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
  }
}

void String::toLower()
{
  mapCase(false);
}

void String::toUpper()
{
  mapCase(true);
}

// Maps one unit to one unit, so the length and the buffer stay as they are.
void String::toUpperAt(int32_t index)
{
  if (isEmpty() || index < 0 || static_cast<uint32_t>(index) >= lengthBits())
    return;
  if (isWide()) {
    char16_t& c = static_cast<char16_t*>(m_text)[index];
    c = UnicodeText::upperChar(c);
  } else {
    char& c = static_cast<char*>(m_text)[index];
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}
