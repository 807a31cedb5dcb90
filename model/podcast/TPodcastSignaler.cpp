/*
 * Gives the podcasts one shared document signaler, which accepts a view only when the document it
 * shows is a podcast.
 */
#include "model/podcast/TPodcastSignaler.h"

#include "model/podcast/TPodcastDoc.h"

TPodcastSignaler::TPodcastSignaler()
    : TDocumentSignaler(QStringLiteral("Podcast"), [](QObject* view) -> IDocumentView* {
        IDocumentView* documentView = DocumentViewOf(view);
        return documentView && PodcastOf(documentView->GetDocument()) ? documentView : nullptr;
      })
{
}

TPodcastSignaler& TPodcastSignaler::Instance()
{
  // Made on the first call; registering and unregistering therefore pass the same object.
  static TPodcastSignaler signaler;
  return signaler;
}

void RegisterPodcastSignaler()
{
  RegisterDocumentSignaler(&TPodcastSignaler::Instance());
}

void UnregisterPodcastSignaler()
{
  UnregisterDocumentSignaler(&TPodcastSignaler::Instance());
}
