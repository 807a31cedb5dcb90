#pragma once

#include "foundation/base/files/INewXmlHandler.h"
#include "foundation/base/objects/CmArray.h"

// A base for the handlers of FXmlParser2: every event is ignored until a
// subclass overrides it, and an owning array (growing by 10) keeps the
// objects a handler builds while it reads, such as a stack of open elements.
class XmlHandler : public CmObject, public INewXmlHandler
{
  CM_CLASS(XmlHandler, CmObject)
  FOBJECT_INTERFACES(CmObject, INewXmlHandler)

public:
  XmlHandler();
  XmlHandler(const XmlHandler& other);
  ~XmlHandler() override = default;

  CmObject* clone() const override { return new XmlHandler(*this); }

  void startElement(FXmlParser2* parser, const char* name, const char** attributes) override {}
  void endElement(FXmlParser2* parser, const char* name) override {}
  void characterData(FXmlParser2* parser, const char* text, std::int32_t length) override {}
  void comment(FXmlParser2* parser, const char* text) override {}

  CmArray& objects() { return m_objects; }

protected:
  CmArray m_objects{0, 10};
};
