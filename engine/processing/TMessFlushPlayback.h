#pragma once

// Tells, on the main thread, whoever follows the document's audio that it
// changed, so that what was buffered or drawn of it is taken again: the
// subscribers of the document's medium (notification 0), when it is one that
// players and clips play, and the global notifier (event 7 for the
// document).

#include "foundation/core/TAbstractMainThreadVitalMessage.h"

#include <QPointer>
#include <QUuid>

class TAbstractMedia;
class TAudioObject;

class TMessFlushPlayback : public TAbstractMainThreadVitalMessage
{
public:
  // The medium is the document's own, which lives as long as it does.
  explicit TMessFlushPlayback(TAudioObject* document, TAbstractMedia* media = nullptr);
  void Execute() override;

  QPointer<TAudioObject> m_document;
  QUuid m_documentId;
  TAbstractMedia* m_media;
};
