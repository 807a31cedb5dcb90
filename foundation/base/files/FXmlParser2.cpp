#include "foundation/base/files/FXmlParser2.h"

#include "foundation/base/IStringResult.h"
#include "foundation/base/objects/FStreamer.h"

#include <expat.h>

#include <cstdio>

FXmlParser2::FXmlParser2(INewXmlHandler* handler, const char* encoding) : m_handler(handler)
{
  m_parser = XML_ParserCreate(encoding);
  if (!m_parser)
    return;
  XML_SetUserData(m_parser, this);
  XML_SetElementHandler(m_parser, &onStartElement, &onEndElement);
  XML_SetCharacterDataHandler(m_parser, &onCharacterData);
  XML_SetCommentHandler(m_parser, &onComment);
}

FXmlParser2::~FXmlParser2()
{
  if (m_parser)
    XML_ParserFree(m_parser);
}

bool FXmlParser2::parse(FStreamer& stream)
{
  if (!m_parser || !m_handler || m_stopped)
    return false;
  const std::int64_t start = stream.tell();
  for (;;) {
    void* block = XML_GetBuffer(m_parser, kBlockSize);
    if (!block)
      return false;
    const std::int32_t count = stream.readRaw(block, kBlockSize);
    const bool last = count <= 0;
    if (XML_ParseBuffer(m_parser, count > 0 ? count : 0, last) != XML_STATUS_OK) {
      if (XML_GetErrorCode(m_parser) == XML_ERROR_JUNK_AFTER_DOC_ELEMENT) {
        stream.seek(start + XML_GetCurrentByteIndex(m_parser), 0);
        return true;
      }
      return false;
    }
    if (m_stopped)
      return false;
    if (last)
      return true;
  }
}

void FXmlParser2::stop()
{
  m_stopped = true;
  if (m_parser)
    XML_StopParser(m_parser, XML_FALSE);
}

bool FXmlParser2::lastErrorIsStop() const
{
  return XML_GetErrorCode(m_parser) == XML_ERROR_ABORTED;
}

std::int64_t FXmlParser2::getErrorLine() const
{
  if (!m_parser)
    return 0;
  const std::int64_t line = static_cast<std::int64_t>(XML_GetCurrentLineNumber(m_parser));
  return lastErrorIsStop() ? line - 1 : line;
}

bool FXmlParser2::getErrorText(IStringResult& result) const
{
  if (!m_parser)
    return false;
  const XML_LChar* description = XML_ErrorString(XML_GetErrorCode(m_parser));
  if (!description || XML_GetErrorCode(m_parser) == XML_ERROR_NONE)
    return false;
  char text[512];
  std::snprintf(text, sizeof text, "Xml Error: %s \r\nLine: %lld", description,
                static_cast<long long>(getErrorLine()));
  result.setText(text);
  return true;
}

void FXmlParser2::onStartElement(void* self, const char* name, const char** attributes)
{
  auto* parser = static_cast<FXmlParser2*>(self);
  parser->m_handler->startElement(parser, name, attributes);
}

void FXmlParser2::onEndElement(void* self, const char* name)
{
  auto* parser = static_cast<FXmlParser2*>(self);
  parser->m_handler->endElement(parser, name);
}

void FXmlParser2::onCharacterData(void* self, const char* text, int length)
{
  auto* parser = static_cast<FXmlParser2*>(self);
  parser->m_handler->characterData(parser, text, length);
}

void FXmlParser2::onComment(void* self, const char* text)
{
  auto* parser = static_cast<FXmlParser2*>(self);
  parser->m_handler->comment(parser, text);
}
