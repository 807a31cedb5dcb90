/*
 * Collects name and value pairs from the private element of an iXML text while a SAX reader calls
 * it. m_depth records how far in it is: 0 outside, 1 in the private element, 2 in the list and 3
 * in an attribute. m_field says which half of the last pair the next text fills. Inside the
 * private element, a known start tag at the wrong depth answers false, which stops the parser.
 */
#include "model/formats/SimpleIxmlHandler.h"

namespace Vantorell {
namespace Sonmira {

bool SimpleIxmlHandler::startElement(const QString&, const QString&, const QString& name,
                                     const QXmlAttributes&)
{
  if (name == QLatin1String("VANTORELL")) {
    if (m_depth != 0)
      return false;
    m_depth = 1;
  } else if (m_depth == 0) {
    m_field = kNone; // outside the private element
  } else if (name == QLatin1String("ATTR_LIST")) {
    if (m_depth != 1)
      return false;
    m_depth = 2;
  } else if (name == QLatin1String("ATTR")) {
    if (m_depth != 2)
      return false;
    m_depth = 3;
    // The pair is added empty, so an attribute without a name or value still leaves an entry.
    m_attributes.append(qMakePair(QString(), QString()));
    m_field = kNone;
  } else if (name == QLatin1String("NAME") || name == QLatin1String("VALUE")) {
    if (m_depth != 3)
      return false;
    m_field = name == QLatin1String("NAME") ? kName : kValue;
  } else {
    m_field = kNone;
  }
  return true;
}

bool SimpleIxmlHandler::endElement(const QString&, const QString&, const QString& name)
{
  if (name == QLatin1String("NAME") || name == QLatin1String("VALUE")) {
    // Text between the elements, such as line breaks, then fills nothing.
    m_field = kNone;
  } else if (name == QLatin1String("ATTR")) {
    if (m_depth != 3)
      return false;
    m_depth = 2;
  } else if (name == QLatin1String("ATTR_LIST")) {
    if (m_depth != 2)
      return false;
    m_depth = 1;
  } else if (name == QLatin1String("VANTORELL")) {
    if (m_depth != 1)
      return false;
    m_depth = 0;
  }
  return true;
}

bool SimpleIxmlHandler::characters(const QString& text)
{
  if (m_depth != 3 || m_attributes.isEmpty())
    return true;
  if (m_field == kName)
    m_attributes.last().first = text;
  else if (m_field == kValue)
    m_attributes.last().second = text;
  return true;
}

} // namespace Sonmira
} // namespace Vantorell
