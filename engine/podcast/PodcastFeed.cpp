/*
 * Turns a podcast into the bytes of its RSS feed and the list of files that must be uploaded with
 * it. TFeedWriter goes through the rows, row 0 being the feed itself, and writes each into one
 * shared TRssGenerator while it collects files and refused images in the TPodcastFeed.
 * PodcastFeedBytes runs it and settles who deletes the temporary pictures, and BuildPodcastFeed
 * also saves the bytes to disk.
 */
#include "engine/podcast/PodcastFeed.h"

#include "engine/podcast/FeedPicture.h"
#include "engine/podcast/TRssGenerator.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "model/podcast/HtmlDescription.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/PodcastReferencedFiles.h"
#include "model/podcast/TPodcast.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

constexpr char kGeneratorName[] = "Sonmira Quenby";
constexpr char kEditorStyleLine[] = "p, li { white-space: pre-wrap; }";

// An attribute that is always written, with an empty value when the text is empty.
QByteArray Given(const QByteArray& text)
{
  // A null array stands for an attribute left out and an empty one for an attribute without text,
  // so null must be turned into empty here.
  return text.isNull() ? QByteArray("", 0) : text;
}

// Made for a single Write. It holds references to the podcast, the request and the feed, which
// must all outlive it.
class TFeedWriter
{
public:
  TFeedWriter(const TPodcast& podcast, const TPodcastFeedRequest& request, TPodcastFeed& feed)
      : m_podcast(podcast), m_request(request), m_feed(feed), m_rss(podcast.itunes)
  {
  }

  TResult<QByteArray> Write();

private:
  QByteArray Resolved(const QByteArray& text) const
  {
    QByteArray resolved = text;
    TContextualVariableSet::ResolveBytes(m_request.context, resolved);
    return resolved;
  }
  QByteArray Link(const QByteArray& text) const { return EnsureHttpFormat(Resolved(text)); }
  void AddFile(const QString& local, const QByteArray& remote, bool temporary)
  {
    m_feed.files.push_back({local, remote, temporary});
  }
  QByteArray RemotePath(const QString& serverName) const
  {
    return FtpBareHost(m_podcast.ftp) + '/' + FtpRemoteFolder(m_podcast.ftp) + '/' + serverName.toUtf8();
  }

  // Subtitle, summary, keywords and author, in that order.
  void ItunesTexts(int level, const std::array<QByteArray, 4>& texts)
  {
    // Matched with the texts by index, so both lists must keep the same order.
    const ERssElement kinds[] = {ERssElement::kItunesSubtitle, ERssElement::kItunesSummary,
                                 ERssElement::kItunesKeywords, ERssElement::kItunesAuthor};
    for (size_t i = 0; i < texts.size(); ++i)
      m_rss.AddElement(level, kinds[i], Resolved(texts[i]));
  }
  void ItunesFlags(int level, bool block, int explicitness)
  {
    if (block)
      m_rss.AddElement(level, ERssElement::kItunesBlock);
    // Any other value writes no element at all.
    if (explicitness == int(EPodcastExplicit::kClean) || explicitness == int(EPodcastExplicit::kYes))
      m_rss.AddElement(level, ERssElement::kItunesExplicit,
                       explicitness == int(EPodcastExplicit::kClean) ? "clean" : "yes");
  }

  TResult<void> Description(const TPodcastItem& item, int level, bool isFeed);
  TResult<void> FeedElements(const TPodcastItem& item, int level);
  TResult<void> EpisodeElements(const TPodcastItem& item, int level, int row);
  TResult<void> Picture(const TPodcastItem& item, int level);

  const TPodcast& m_podcast;
  const TPodcastFeedRequest& m_request;
  TPodcastFeed& m_feed;
  TRssGenerator m_rss;
  // One map for all items, used both when the HTML is rewritten and when the upload path is made,
  // so that the address in a description and the name of the uploaded image agree.
  QHash<QString, QString> m_imageNames;
};

