#include "engine/processing/TMessStopPlayback.h"

#include "engine/processing/PlayRangeServices.h"
#include "model/audio/TAudioObject.h"

TMessStopPlayback::TMessStopPlayback(TAudioObject* document, frame_t reference, frame_t stop, bool wasPlaying,
                                     bool endReached, bool returnToStart)
    : m_document(document), m_documentId(document ? document->GetId() : QUuid()), m_reference(reference),
      m_stop(stop), m_wasPlaying(wasPlaying), m_endReached(endReached), m_returnToStart(returnToStart)
{
}

void TMessStopPlayback::Execute()
{
  // The document may have closed meanwhile.
  if (!m_document || m_document->GetId() != m_documentId)
    return;
  // The transport's switch, read now on the main thread, where the document
  // lets the position go back.
  const bool returnToStart = m_returnToStart || IsReturnToStartAfterThisStop(*m_document);
  m_document->DoAfterStopCommand(m_reference, m_stop, m_wasPlaying, true, m_endReached, returnToStart);
}
