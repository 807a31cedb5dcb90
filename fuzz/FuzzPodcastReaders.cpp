// Podcast files: what was read writes back the same, its descriptions'
// images never lead outside the folder they are confined to, and the feed
// made of it is well-formed XML whatever its texts hold.

#include "engine/podcast/PodcastFeed.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/podcast/HtmlDescription.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcast.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

// Every check after the first read works on the podcast it gave, so a refused file ends here once
// its error is seen to name the path.
void FuzzPodcastFile(const uint8_t* data, size_t size)
{
  const QString input = FuzzInputFile(QStringLiteral("input.pdc"), SealedTaggedStream(data, size));
  TResult<std::unique_ptr<TPodcast>> read = ReadPodcastFile(TFileName(input));
  if (!read) {
    if (!read.Error().text.contains(input))
      FuzzCheckFailed("a podcast file that cannot be read is not named");
    return;
  }
  const TPodcast& podcast = *read.Value();
  // Rows from 1 on are episodes, which leaves row 0 to the feed. The count is tested first, so
  // Feed() is asked only when there is an item.
  if (podcast.ItemCount() < 1 || !podcast.Feed().feedData || podcast.Feed().episodeData)
    FuzzCheckFailed("a podcast without its feed");
  for (int row = 1; row < podcast.ItemCount(); ++row)
    if (!podcast.Item(row).episodeData || podcast.Item(row).feedData)
      FuzzCheckFailed("an episode without its record");
  TResult<std::unique_ptr<TPodcast>> again = ReadPodcastBytes(PodcastFileBytes(podcast), TFileName(input));
  if (!again || !SamePodcastData(*again.Value(), podcast))
    FuzzCheckFailed("a podcast reads back otherwise than it was written");
  const QString folder = QFileInfo(input).absolutePath();
  for (const auto& item : podcast.items) {
    // A copy, so that rewriting leaves the podcast's own text as read for the feed below.
    QByteArray html = item->description;
    THtmlProcessing processing;
    processing.baseFolder = folder;
    processing.confineTo = folder;
    processing.rewrite = true;
    // Canonical paths have links and ".." resolved and are empty for a file that does not exist,
    // which fails here too. The added slash keeps neighbours out: /tmp/ab/x.png starts with /tmp/a
    // but not with /tmp/a/.
    for (const QString& file : ProcessHtmlDescription(html, processing).files)
      if (!QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(folder).canonicalFilePath() + '/'))
        FuzzCheckFailed("a description's image lies outside its folder");
  }
  TPodcastFeedRequest request;
  request.imageFolder = folder;
  const TResult<QByteArray> feed = PodcastFeedBytes(podcast, request, nullptr);
  if (!feed)
    return;
  QXmlStreamReader xml(feed.Value());
  // atEnd() also turns true at an error, so broken XML ends the loop as well and hasError() tells
  // the two apart.
  while (!xml.atEnd())
    xml.readNext();
  if (xml.hasError())
    FuzzCheckFailed("a podcast's texts break its feed");
}