TResult<void> TFeedWriter::Description(const TPodcastItem& item, int level, bool isFeed)
{
  QByteArray html;
  THtmlProcessing processing;
  processing.rewrite = true;
  processing.remoteNames = &m_imageNames;
  if (item.HasFlag(kPodcastHtmlFile)) {
    // Variables are resolved in the path of the file, not in its content.
    const QString file = QString::fromUtf8(Resolved(item.htmlFile));
    QFile input(file);
    if (!QFileInfo(file).isFile() || !input.open(QIODevice::ReadOnly)) {
      // An unreadable file ends the whole feed with an error that has no text when it belongs to
      // the channel; an episode just goes without a description.
      if (isFeed)
        return TError{};
      return {};
    }
    html = input.readAll();
    processing.baseFolder = QFileInfo(file).absolutePath();
    // Images may come only from the folder of the HTML file, or for a typed description from the
    // request's image folder. Those turned away are collected in refusedImages.
    processing.confineTo = processing.baseFolder;
  } else {
    html = Resolved(item.description);
    html.replace(kEditorStyleLine, "");
    processing.confineTo = m_request.imageFolder;
  }
  // Must run before the element is written, because it rewrites the image addresses inside the
  // HTML.
  const THtmlImages images = ProcessHtmlDescription(html, processing);
  for (const QString& image : images.files)
    AddFile(image, RemotePath(RemoteImageName(image, &m_imageNames)), false);
  m_feed.refusedImages << images.refused;
  m_rss.AddElement(level, ERssElement::kDescription, html);
  return {};
}

TResult<void> TFeedWriter::Picture(const TPodcastItem& item, int level)
{
  const QByteArray media = Resolved(item.media);
  if (media.isEmpty())
    return {};
  // A picture already on the web is only linked: nothing is uploaded, and its size is given as 0
  // because it is not known here.
  if (IsRemotePodcastAddress(media)) {
    m_rss.AddElement(level, ERssElement::kChannelImage, EnsureHttpFormat(media), QByteArray(), 0, 0);
    return {};
  }
  const QString file = QString::fromUtf8(media);
  if (!QFileInfo(file).isFile())
    return TError{MissingPodcastFileText(file)};
  TResult<TFeedPicture> prepared = PrepareFeedPicture(file, PodcastOptions().Resizing());
  if (!prepared)
    return std::move(prepared).Error();
  const TFeedPicture& picture = prepared.Value();
  QString remoteFile = file;
  // The fitted copy is a JPEG whatever the source was, and it keeps the source's name, not the
  // temporary one: "my.cover.png" becomes "my.cover.jpg".
  if (!picture.preparedFile.isEmpty())
    remoteFile = QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
  QByteArray url;
  const QByteArray remote = FtpTargetPath(m_podcast.ftp, remoteFile, &url, true);
  // Row -1 stands for everything and 0 for the feed. When a single episode is selected the picture
  // is not uploaded, so a fitted copy has no further use and is deleted at once; the element below
  // is still written with its address and size.
  if (m_request.selectedRow < 1)
    AddFile(picture.preparedFile.isEmpty() ? file : picture.preparedFile, remote,
            !picture.preparedFile.isEmpty());
  else if (!picture.preparedFile.isEmpty())
    QFile::remove(picture.preparedFile);
  m_rss.AddElement(level, ERssElement::kChannelImage, url, QByteArray(), picture.width, picture.height);
  return {};
}

