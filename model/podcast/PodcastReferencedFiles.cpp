/*
 * Lists the local files a podcast needs by walking its items and skipping remote addresses. The
 * list is only appended to and duplicates are kept, so a file used by two episodes appears twice.
 */
#include "model/podcast/PodcastReferencedFiles.h"

#include "model/podcast/HtmlDescription.h"
#include "model/podcast/TPodcast.h"

#include <QFile>
#include <QFileInfo>

bool IsRemotePodcastAddress(const QByteArray& text)
{
  const QByteArray lower = text.toLower();
  return lower.startsWith("http://") || lower.startsWith("ftp://") || lower.startsWith("www.") ||
         lower.startsWith("https://");
}

void CollectReferencedFiles(const TPodcast& podcast, QStringList& files)
{
  for (const auto& item : podcast.items) {
    if (!item->media.isEmpty() && !IsRemotePodcastAddress(item->media))
      files << QString::fromUtf8(item->media);
    if (item->HasFlag(kPodcastHtmlFile) && !item->htmlFile.isEmpty()) {
      const QString htmlFile = QString::fromUtf8(item->htmlFile);
      // Listed before the attempt to open it, so an unreadable HTML file still appears, just
      // without its images.
      files << htmlFile;
      QFile input(htmlFile);
      if (input.open(QIODevice::ReadOnly)) {
        QByteArray html = input.readAll();
        THtmlProcessing processing;
        processing.baseFolder = QFileInfo(htmlFile).absolutePath();
        processing.confineTo = processing.baseFolder;
        files << ProcessHtmlDescription(html, processing).files;
      }
    }
    // Pictures count only while the podcast's iTunes switch is on; feedData may be null, as it is
    // for new episodes.
    if (podcast.itunes && item->feedData && !item->feedData->itunesPicture.isEmpty() &&
        !IsRemotePodcastAddress(item->feedData->itunesPicture))
      files << QString::fromUtf8(item->feedData->itunesPicture);
  }
}
