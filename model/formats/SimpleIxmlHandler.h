#pragma once
// Reads the attribute lists of the private iXML element. Its parts must nest
// as VANTORELL > ATTR_LIST > ATTR > NAME/VALUE, or the parse fails; elements
// outside the private element (the standard iXML sections, whose track
// lists have NAME elements of their own) are passed over.
#include "model/formats/IxmlPrivateBlock.h"

#include <QXmlDefaultHandler>

namespace Vantorell {
namespace Sonmira {

class SimpleIxmlHandler : public QXmlDefaultHandler
{
public:
  bool startElement(const QString& namespaceUri, const QString& localName, const QString& name,
                    const QXmlAttributes& attributes) override;
  bool endElement(const QString& namespaceUri, const QString& localName, const QString& name) override;
  bool characters(const QString& text) override;

  const TIxmlAttributes& Attributes() const { return m_attributes; }

private:
  enum EField
  {
    kNone,
    kName,
    kValue
  };
  int m_depth = 0; // 1 VANTORELL, 2 ATTR_LIST, 3 ATTR
  EField m_field = kNone;
  TIxmlAttributes m_attributes;
};

} // namespace Sonmira
} // namespace Vantorell