TResult<void> TFeedWriter::FeedElements(const TPodcastItem& item, int level)
{
  m_rss.AddElement(level, ERssElement::kGenerator, kGeneratorName);
  m_rss.AddElement(level, ERssElement::kLastBuildDate, PodcastDateText(QDateTime::currentDateTime(), true));
  // Comes before the test of feedData, so a feed without these details still gets its picture.
  if (TResult<void> picture = Picture(item, level); !picture)
    return picture;
  if (!item.feedData)
    return {};
  const TPodcastFeedData& data = *item.feedData;
  m_rss.AddElement(level, ERssElement::kWebMaster, Resolved(data.webmaster));
  m_rss.AddElement(level, ERssElement::kManagingEditor, Resolved(data.editor));
  m_rss.AddElement(level, ERssElement::kCopyright, Resolved(data.copyright));
  m_rss.AddElement(level, ERssElement::kCategory, Resolved(data.category), Given(data.categoryDomain));
  m_rss.AddElement(level, ERssElement::kTtl, Resolved(data.timeToLive));
  m_rss.AddElement(level, ERssElement::kLanguage, data.language);
  // The chosen days go out as a bit mask, the first day in bit 0: the first and the last day give
  // 1 + 64 = 65. The hours below work alike with 24 bits.
  qint64 days = 0;
  for (int day = 0; day < 7; ++day)
    if (data.skipDays[size_t(day)])
      days |= qint64(1) << day;
  qint64 hours = 0;
  for (int hour = 0; hour < 24; ++hour)
    if (data.skipHours[size_t(hour)])
      hours |= qint64(1) << hour;
  m_rss.AddElement(level, ERssElement::kSkipDays, QByteArray(), QByteArray(), days);
  m_rss.AddElement(level, ERssElement::kSkipHours, QByteArray(), QByteArray(), hours);
  if (!m_podcast.itunes)
    return {};
  ItunesTexts(level, {data.itunesSubtitle, data.itunesSummary, data.itunesKeywords, data.itunesAuthor});
  m_rss.AddElement(level, ERssElement::kItunesOwner, Resolved(data.itunesOwnerName),
                   Resolved(data.itunesOwnerEmail));
  m_rss.AddElement(level, ERssElement::kItunesNewFeedUrl, Link(data.itunesNewFeedUrl));
  ItunesFlags(level, data.itunesBlock, data.explicitness);
  // Each entry is a copy because the separators are changed in it. "Arts\Design" gives the
  // category Arts with Design below it, "Arts" gives Arts alone, and an entry of three parts keeps
  // only its first.
  for (QByteArray entry : data.itunesCategories) {
    entry.replace('\\', '/');
    const QList<QByteArray> parts = entry.split('/');
    m_rss.AddElement(level, ERssElement::kItunesCategory, parts.value(0),
                     parts.size() == 2 ? parts[1] : QByteArray());
  }
  const QByteArray picture = Resolved(data.itunesPicture);
  if (!picture.isEmpty()) {
    if (IsRemotePodcastAddress(picture)) {
      m_rss.AddElement(level, ERssElement::kItunesImage, EnsureHttpFormat(picture));
    } else {
      const QString file = QString::fromUtf8(picture);
      if (!QFileInfo(file).isFile())
        return TError{MissingPodcastFileText(file)};
      QByteArray url;
      const QByteArray remote = FtpTargetPath(m_podcast.ftp, file, &url, true);
      // Same rule as for the channel picture, but the file is sent as it is, so it is never
      // temporary.
      if (m_request.selectedRow < 1)
        AddFile(file, remote, false);
      m_rss.AddElement(level, ERssElement::kItunesImage, url);
    }
  }
  return {};
}

TResult<void> TFeedWriter::EpisodeElements(const TPodcastItem& item, int level, int row)
{
  const QByteArray media = Resolved(item.media);
  if (!media.isEmpty()) {
    const QString file = QString::fromUtf8(media);
    const QFileInfo info(file);
    // A missing media file stops the feed even when another row is the one selected for upload.
    if (!info.isFile())
      return TError{MissingPodcastFileText(file)};
    // An empty file, or one above the largest signed 32-bit number of bytes, gets neither an
    // enclosure nor an upload, and no error either.
    if (info.size() >= 1 && info.size() <= 2147483647) {
      QByteArray url;
      const QByteArray remote = FtpTargetPath(m_podcast.ftp, file, &url, true);
      // Only the upload depends on the selection; the enclosure is written for each row, so the
      // feed stays complete when one episode is published.
      if (m_request.selectedRow == -1 || m_request.selectedRow == row)
        AddFile(info.absoluteFilePath(), remote, false);
      m_rss.AddElement(level, ERssElement::kEnclosure, url, QByteArray(), info.size());
    }
  }
  if (!item.episodeData)
    return {};
  const TPodcastEpisodeData& data = *item.episodeData;
  m_rss.AddElement(level, ERssElement::kAuthor, Resolved(data.author));
  m_rss.AddElement(level, ERssElement::kComments, Link(data.comments));
  m_rss.AddElement(level, ERssElement::kCategory, Resolved(data.category), Given(Link(data.categoryDomain)));
  m_rss.AddElement(level, ERssElement::kSource, Resolved(data.sourceTitle), Given(Link(data.sourceUrl)));
  if (!m_podcast.itunes)
    return {};
  ItunesTexts(level, {data.itunesSubtitle, data.itunesSummary, data.itunesKeywords, data.itunesAuthor});
  ItunesFlags(level, data.itunesBlock, data.explicitness);
  // A duration of 0 writes no element.
  if (data.duration != 0)
    m_rss.AddElement(level, ERssElement::kItunesDuration, ItunesDurationText(data.duration));
  return {};
}

