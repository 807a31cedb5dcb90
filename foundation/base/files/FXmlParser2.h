#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/INewXmlHandler.h"

#include <cstdint>

class FStreamer;
class IStringResult;
struct XML_ParserStruct;

// A streaming XML parser over a stream, forwarding elements, text and
// comments to an INewXmlHandler. The document is read in blocks; text after
// the root element ends the parse successfully and leaves the stream at that
// text, so that a caller can read what follows the document. The parser
// neither loads external entities nor expands entities without bound.
class FXmlParser2
{
public:
  static constexpr std::int32_t kBlockSize = 32768;

  // `encoding` may be null (then the document's own declaration decides).
  FXmlParser2(INewXmlHandler* handler, const char* encoding);
  ~FXmlParser2();
  FXmlParser2(const FXmlParser2&) = delete;
  FXmlParser2& operator=(const FXmlParser2&) = delete;

  // True at the end of the data (or at text after the root element).
  bool parse(FStreamer& stream);
  // Called by the handler during a parse: the parse ends for good and
  // answers false.
  void stop();
  // "Xml Error: <description> \r\nLine: <line>"; false, and nothing written,
  // when there is no error.
  bool getErrorText(IStringResult& result) const;
  std::int64_t getErrorLine() const;

private:
  static void onStartElement(void* self, const char* name, const char** attributes);
  static void onEndElement(void* self, const char* name);
  static void onCharacterData(void* self, const char* text, int length);
  static void onComment(void* self, const char* text);

  bool lastErrorIsStop() const;

  IPtr<INewXmlHandler> m_handler;
  XML_ParserStruct* m_parser = nullptr;
  bool m_stopped = false;
};
