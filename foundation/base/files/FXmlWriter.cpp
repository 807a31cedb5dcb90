#include "foundation/base/files/FXmlWriter.h"

#include "foundation/base/objects/FStreamer.h"

FXmlWriter::FXmlWriter(FStreamer& stream, std::string indent, std::string lineEnd)
    : m_stream(stream), m_indent(std::move(indent)), m_lineEnd(std::move(lineEnd))
{
}

std::string FXmlWriter::escape(const char* text)
{
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += *p;
    }
  }
  return out;
}

bool FXmlWriter::put(const std::string& text)
{
  if (m_ok && !text.empty())
    m_ok = m_stream.writeRaw(text.data(), static_cast<std::int32_t>(text.size())) ==
           static_cast<std::int32_t>(text.size());
  return m_ok;
}

bool FXmlWriter::newLine(std::size_t level)
{
  std::string line = m_lineEnd;
  for (std::size_t i = 0; i < level; ++i)
    line += m_indent;
  return put(line);
}

bool FXmlWriter::writeDeclaration()
{
  return put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
}

bool FXmlWriter::closeStartTag()
{
  if (!m_startTagOpen)
    return m_ok;
  m_startTagOpen = false;
  return put(">");
}

bool FXmlWriter::startElement(const char* name)
{
  if (!name || !*name)
    return m_ok = false;
  if (!m_open.empty()) {
    closeStartTag();
    m_open.back().hasChildren = true;
  }
  // The first element follows the declaration, if any, on a new line.
  if (!m_open.empty() || m_stream.tell() > 0)
    newLine(m_open.size());
  put(std::string("<") + name);
  m_open.push_back({name});
  m_startTagOpen = true;
  return m_ok;
}

bool FXmlWriter::addAttribute(const char* name, const char* value)
{
  if (!m_startTagOpen || !name || !*name)
    return m_ok = false;
  return put(std::string(" ") + name + "=\"" + escape(value) + "\"");
}

bool FXmlWriter::writeText(const char* text)
{
  if (m_open.empty())
    return m_ok = false;
  closeStartTag();
  m_open.back().hasText = true;
  return put(escape(text));
}

bool FXmlWriter::endElement()
{
  if (m_open.empty())
    return m_ok = false;
  const OpenElement element = m_open.back();
  m_open.pop_back();
  if (m_startTagOpen) {
    m_startTagOpen = false;
    return put("/>");
  }
  if (element.hasChildren)
    newLine(m_open.size());
  return put("</" + element.name + ">");
}
