/*
 * Reads XML from a stream piece by piece and reports it to the virtual startElement, endElement
 * and characters. peek and get supply bytes, nextToken and readMarkup form tokens, and
 * parseUntilDepth checks the nesting and makes the calls. Inside startElement a handler may call
 * parseContent or skipContent to consume the element's content; otherwise that content continues
 * with the same context. An error is kept in m_error and ends the nested loops as well as the
 * outer one.
 */
#include "foundation/base/files/FXmlParser.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/objects/FStreamer.h"

#include <cstring>
#include <strings.h>

namespace {

bool isSpace(int c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameEnd(int c)
{
  // The end of the data, a negative value, ends a name too, which keeps the loops that collect
  // names from running on.
  return c < 0 || isSpace(c) || c == '/' || c == '>' || c == '=';
}

struct NamedEntity
{
  const char* name;
  char value;
};

// The names the escapers write, and the standard ones.
constexpr NamedEntity kEntities[] = {{"quot", '"'},  {"amp", '&'},    {"lt", '<'},     {"gt", '>'},
                                     {"apos", '\''}, {"dollar", '$'}, {"circ", '^'},   {"grave", '`'},
                                     {"nl", '\n'},   {"cr", '\r'},    {"nbsp", '\xff'}};

// Appends a character code: a byte below 256 as itself (the escapers write
// single bytes of 8-bit texts that way), others as UTF-8.
void appendCode(std::string& out, unsigned long code)
{
  if (code < 0x100) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes the reference `body` (between "&" and ";"); false when unknown.
bool decodeReference(const std::string& body, std::string& out)
{
  if (body.size() > 1 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    // Skips "#" or "#x": "#x41" leaves "41", read in base 16 as 65, the letter A.
    const char* digits = body.c_str() + (hex ? 2 : 1);
    if (!*digits)
      return false;
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits, &end, hex ? 16 : 10);
    // The digits must reach to the end of the body, so "#12a" is refused, as is a value above the
    // last Unicode code point.
    if (*end || code > 0x10FFFF)
      return false;
    appendCode(out, code);
    return true;
  }
  for (const NamedEntity& entity : kEntities)
    if (body == entity.name) {
      out += entity.value;
      return true;
    }
  return false;
}

} // namespace

FXmlParser::FXmlParser(FStreamer& stream) : m_stream(stream), m_buffer(kTextChunk) {}

// Works in one pass over the text, so decoded output is not decoded again: "&amp;lt;" becomes
// "&lt;". An unknown or unfinished reference stays as it was written.
void FXmlParser::decodeEntities(std::string& text)
{
  if (text.find('&') == std::string::npos)
    return;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const std::size_t end = text.find(';', i + 1);
      // The limit allows up to 11 characters between "&" and ";", so a lone "&" does not pair up
      // with a distant semicolon.
      if (end != std::string::npos && end - i <= 12 &&
          decodeReference(text.substr(i + 1, end - i - 1), out)) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  text = std::move(out);
}

// Decodes in place and returns the new length: "&lt;b" with length 5 becomes "<b" and gives 2. A
// terminating zero is written only when the text got shorter, so a buffer of exactly that length
// is not overrun.
std::int32_t FXmlParser::decodeEntities(char* text, std::int32_t length)
{
  if (!text || length <= 0)
    return 0;
  std::string decoded(text, static_cast<std::size_t>(length));
  decodeEntities(decoded);
  // Decoding never lengthens a text: every reference is at least as long as
  // what it stands for.
  std::memcpy(text, decoded.data(), decoded.size());
  if (decoded.size() < static_cast<std::size_t>(length))
    text[decoded.size()] = 0;
  return static_cast<std::int32_t>(decoded.size());
}

// Returns the next byte without consuming it and refills the buffer when it is used up. A failed
// read counts as the end of the data, and after that the stream is not read again.
int FXmlParser::peek()
{
  if (m_position == m_filled) {
    if (m_atEnd)
      return -1;
    const std::int32_t count = m_stream.readRaw(m_buffer.data(), static_cast<std::int32_t>(m_buffer.size()));
    m_position = 0;
    m_filled = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (m_filled == 0) {
      m_atEnd = true;
      return -1;
    }
  }
  // The unsigned conversion keeps a 0xFF byte apart from the -1 that means the end.
  return static_cast<unsigned char>(m_buffer[m_position]);
}

int FXmlParser::get()
{
  const int c = peek();
  if (c < 0)
    return c;
  ++m_position;
  // Lines end with CR, LF or CR LF.
  if (c == '\n' ? !m_afterCR : c == '\r')
    ++m_line;
  // Remembered so that the LF of a CR LF pair does not count as a second line.
  m_afterCR = c == '\r';
  return c;
}

bool FXmlParser::skipPast(const char* terminator)
{
  const std::size_t length = std::strlen(terminator);
  std::size_t matched = 0;
  while (matched < length) {
    const int c = get();
    if (c < 0)
      return false;
    if (c == terminator[matched])
      ++matched;
    else
      matched = c == terminator[0] ? 1 : 0;
  }
  return true;
}

void FXmlParser::readDeclaration(const std::string& body)
{
  const std::size_t key = body.find("encoding");
  if (key == std::string::npos)
    return;
  const std::size_t open = body.find_first_of("\"'", key);
  if (open == std::string::npos)
    return;
  // Looks for the same kind of quote that opened the value.
  const std::size_t close = body.find(body[open], open + 1);
  if (close == std::string::npos)
    return;
  const std::string encoding = body.substr(open + 1, close - open - 1);
  // Upper and lower case are alike here; an encoding other than UTF-8 sets the code page to 0.
  m_codePage = strcasecmp(encoding.c_str(), "utf-8") == 0 ? TextCodec::kCodePageUTF8 : 0;
}

// Expects "<" to be consumed already and reads up to and including the closing ">". The name and
// attributes go to m_name and m_attributes and replace those of the tag before.
bool FXmlParser::readStartTag(bool& empty)
{
  m_name.clear();
  m_attributes.clear();
  empty = false;
  while (!isNameEnd(peek()) && m_name.size() < kMaxTagLength)
    m_name += static_cast<char>(get());
  if (m_name.empty())
    return false;
  for (;;) {
    while (isSpace(peek()))
      get();
    int c = get();
    if (c == '>')
      return true;
    // The slash has to be followed directly by ">"; anything else makes the tag malformed.
    if (c == '/')
      return (empty = get() == '>');
    if (c < 0 || c == '=')
      return false;
    std::string name(1, static_cast<char>(c));
    while (!isNameEnd(peek()) && name.size() < kMaxTagLength)
      name += static_cast<char>(get());
    while (isSpace(peek()))
      get();
    if (get() != '=')
      return false;
    while (isSpace(peek()))
      get();
    const int quote = get();
    if (quote != '"' && quote != '\'')
      return false;
    std::string value;
    while ((c = get()) != quote) {
      if (c < 0 || c == '<' || value.size() >= kMaxTagLength)
        return false;
      value += static_cast<char>(c);
    }
    // Done after the closing quote was found, so a "&quot;" inside the value cannot end it.
    decodeEntities(value);
    m_attributes.emplace_back(std::move(name), std::move(value));
  }
}

// Continues after "<". Comments, processing instructions and document type declarations give no
// token of their own; the token that follows them is returned instead.
FXmlParser::EToken FXmlParser::readMarkup()
{
  const int c = peek();
  if (c == '?') {
    get();
    std::string body;
    int d;
    while ((d = get()) >= 0) {
      if (d == '>' && !body.empty() && body.back() == '?')
        break;
      if (body.size() >= kMaxTagLength)
        return EToken::kError;
      body += static_cast<char>(d);
    }
    if (d < 0)
      return EToken::kError;
    // The body still ends with its "?", so "<?xml?>" gives the four characters "xml?". The test of
    // the fourth character keeps names such as "xml-stylesheet" out.
    if (body.compare(0, 3, "xml") == 0 && (body.size() == 4 || isSpace(body[3])))
      readDeclaration(body);
    return nextToken();
  }
  if (c == '!') {
    get();
    if (peek() == '-') {
      get();
      if (get() != '-' || !skipPast("-->"))
        return EToken::kError;
      return nextToken();
    }
    if (peek() == '[') {
      // Character data is delivered as it stands.
      for (const char* p = "[CDATA["; *p; ++p)
        if (get() != *p)
          return EToken::kError;
      m_text.clear();
      // The terminator is collected with the data and cut off afterwards, which also handles
      // brackets right before it: "a]]]>" leaves "a]".
      while (!(m_text.size() >= 3 && m_text.compare(m_text.size() - 3, 3, "]]>") == 0)) {
        const int d = get();
        if (d < 0 || m_text.size() >= kMaxTagLength)
          return EToken::kError;
        m_text += static_cast<char>(d);
      }
      m_text.resize(m_text.size() - 3);
      m_cdata = true;
      return EToken::kText;
    }
    // A document type declaration, with an internal subset in brackets.
    int nesting = 0;
    // A ">" inside the brackets belongs to the internal subset and does not end the declaration.
    for (;;) {
      const int d = get();
      if (d < 0)
        return EToken::kError;
      if (d == '[')
        ++nesting;
      else if (d == ']')
        --nesting;
      else if (d == '>' && nesting <= 0)
        return nextToken();
    }
  }
  if (c == '/') {
    get();
    m_name.clear();
    while (!isNameEnd(peek()) && m_name.size() < kMaxTagLength)
      m_name += static_cast<char>(get());
    while (isSpace(peek()))
      get();
    return !m_name.empty() && get() == '>' ? EToken::kEndTag : EToken::kError;
  }
  bool empty = false;
  if (!readStartTag(empty))
    return EToken::kError;
  return empty ? EToken::kEmptyTag : EToken::kStartTag;
}

FXmlParser::EToken FXmlParser::nextToken()
{
  m_cdata = false;
  const int c = peek();
  if (c < 0)
    return EToken::kEnd;
  if (c == '<') {
    get();
    return readMarkup();
  }
  m_text.clear();
  // Long text is cut into chunks of this size, so a handler can receive a single run in several
  // calls.
  while (m_text.size() < static_cast<std::size_t>(kTextChunk)) {
    const int d = peek();
    if (d < 0 || d == '<')
      break;
    m_text += static_cast<char>(get());
  }
  return EToken::kText;
}

// Passes the piece on and adds a call with length 0 when the run is finished, which tells handlers
// that collect pieces that no more will follow. A CDATA section finishes its run whatever comes
// next.
bool FXmlParser::deliverText(void* context, bool deliver)
{
  if (!deliver)
    return true;
  if (!characters(m_text.data(), static_cast<std::int32_t>(m_text.size()), context))
    return false;
  // A run of text ends at markup or at the end of the data.
  const int next = peek();
  if (m_cdata || next < 0 || next == '<')
    return characters("", 0, context);
  return true;
}

// Runs until the element that was open at the given depth is closed. With depth 2, the end tag
// that brings the stack down to 1 ends the loop and is not reported to endElement. Depth 0 reads
// to the end of the data.
bool FXmlParser::parseUntilDepth(std::size_t depth, void* context, bool deliver)
{
  while (!m_error) {
    const EToken token = nextToken();
    switch (token) {
    case EToken::kEnd:
      // Data that ends while elements are still open is an error, in a nested loop as in the
      // outermost.
      if (depth > 0 || !m_open.empty())
        m_error = true;
      return !m_error;
    case EToken::kError:
      m_error = true;
      return false;
    case EToken::kText:
      if (!deliverText(context, deliver))
        m_error = true;
      break;
    case EToken::kStartTag:
    case EToken::kEmptyTag: {
      const bool empty = token == EToken::kEmptyTag;
      if (!empty) {
        if (m_open.size() >= kMaxDepth) {
          m_error = true;
          return false;
        }
        // An empty tag is not pushed, as no end tag will come to take it off again.
        m_open.push_back(m_name);
      }
      if (!deliver)
        break;
      // The handler may parse the content itself, which reuses m_name.
      const std::string name = m_name;
      const FXmlAttributeList attributes = std::move(m_attributes);
      // Tells parseContent and skipContent that there is content to consume while the handler
      // runs.
      m_contentPending = !empty;
      if (!startElement(name.c_str(), attributes, empty, context))
        m_error = true;
      // Cleared even when the handler did not consume the content, so that a later call outside
      // startElement cannot take it.
      m_contentPending = false;
      break;
    }
    case EToken::kEndTag:
      // End tags must match the innermost open element, so overlapping elements fail here.
      if (m_open.empty() || m_open.back() != m_name) {
        m_error = true;
        return false;
      }
      m_open.pop_back();
      if (m_open.size() < depth)
        return true;
      if (deliver && !endElement(m_name.c_str(), context))
        m_error = true;
      break;
    }
  }
  return false;
}

bool FXmlParser::parse(void* context)
{
  return parseUntilDepth(0, context, true);
}

// To be called from startElement. For an empty element, or when the content was already consumed,
// it reads nothing and reports only whether an error has occurred.
bool FXmlParser::parseContent(void* context)
{
  if (!m_contentPending)
    return !m_error;
  // Cleared before the loop, so a second call for the same element cannot swallow the elements
  // after it.
  m_contentPending = false;
  return parseUntilDepth(m_open.size(), context, true);
}

bool FXmlParser::skipContent()
{
  if (!m_contentPending)
    return !m_error;
  m_contentPending = false;
  // No handler is called, but nesting and tag names are still checked, so malformed markup in
  // skipped content fails the parse.
  return parseUntilDepth(m_open.size(), nullptr, false);
}
