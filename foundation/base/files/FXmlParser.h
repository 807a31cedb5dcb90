#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FStreamer;

// One attribute of a start tag: the name and the value with its entities
// decoded, both as the document's bytes.
using FXmlAttribute = std::pair<std::string, std::string>;
using FXmlAttributeList = std::vector<FXmlAttribute>;

// The base library's own pull parser over a stream. A subclass handles the
// start tags, end tags and text. A start-tag handler may parse the element's
// content right away with a context record of its own (parseContent) or skip
// it (skipContent); every handler call within that content receives the
// record. Content that the handler leaves alone is delivered with the
// enclosing record. Text arrives raw, in chunks of at most 4096 bytes, then
// one call with length 0; decodeEntities turns a collected text into its
// decoded form. End tags must match the open element; a handler answering
// false, or a syntax error, sets the error flag and stops the parse.
class FXmlParser
{
public:
  static constexpr std::int32_t kTextChunk = 4096;
  // Bounds what a name or a tag may grow to in a broken document.
  static constexpr std::size_t kMaxTagLength = 1 << 20;
  static constexpr std::size_t kMaxDepth = 1024;

  explicit FXmlParser(FStreamer& stream);
  virtual ~FXmlParser() = default;

  // Parses the whole document with the given record for the top level; true
  // when no error occurred and every element was closed.
  bool parse(void* context = nullptr);
  // Parses the content of the element whose start tag is being handled, up
  // to and including its end tag; true when no error occurred.
  bool parseContent(void* context);
  // Reads past the content of the element whose start tag is being handled.
  bool skipContent();

  bool hasError() const { return m_error; }
  void setError() { m_error = true; }
  // 65001 after a declaration with the encoding "utf-8", otherwise 0.
  std::int32_t codePage() const { return m_codePage; }
  std::int64_t line() const { return m_line; }

  // Decodes the entity references of `text` in place; answers the new length.
  static std::int32_t decodeEntities(char* text, std::int32_t length);
  static void decodeEntities(std::string& text);

protected:
  virtual bool startElement(const char* name, const FXmlAttributeList& attributes, bool empty,
                            void* context) = 0;
  virtual bool endElement(const char* name, void* context) { return true; }
  virtual bool characters(const char* text, std::int32_t length, void* context) { return true; }

private:
  enum class EToken
  {
    kEnd,
    kError,
    kStartTag,
    kEmptyTag,
    kEndTag,
    kText
  };

  bool parseUntilDepth(std::size_t depth, void* context, bool deliver);
  EToken nextToken();
  EToken readMarkup();
  bool readStartTag(bool& empty);
  bool skipPast(const char* terminator);
  bool deliverText(void* context, bool deliver);
  void readDeclaration(const std::string& body);
  int get();
  int peek();

  FStreamer& m_stream;
  std::vector<char> m_buffer;
  std::size_t m_position = 0;
  std::size_t m_filled = 0;
  bool m_atEnd = false;

  std::vector<std::string> m_open;
  std::string m_name;
  FXmlAttributeList m_attributes;
  std::string m_text;
  bool m_contentPending = false;
  bool m_cdata = false;
  bool m_afterCR = false;
  bool m_error = false;
  std::int32_t m_codePage = 0;
  std::int64_t m_line = 1;
};
