#include "gui/podcast/PodcastViewAnswers.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/DocumentViewMakers.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QFileInfo>

namespace {

// A new podcast whose one episode is the audio file, titled after it.
void CreatePodcastFromAudioFile(const QString& fileName)
{
  std::unique_ptr<TPodcastDoc> podcast = NewPodcast();
  TPodcastItem& episode = podcast->Item(1);
  episode.media = fileName.toUtf8();
  episode.title = QFileInfo(fileName).completeBaseName().toUtf8();
  if (TProject::Instance().InsertDoc(podcast.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1))
    podcast.release(); // the project's now
}

} // namespace

void InstallPodcastViewAnswers()
{
  RegisterDocumentViewMaker(
      TPodcastDoc::staticMetaObject, [](TDocument& document, QObject* host) -> IDocumentView* {
        TPodcastDoc* podcast = PodcastOf(&document);
        return podcast ? new TPodcastView(qobject_cast<QWidget*>(host), podcast) : nullptr;
      });
  WaveEditorServices().podcastFromAudioFile = CreatePodcastFromAudioFile;
}

void RemovePodcastViewAnswers()
{
  WaveEditorServices().podcastFromAudioFile = nullptr;
  RemoveDocumentViewMaker(TPodcastDoc::staticMetaObject);
}
