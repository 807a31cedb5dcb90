#include "gui/podcast/PodcastViewAnswers.h"

#include "gui/appkit/DocumentViewMakers.h"
#include "gui/podcast/TPodcastView.h"
#include "model/podcast/TPodcastDoc.h"

void InstallPodcastViewAnswers()
{
  RegisterDocumentViewMaker(
      TPodcastDoc::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        TPodcastDoc* podcast = PodcastOf(&document);
        return podcast ? new TPodcastView(qobject_cast<QWidget*>(host), podcast) : nullptr;
      });
}

void RemovePodcastViewAnswers()
{
  RemoveDocumentViewMaker(TPodcastDoc::staticMetaObject);
}
