/*
 * Plugs podcasts into the program: the signaler, the maker of their views, the audio-file editor's
 * command and the ribbon section. Removal undoes these steps in the reverse order and drops the
 * shared episode clipboard on the way.
 */
#include "gui/podcast/PodcastViewAnswers.h"

#include "gui/appkit/DocumentViewMakers.h"
#include "gui/podcast/NewPodcasts.h"
#include "gui/podcast/PodcastEditSection.h"
#include "gui/podcast/TEpisodeCommands.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastSignaler.h"

void InstallPodcastViewAnswers()
{
  RegisterPodcastSignaler();
  RegisterDocumentViewMaker(
      TPodcastDoc::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        TPodcastDoc* podcast = PodcastOf(&document);
        // A document that PodcastOf does not recognise gets no view.
        return podcast ? new TPodcastView(qobject_cast<QWidget*>(host), podcast) : nullptr;
      });
  WaveEditorServices().podcastFromAudioFile = CreatePodcastFromAudioFile;
  RegisterRibbonSectionBuilder("EditPodcast", BuildPodcastEditSection);
}

void RemovePodcastViewAnswers()
{
  RemoveRibbonSectionBuilder("EditPodcast");
  // The clipboard is a static object, so without this its item would live on until the program's
  // statics are destroyed.
  TEpisodeCommands::ClearClipboard();
  WaveEditorServices().podcastFromAudioFile = nullptr;
  RemoveDocumentViewMaker(TPodcastDoc::staticMetaObject);
  UnregisterPodcastSignaler();
}
