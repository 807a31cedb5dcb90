#pragma once

#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocument.h"

// The document type of the ribbon's document (kDocTypeNone without one).
inline int DocTypeOf(QObject* document)
{
  auto* doc = qobject_cast<TDocument*>(document);
  return doc ? doc->GetDocType() : kDocTypeNone;
}
