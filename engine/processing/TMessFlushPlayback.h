#pragma once

// Tells, on the main thread, whoever follows the document's audio that it
// changed, so that what was buffered or drawn of it is taken again: the
// document's media subscribers (notification 0) and the global notifier
// (event 7 for the document).

#include "foundation/core/TAbstractMainThreadVitalMessage.h"

#include <QPointer>
#include <QUuid>

class TAudioObject;

class TMessFlushPlayback : public TAbstractMainThreadVitalMessage
{
public:
  explicit TMessFlushPlayback(TAudioObject* document);
  void Execute() override;

  QPointer<TAudioObject> m_document;
  QUuid m_documentId;
};
