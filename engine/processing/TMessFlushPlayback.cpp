#include "engine/processing/TMessFlushPlayback.h"

#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

TMessFlushPlayback::TMessFlushPlayback(TAudioObject* document)
    : m_document(document), m_documentId(document ? document->GetId() : QUuid())
{
}

void TMessFlushPlayback::Execute()
{
  // The document may have closed meanwhile.
  if (!m_document || m_document->GetId() != m_documentId)
    return;
  if (auto* wave = qobject_cast<TWave*>(m_document.data()))
    wave->Media().SendNotification(TAbstractMedia::kMediaContentChanged);
  if (TGlobalNotifier* notifier = TGlobalNotifier::Instance())
    notifier->SendNotification(TGlobalNotifier::kAudioFileContentChanged, 0, 0, m_document.data());
}
