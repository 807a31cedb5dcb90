#include "model/audio/CurrentAudioObject.h"

#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TDocument.h"
#include "framework/shell/TDocumentSignaler.h"
#include "model/audio/TAudioObject.h"

namespace {

// The signalers of the document kinds keep weak references to the active
// and the last view of their kind; a view whose document is gone counts as
// none.
TAudioObject* DocumentOf(const IDocumentView* view)
{
  return view ? qobject_cast<TAudioObject*>(view->GetDocument()) : nullptr;
}

TAudioObject* ActiveDocumentOfKind(const char* kind)
{
  const TDocumentSignaler* signaler = FindDocumentSignaler(QString::fromLatin1(kind));
  return signaler ? DocumentOf(signaler->ActiveView()) : nullptr;
}

TAudioObject* LastDocumentOfKind(const char* kind)
{
  const TDocumentSignaler* signaler = FindDocumentSignaler(QString::fromLatin1(kind));
  return signaler ? DocumentOf(signaler->LastView()) : nullptr;
}

} // namespace

TAudioObject* GetActiveAudioObject()
{
  if (TAudioObject* document = ActiveDocumentOfKind(kAudioFileViewKind))
    return document;
  return ActiveDocumentOfKind(kMontageViewKind);
}

bool HasActiveAudioObject()
{
  return GetActiveAudioObject() != nullptr;
}

TAudioObject* GetCurrentAudioObject()
{
  if (TAudioObject* document = GetActiveAudioObject())
    return document;
  if (TAudioObject* document = LastDocumentOfKind(kAudioFileViewKind))
    return document;
  return LastDocumentOfKind(kMontageViewKind);
}
