/*
 * Keeps track of the document that metadata code is working for. A scope object sets it and puts
 * the previous one back when destroyed, so scopes may nest but must end in reverse order.
 */
#include "audio/core/TMetaDataDocumentScope.h"

#include "audio/core/TAudioObject.h"

namespace {
QPointer<TAudioObject>& Current()
{
  static QPointer<TAudioObject> current;
  return current;
}
} // namespace

TAudioObject* CurrentMetaDataObject()
{
  return Current().data();
}

TMetaDataDocumentScope::TMetaDataDocumentScope(TAudioObject* document) : m_previous(Current())
{
  Current() = document;
}

TMetaDataDocumentScope::~TMetaDataDocumentScope()
{
  Current() = m_previous;
}
