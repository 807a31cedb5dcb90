/*
 * Reads the file by recursive descent with one byte of lookahead in m_current. readContent() loops
 * over texts, comments, processing instructions and tags. It passes start tags to handleElement(),
 * which sets the context flags, calls readContent() for the children and then clears the flags.
 * handleText() relies on those flags to decide what a text means and delivers it to the receiver.
 * The first failure records its message and position, and false then travels up through the
 * levels; errorText() builds its excerpt from that record.
 */
#include "foundation/base/host/TranslationParserOld.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/host/ITranslationReceiver.h"

#include <strings.h>

namespace {

bool isWhitespace(std::int32_t c)
{
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool isLetterOrDigit(std::int32_t c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Bytes from 128 up read as negative characters.
bool isOutsidePrintable(std::int32_t c)
{
  return c < 0 || c > 127;
}

// Looser than XML: digits and non-ASCII bytes may also start a name.
bool isNameStart(std::int32_t c)
{
  return c == ':' || c == '_' || isLetterOrDigit(c) || isOutsidePrintable(c);
}

bool isNameChar(std::int32_t c)
{
  return isNameStart(c) || c == '-' || c == '.';
}

// Resolves the backslash escapes of a value or text run.
std::string unescape(const std::string& raw)
{
  std::string out;
  out.reserve(raw.size());
  // A backslash before any other character stays with that character, and so does one at the very
  // end: \q remains \q, while \n becomes a line feed.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      const char next = raw[i + 1];
      if (next == '"' || next == '<' || next == '\\') {
        out += next;
        ++i;
        continue;
      }
      if (next == 'n' || next == 't') {
        out += next == 'n' ? '\n' : '\t';
        ++i;
        continue;
      }
    }
    out += raw[i];
  }
  return out;
}

// A failed decode gives an empty text, which handleText() skips without failing the read.
std::u16string convert(const std::string& bytes, std::int32_t codePage)
{
  std::u16string text;
  if (!TextCodec::decode(bytes.data(), bytes.size(), codePage, text))
    text.clear();
  return text;
}

} // namespace

TranslationParserOld::TranslationParserOld(ITranslationReceiver& receiver, const char* begin, const char* end,
                                           bool readLanguageNames)
    : m_receiver(receiver), m_begin(begin), m_end(begin ? end : begin), m_position(begin),
      m_readLanguageNames(readLanguageNames)
{
  // 0 stands for the end of input, so a zero byte in the data also ends the reading there.
  m_current = m_position && m_position < m_end ? static_cast<signed char>(*m_position) : 0;
}

void TranslationParserOld::advance()
{
  // At the end the position stays put and m_current stays 0, so extra calls do no harm.
  if (m_position < m_end)
    ++m_position;
  m_current = m_position < m_end ? static_cast<signed char>(*m_position) : 0;
}

// Returns false so that callers can return its result directly. A null message stops the read with
// no explanation; errorText() then gives only the excerpt.
bool TranslationParserOld::fail(const char* message)
{
  m_message = message;
  m_errorPosition = m_position;
  return false;
}

bool TranslationParserOld::isJapanese() const
{
  return m_hasLanguage && strcasecmp(m_language.c_str(), "jp") == 0;
}

void TranslationParserOld::skipWhitespace()
{
  while (isWhitespace(m_current))
    advance();
}

bool TranslationParserOld::read()
{
  return readContent(nullptr, 0);
}

bool TranslationParserOld::readName(std::string& name)
{
  name.clear();
  if (!isNameStart(m_current))
    return fail("Name is not legal");
  while (isNameChar(m_current) && m_current != 0) {
    if (name.size() >= kTokenBuffer)
      return fail("Name too int32");
    name += static_cast<char>(m_current);
    advance();
  }
  return true;
}

// Collects bytes up to an unescaped "<" or the end. Japanese runs keep their backslashes: the
// second byte of a Shift-JIS character can be 0x5C, the backslash, and resolving escapes would
// damage such characters.
bool TranslationParserOld::readTextRun(const char* start, std::string& run, bool& tooLong)
{
  // Leading whitespace, already skipped, belongs to the run.
  const bool japanese = isJapanese();
  run.assign(start, m_position);
  tooLong = false;
  while (m_current != 0 && m_current != '<') {
    if (run.size() >= kTokenBuffer) {
      tooLong = true;
      return false;
    }
    run += static_cast<char>(m_current);
    // An escaped "<" belongs to the text.
    if (!japanese && m_current == '\\' && m_position + 1 < m_end && m_position[1] == '<') {
      advance();
      run += '<';
    }
    advance();
  }
  if (!japanese)
    run = unescape(run);
  return true;
}

