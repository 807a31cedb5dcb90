/*
 * Walks the podcast from the feed in row 0 through its enabled episodes and stops at the first
 * field that fails. FailingField picks the field by rules that differ for feed and episode, and
 * ValidatePodcast turns its name into the message.
 */
#include "engine/podcast/PodcastChecks.h"

#include "model/podcast/TPodcast.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// Judges the address in the EnsureHttpFormat form, which is also how the feed writer puts out item
// links.
bool IsValidLink(const QByteArray& address)
{
  return IsValidUrl(EnsureHttpFormat(address));
}

bool HasDescription(const TPodcastItem& item)
{
  // An HTML file only has to exist; its content is not read, so an empty one passes.
  if (item.HasFlag(kPodcastHtmlFile))
    return !item.htmlFile.isEmpty() && QFileInfo(QString::fromUtf8(item.htmlFile)).isFile();
  return !item.description.isEmpty();
}

// The field of the item that is not properly set; none when all are.
const char* FailingField(const TPodcastItem& item, bool isFeed)
{
  // Link, title and description are required of a feed, while the other fields are judged only
  // when filled in. The names are returned untranslated, and ValidatePodcast translates them.
  if (isFeed) {
    if (!IsValidLink(item.link))
      return QT_TRANSLATE_NOOP("Podcast", "Internet Link (URL)");
    if (item.title.isEmpty())
      return QT_TRANSLATE_NOOP("Podcast", "Title");
    if (!HasDescription(item))
      return QT_TRANSLATE_NOOP("Podcast", "Description");
    if (const TPodcastFeedData* data = item.feedData.get()) {
      if (!data->webmaster.isEmpty() && !IsValidEmail(data->webmaster))
        return QT_TRANSLATE_NOOP("Podcast", "Webmaster");
      if (!data->editor.isEmpty() && !IsValidEmail(data->editor))
        return QT_TRANSLATE_NOOP("Podcast", "Editor");
      if (!data->categoryDomain.isEmpty() && !IsValidLink(data->categoryDomain))
        return QT_TRANSLATE_NOOP("Podcast", "Category's URL");
    }
    return nullptr;
  }
  // An episode needs only one of the two, so a description alone is enough; when both are missing,
  // the title is named.
  if (item.title.isEmpty() && !HasDescription(item))
    return QT_TRANSLATE_NOOP("Podcast", "Title");
  if (const TPodcastEpisodeData* data = item.episodeData.get()) {
    if (!data->author.isEmpty() && !IsValidEmail(data->author))
      return QT_TRANSLATE_NOOP("Podcast", "Author");
    if (!data->comments.isEmpty() && !IsValidLink(data->comments))
      return QT_TRANSLATE_NOOP("Podcast", "Comments");
    if (!data->categoryDomain.isEmpty() && !IsValidLink(data->categoryDomain))
      return QT_TRANSLATE_NOOP("Podcast", "Category's URL");
    if (!data->sourceUrl.isEmpty() && !IsValidLink(data->sourceUrl))
      return QT_TRANSLATE_NOOP("Podcast", "Source's URL");
  }
  return nullptr;
}

} // namespace

TResult<void> ValidatePodcast(const TPodcast& podcast)
{
  int enabled = 0;
  for (int row = 0; row < podcast.ItemCount(); ++row) {
    const TPodcastItem& item = podcast.Item(row);
    const bool isFeed = row == 0;
    // Disabled episodes may be incomplete, but the feed is checked whatever its own flag says.
    if (!isFeed && !item.IsEnabled())
      continue;
    if (const char* field = FailingField(item, isFeed)) {
      // Episodes are numbered from the bottom: with a feed and three episodes, row 1 is #3 and row
      // 3 is #1.
      const QString where =
          isFeed ? Tr("Feed")
                 : Tr("Episode") + QStringLiteral(" #") + QString::number(podcast.ItemCount() - row);
      return TError{
          Tr("This Podcast is not valid because this field is not properly set:\n\n\"%1\"").arg(Tr(field)) +
          QStringLiteral("\n\n(") + where + QLatin1Char(')')};
    }
    if (!isFeed)
      ++enabled;
  }
  if (enabled == 0)
    return TError{Tr("There should be at least 1 enabled episode.")};
  return {};
}