TResult<QByteArray> TFeedWriter::Write()
{
  int lastLevel = -1;
  for (int row = 0; row < m_podcast.ItemCount(); ++row) {
    const TPodcastItem& item = m_podcast.Item(row);
    if (m_request.skipDisabled && !item.IsEnabled())
      continue;
    // Levels count the items written, not the rows: with row 1 disabled and skipped, row 2 gets
    // level 1. The selection is still compared with the row.
    const int level = lastLevel + 1;
    const bool isFeed = row == 0;
    m_rss.AddElement(level, ERssElement::kTitle, Resolved(item.title));
    if (TResult<void> description = Description(item, level, isFeed); !description)
      return std::move(description).Error();
    if (level > 0)
      m_rss.AddElement(level, ERssElement::kGuid, item.guid);
    m_rss.AddElement(level, ERssElement::kLink, Link(item.link));
    // A copy, since AppendGmtOffset changes it in place and the podcast must stay as it is.
    QByteArray date = isFeed && item.HasFlag(kPodcastDateFromEpisodes) ? FeedDateText(m_podcast) : item.date;
    AppendGmtOffset(date);
    m_rss.AddElement(level, ERssElement::kPubDate, date);
    TResult<void> rest = isFeed ? FeedElements(item, level) : EpisodeElements(item, level, row);
    if (!rest)
      return std::move(rest).Error();
    lastLevel = level;
  }
  return m_rss.FinishFeed();
}

} // namespace

QString MissingPodcastFileText(const QString& file)
{
  return Tr("The following file cannot be found:\n\n\"%1\"").arg(file);
}

// The feed may be null when only the bytes are wanted. On failure it is left untouched.
TResult<QByteArray> PodcastFeedBytes(const TPodcast& podcast, const TPodcastFeedRequest& request,
                                     TPodcastFeed* feed)
{
  TPodcastFeed collected;
  TResult<QByteArray> bytes = TFeedWriter(podcast, request, collected).Write();
  if (!bytes) {
    // Pictures fitted before the failure are known only to this list, so they have to be deleted
    // before it goes.
    for (const TPodcastUploadFile& file : collected.files)
      if (file.temporary)
        QFile::remove(file.localFile);
    return bytes;
  }
  // With the feed, the caller takes over the duty to delete the temporary pictures. Without one
  // nobody else would know of them, so they go here.
  if (feed)
    *feed = std::move(collected);
  else
    for (const TPodcastUploadFile& file : collected.files)
      if (file.temporary)
        QFile::remove(file.localFile);
  return bytes;
}

TResult<TPodcastFeed> BuildPodcastFeed(const TPodcast& podcast, const TPodcastFeedRequest& request)
{
  TPodcastFeed feed;
  TResult<QByteArray> bytes = PodcastFeedBytes(podcast, request, &feed);
  // The temporary pictures are already gone in this case.
  if (!bytes)
    return std::move(bytes).Error();
  if (!SaveFileAtomically(request.feedFile, bytes.Value())) {
    // The caller gets an error and no feed, so the pictures it would have owned are deleted here.
    for (const TPodcastUploadFile& file : feed.files)
      if (file.temporary)
        QFile::remove(file.localFile);
    return TError{Tr("The feed \"%1\" could not be written.").arg(request.feedFile)};
  }
  return feed;
}
