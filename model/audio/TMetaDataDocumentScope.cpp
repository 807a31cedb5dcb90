/*
 * Keeps one process-wide weak pointer that each scope saves and overwrites, so nested scopes must
 * end in the reverse order of their creation.
 */
#include "model/audio/TMetaDataDocumentScope.h"

#include "model/audio/TAudioObject.h"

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
