/*
 * One row's texts, flags and record are copied, compared and stored in tagged sections here.
 * Copies go through CopyContents, where g_keepGuids, switched by TKeepGuidScope, decides between
 * the source's GUID and a new one. The serial number belongs to the object and is neither copied,
 * compared nor written. WriteState and RestoreState share their tags, so a change to one needs the
 * same change in the other.
 */
#include "model/podcast/TPodcastItem.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/PodcastStreamTexts.h"

#include <atomic>

namespace {

// Raised before it is read, so the first item has serial 1.
std::atomic<int> g_serials{0};
// Main thread: the documents and their snapshots are copied there.
bool g_keepGuids = false;

template <class T> std::unique_ptr<T> DeepCopy(const std::unique_ptr<T>& data)
{
  return data ? std::make_unique<T>(*data) : nullptr;
}

template <class T> bool SameRecord(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
  // Two missing records are equal, one missing record is a difference; past this point both can be
  // dereferenced.
  if (!a || !b)
    return !a && !b;
  return *a == *b;
}

} // namespace

TPodcastItem::TPodcastItem() : guid(MakeEpisodeGuid()), m_serial(++g_serials) {}

TPodcastItem::TPodcastItem(const TPodcastItem& other) : m_serial(++g_serials)
{
  CopyContents(other);
}

// The target keeps its own serial. Assigning an item to itself has to skip the copying, which
// would give it a new GUID outside the keep-GUID mode.
TPodcastItem& TPodcastItem::operator=(const TPodcastItem& other)
{
  if (this != &other)
    CopyContents(other);
  return *this;
}

TPodcastItem::~TPodcastItem() = default;

void TPodcastItem::CopyContents(const TPodcastItem& other)
{
  title = other.title;
  description = other.description;
  htmlFile = other.htmlFile;
  link = other.link;
  date = other.date;
  media = other.media;
  flags = other.flags;
  guid = g_keepGuids ? other.guid : MakeEpisodeGuid();
  feedData = DeepCopy(other.feedData);
  episodeData = DeepCopy(other.episodeData);
}

// The GUID counts as content, so a copy with a new GUID differs from its source.
bool TPodcastItem::SameContents(const TPodcastItem& other) const
{
  return SameRecord(feedData, other.feedData) && SameRecord(episodeData, other.episodeData) &&
         title == other.title && description == other.description && htmlFile == other.htmlFile &&
         link == other.link && date == other.date && media == other.media && guid == other.guid &&
         flags == other.flags;
}

// A null record writes no section at all, which RestoreState notices through Exists().
void TPodcastItem::WriteState(TTaggedOutputStream& stream, int index) const
{
  const TTaggedSectionScope item(stream, "itm", index);
  SetText8(stream, title, "tit");
  SetText8(stream, description, "des");
  SetText8(stream, htmlFile, "hde");
  SetText8(stream, link, "url");
  SetText8(stream, date, "tim");
  SetText8(stream, media, "med");
  SetText8(stream, guid, "gui");
  stream.SetValue(flags, "fla");
  if (feedData) {
    const TTaggedSectionScope feed(stream, "fee");
    feedData->WriteState(stream);
  }
  if (episodeData) {
    const TTaggedSectionScope episode(stream, "epi");
    episodeData->WriteState(stream);
  }
}

void TPodcastItem::RestoreState(TTaggedInputStream& stream, int index)
{
  const TTaggedSectionScope item(stream, "itm", index);
  title = GetText8(stream, title, "tit");
  description = GetText8(stream, description, "des");
  htmlFile = GetText8(stream, htmlFile, "hde");
  link = GetText8(stream, link, "url");
  date = GetText8(stream, date, "tim");
  media = GetText8(stream, media, "med");
  guid = GetText8(stream, guid, "gui");
  flags = stream.GetValue(flags, "fla");
  // The row decides the record: the feed has feed data only and the
  // episodes episode data only, whatever the file holds.
  if (index == 0) {
    episodeData.reset();
    if (!feedData)
      feedData = std::make_unique<TPodcastFeedData>();
  } else {
    feedData.reset();
    // Clears this bit alone: flags of 5 (date from episodes and disabled) become 4.
    flags &= ~kPodcastDateFromEpisodes;
    if (!episodeData)
      episodeData = std::make_unique<TPodcastEpisodeData>();
  }
  if (feedData) {
    const TTaggedSectionScope feed(stream, "fee");
    // A missing section leaves the record as it stands, which for one just made means its
    // defaults.
    if (feed.Exists())
      feedData->RestoreState(stream);
  }
  if (episodeData) {
    const TTaggedSectionScope episode(stream, "epi");
    if (episode.Exists())
      episodeData->RestoreState(stream);
  }
}

bool KeepsEpisodeGuids()
{
  return g_keepGuids;
}

// Scopes can nest: an inner one finds the mode on and leaves it on, and the outermost one turns it
// off.
TKeepGuidScope::TKeepGuidScope() : m_previous(g_keepGuids)
{
  g_keepGuids = true;
}

TKeepGuidScope::~TKeepGuidScope()
{
  g_keepGuids = m_previous;
}
