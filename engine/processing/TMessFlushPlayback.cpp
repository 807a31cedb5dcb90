/*
 * Announces a document's changed content, unless the document has gone or its id differs from the
 * one taken at construction.
 */
#include "engine/processing/TMessFlushPlayback.h"

#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TAudioObject.h"

TMessFlushPlayback::TMessFlushPlayback(TAudioObject* document, TAbstractMedia* media)
    : m_document(document), m_documentId(document ? document->GetId() : QUuid()), m_media(media)
{
}

void TMessFlushPlayback::Execute()
{
  // The document may have closed meanwhile.
  if (!m_document || m_document->GetId() != m_documentId)
    return;
  // Only the document check above vouches for this raw pointer.
  if (m_media)
    m_media->Changes().PostContentChanged();
  TGlobalNotifier::NotifyAudioFileContentChanged(*m_document);
}