// Reads one nesting level. enclosing names the element whose end tag closes it and is null at the
// top, where the end of input is the normal finish; inside an element that end is a failure.
bool TranslationParserOld::readContent(const std::string* enclosing, std::int32_t depth)
{
  if (depth > kMaxDepth)
    return fail(nullptr);
  for (;;) {
    // Taken before whitespace is skipped, so a text keeps its leading blanks. Whitespace directly
    // before a tag is dropped, except in raw text, where it counts as a text of its own.
    const char* runStart = m_position;
    if (!m_rawText)
      skipWhitespace();
    if (m_current == 0) {
      if (enclosing)
        return fail(nullptr);
      return true;
    }
    if (m_current != '<') {
      std::string run;
      bool tooLong = false;
      if (!readTextRun(runStart, run, tooLong))
        return enclosing ? fail(nullptr) : true;
      if (!handleText(run))
        return false;
      continue;
    }
    advance();
    if (m_current == '!') {
      advance();
      // Only comments may follow "<!", so a document type declaration is refused here.
      if (m_current != '-' || m_position + 1 >= m_end || m_position[1] != '-')
        return fail("Non supported '<!' tag");
      advance();
      advance();
      std::size_t length = 0;
      for (;;) {
        // The three bytes of the closing mark must exist before they are looked at.
        if (m_end - m_position < 3)
          return fail("Non closed comment");
        if (m_position[0] == '-' && m_position[1] == '-' && m_position[2] == '>')
          break;
        if (++length >= kTokenBuffer)
          return fail("Too int32 comment");
        advance();
      }
      advance();
      advance();
      advance();
      continue;
    }
    if (m_current == '?') {
      advance();
      std::size_t length = 0;
      for (;;) {
        if (m_end - m_position < 2)
          return fail("Non closed processing instruction ( '<? ... ?>')");
        if (m_position[0] == '?' && m_position[1] == '>')
          break;
        if (++length >= kTokenBuffer)
          return fail("Too int32 processing instruction");
        advance();
      }
      advance();
      advance();
      continue;
    }
    if (m_current == '/') {
      advance();
      std::string name;
      if (!readName(name))
        return false;
      // Only the innermost open element can be closed; at the top level each end tag is an error.
      if (!enclosing || name != *enclosing)
        return fail("Non expected end tag");
      skipWhitespace();
      if (m_current != '>')
        return fail("syntax error at end tag");
      advance();
      return true;
    }
    std::string name;
    if (!readName(name))
      return false;
    std::vector<Attribute> attributes;
    bool empty = false;
    for (;;) {
      skipWhitespace();
      if (m_current == '>') {
        advance();
        break;
      }
      // A lone slash falls through to readName(), which refuses it.
      if (m_current == '/' && m_position + 1 < m_end && m_position[1] == '>') {
        advance();
        advance();
        empty = true;
        break;
      }
      // Checked before the next attribute is read: eight pass and a ninth fails.
      if (static_cast<std::int32_t>(attributes.size()) >= kMaxAttributes)
        return fail("Too many attribute/value pairs");
      Attribute attribute;
      if (!readName(attribute.name))
        return false;
      skipWhitespace();
      if (m_current != '=')
        return fail("Attribute field not valid");
      advance();
      skipWhitespace();
      if (m_current != '"')
        return fail("Attribute value invalid (or too int32)");
      advance();
      std::string raw;
      while (m_current != 0 && m_current != '"') {
        if (raw.size() >= kTokenBuffer)
          return fail("Attribute value invalid (or too int32)");
        raw += static_cast<char>(m_current);
        // An escaped quotation mark does not close the value.
        if (m_current == '\\' && m_position + 1 < m_end && m_position[1] == '"') {
          advance();
          raw += '"';
        }
        advance();
      }
      // If the input ended inside the value, nothing is skipped here and readName() fails in the
      // next round.
      if (m_current == '"')
        advance();
      attribute.value = unescape(raw);
      attributes.push_back(std::move(attribute));
    }
    if (!handleElement(name, attributes, empty, depth))
      return false;
  }
}

