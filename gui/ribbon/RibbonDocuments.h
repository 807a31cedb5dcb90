#pragma once

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"

// The document type of the ribbon's document (kDocTypeNone without one).
inline int DocTypeOf(QObject* document)
{
  auto* doc = qobject_cast<TDocument*>(document);
  return doc ? doc->GetDocType() : kDocTypeNone;
}
