#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

class FXmlParser2;

// The receiver of the events of the stream parser FXmlParser2. Names, values
// and text arrive as UTF-8; a handler may call the parser's stop to end the
// parse.
class INewXmlHandler : public FUnknown
{
public:
  // `attributes` is a null-terminated array of alternating names and values.
  virtual void startElement(FXmlParser2* parser, const char* name, const char** attributes) = 0;
  virtual void endElement(FXmlParser2* parser, const char* name) = 0;
  // `text` is not terminated; a run of text may come in several calls.
  virtual void characterData(FXmlParser2* parser, const char* text, std::int32_t length) = 0;
  virtual void comment(FXmlParser2* parser, const char* text) = 0;

  static inline const FUID iid{0x8BC2E9B8, 0x99104B12, 0xAB3540EA, 0x0F9DD7E1};

protected:
  ~INewXmlHandler() = default;
};