// Decides what a tag means from the flags set by its ancestors. In a string table, <String
// Key="Yes"><de>Ja</de></String> first stores the key "Yes", then takes the tag name "de" as the
// language, and handleText() delivers "Yes", "de", "Ja".
bool TranslationParserOld::handleElement(const std::string& name, const std::vector<Attribute>& attributes,
                                         bool empty, std::int32_t depth)
{
  if (atTopLevel()) {
    if (!attributes.empty())
      return fail("This tag doesn't support attributes (or unknown tag)!");
    if (name == "LanguageTable" || name == "StringTable") {
      // The flag must be set before the children are read and cleared afterwards, or the tags
      // after this table would be judged as its contents.
      bool& flag = name == "LanguageTable" ? m_inLanguageTable : m_inStringTable;
      flag = true;
      const bool done = empty || readContent(&name, depth + 1);
      flag = false;
      return done;
    }
    // A wrapper changes no flag, so its children are still read as top level.
    if (name == "Translation")
      return empty ? fail(nullptr) : readContent(&name, depth + 1);
    return fail("This tag is not supported in that context!");
  }
  if (m_inLanguageTable) {
    if (name != "language")
      return fail("This tag is not supported in that context!");
    if (attributes.size() != 1)
      return fail("The language tag requires a single key/value pair!");
    if (attributes[0].name != "key")
      return fail("This tag doesnt support this attribute name!");
    // Set before the content is read, since handleText() passes it as the code: <language
    // key="us">English</language> adds "us" with "English".
    m_language = attributes[0].value;
    m_hasLanguage = true;
    const bool done = empty || readContent(&name, depth + 1);
    m_hasLanguage = false;
    m_language.clear();
    return done;
  }
  if (name == "String") {
    if (m_hasStringKey)
      return fail("The string key is already set!");
    if (attributes.size() != 1)
      return fail("The string tag requires a single 'key' attribute with value!");
    if (attributes[0].name != "Key")
      return fail("The string tag doesn't support this attribute name!");
    m_stringKey = attributes[0].value;
    m_hasStringKey = true;
    const bool done = empty || readContent(&name, depth + 1);
    m_hasStringKey = false;
    m_stringKey.clear();
    return done;
  }
  if (!m_hasStringKey)
    return fail("You must set the string key first!");
  if (!attributes.empty())
    return fail("Attribute/value pairs are not supported in that context!");
  // A tag inside a translation ends up here, so translations hold text but no markup.
  if (m_hasLanguage)
    return fail("You haven't finished the previous translation!");
  m_language = name;
  m_hasLanguage = true;
  // Keeps blanks inside a translation as text. It is cleared afterwards so that whitespace between
  // language tags is skipped again.
  m_rawText = true;
  const bool done = empty || readContent(&name, depth + 1);
  m_rawText = false;
  m_hasLanguage = false;
  m_language.clear();
  return done;
}

bool TranslationParserOld::handleText(const std::string& run)
{
  if (m_inLanguageTable) {
    if (!m_hasLanguage)
      return fail("The language code is not set! Can't read a language name yet!");
    // Names that are not wanted are still checked for context but not delivered.
    if (m_readLanguageNames) {
      const std::u16string name = convert(run, TextCodec::kCodePageDefault);
      if (!name.empty())
        m_receiver.addLanguage(m_language.c_str(), name.c_str());
    }
    return true;
  }
  if (!m_inStringTable)
    return fail("The context is not valid for raw text yet!");
  if (!m_hasStringKey)
    return fail("The key is not set!");
  if (!m_hasLanguage)
    return fail("The language is not set!");
  const std::u16string key = convert(m_stringKey, TextCodec::kCodePageDefault);
  const std::u16string text =
      convert(run, isJapanese() ? TextCodec::kCodePageShiftJIS : TextCodec::kCodePageWindowsLatin1);
  // An entry whose key or text is empty or cannot be decoded is left out, and reading goes on.
  if (key.empty() || text.empty())
    return true;
  // The receiver can end the read early; read() then returns false with no message.
  if (m_receiver.addString(key.c_str(), m_language.c_str(), text.c_str()) ==
      ITranslationReceiver::kStopReading)
    return fail(nullptr);
  return true;
}

std::string TranslationParserOld::errorText() const
{
  // Without a recorded failure the excerpt is built around the current position.
  const char* error = m_errorPosition ? m_errorPosition : m_position;
  if (!error)
    return m_message ? m_message : "";
  auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  const char* start = error;
  while (start > m_begin && !isBreak(start[-1]))
    --start;
  std::int32_t lines = 0;
  // Steps back two lines, and further while the excerpt is under 30 bytes. With 10 bytes before
  // the error and earlier lines of 5 characters plus a line feed, it grows to 16, 22, 28 and 34,
  // so four lines are added. The limit of 300 is tested between lines, so one long line may exceed
  // it.
  while (start > m_begin && error - start < 300 && (lines < 2 || error - start < 30)) {
    // A run of line breaks is crossed in one step, so blank lines do not count.
    while (start > m_begin && isBreak(start[-1]))
      --start;
    while (start > m_begin && !isBreak(start[-1]))
      --start;
    ++lines;
  }
  std::string text = m_message ? m_message : "";
  text += "\n\n";
  text.append(start, error);
  text += kMarker;
  text.append(error, std::min<std::ptrdiff_t>(m_end - error, 200));
  return text;
}
