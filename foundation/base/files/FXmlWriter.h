#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FStreamer;

// Writes an XML document element by element onto a stream: the UTF-8
// declaration, start tags with attributes, text and end tags. Every child
// element goes on a line of its own, indented one step per level; an element
// without content is closed as an empty element, and one with only text
// keeps the text on its line. Texts and values are UTF-8 and are escaped.
class FXmlWriter
{
public:
  explicit FXmlWriter(FStreamer& stream, std::string indent = "   ", std::string lineEnd = "\n");

  bool writeDeclaration();
  bool startElement(const char* name);
  // Only between startElement and the element's first content.
  bool addAttribute(const char* name, const char* value);
  bool writeText(const char* text);
  bool endElement();
  // True while every write went through and the calls were in order.
  bool isOk() const { return m_ok; }
  std::size_t depth() const { return m_open.size(); }

  // The markup characters of a UTF-8 text escaped ("&amp;", "&lt;", "&gt;",
  // "&quot;"); other bytes stay.
  static std::string escape(const char* text);

private:
  struct OpenElement
  {
    std::string name;
    bool hasChildren = false;
    bool hasText = false;
  };

  bool closeStartTag();
  bool put(const std::string& text);
  bool newLine(std::size_t level);

  FStreamer& m_stream;
  std::string m_indent;
  std::string m_lineEnd;
  std::vector<OpenElement> m_open;
  bool m_startTagOpen = false;
  bool m_ok = true;
};
