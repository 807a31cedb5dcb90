/*
 * Makes podcast documents and hands each to the project in a visible window; the three entry
 * points differ only in where the document comes from.
 */
#include "gui/podcast/NewPodcasts.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QFileInfo>

namespace {

void Show(std::unique_ptr<TPodcastDoc> podcast)
{
  // When the insert fails, the unique_ptr still owns the document and deletes it on return.
  if (TProject::Instance().InsertDoc(podcast.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1))
    podcast.release(); // the project's now
}

} // namespace

void OpenNewPodcast()
{
  Show(NewPodcast());
}

void CreatePodcastFromAudioFile(const QString& fileName)
{
  std::unique_ptr<TPodcastDoc> podcast = NewPodcast();
  TPodcastItem& episode = podcast->Item(1);
  episode.media = fileName.toUtf8();
  // Only the last suffix is dropped: "talk.01.mp3" gives the title "talk.01".
  episode.title = QFileInfo(fileName).completeBaseName().toUtf8();
  Show(std::move(podcast));
}

void OpenPodcastClone(const TPodcastDoc& podcast)
{
  Show(podcast.Clone());
}
