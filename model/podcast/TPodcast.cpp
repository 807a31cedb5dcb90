/*
 * Creates, copies, compares and edits a podcast's items and moves the whole podcast to and from a
 * tagged stream. Item 0 is the feed itself and the episodes follow from index 1, a rule that
 * InsertPodcastItem, InitPodcastData and FeedDateText share. Reading and initialising both end by
 * making sure that a feed item exists.
 */
#include "model/podcast/TPodcast.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/podcast/PodcastDates.h"

#include <QCoreApplication>

namespace {

// The items' list: the count under "cnt" and each item in "itm" with its index.
constexpr char kItemsSection[] = "itm";
constexpr char kCountTag[] = "cnt";

} // namespace

QByteArray UntitledPodcastText()
{
  return QCoreApplication::translate("TZidText", "Untitled").toUtf8();
}

void AssignPodcastData(TPodcast& destination, const TPodcast& source)
{
  if (&destination == &source)
    return;
  // Stands until the function returns and so covers every CreateCopy call below.
  const TKeepGuidScope keep;
  TPodcast::TItems items;
  items.reserve(source.items.size());
  for (const auto& item : source.items)
    items.push_back(item->CreateCopy());
  // The old items are replaced only once all the copies exist.
  destination.items = std::move(items);
  destination.ftp = source.ftp;
  destination.itunes = source.itunes;
}

// An index of an existing episode inserts a copy of it in front of it. A negative index makes a
// feed item, and 0 or an index past the end makes a new episode. The result is the row used, which
// can differ from the index asked for.
int InsertPodcastItem(TPodcast::TItems& items, int index, IPodcastRowsObserver* observer)
{
  if (index >= 1 && index < int(items.size())) {
    if (observer)
      observer->BeginInsertRow(index);
    items.insert(items.begin() + index, items[size_t(index)]->CreateCopy());
    if (observer)
      observer->EndInsertRow();
    return index;
  }
  auto item = TPodcastItem::CreateDefault();
  item->date = PodcastDateText(QDateTime::currentDateTime(), false);
  item->title = UntitledPodcastText();
  if (index < 0) {
    item->flags = kPodcastDateFromEpisodes;
    item->feedData = std::make_unique<TPodcastFeedData>();
  } else {
    item->episodeData = std::make_unique<TPodcastEpisodeData>();
  }
  // New items go right behind the feed, so with three items an index of 7 still gives row 1; only
  // an empty list uses row 0.
  const int row = items.empty() ? 0 : 1;
  // The observer hears of the row before the list changes and again afterwards, so both calls must
  // enclose the insertion.
  if (observer)
    observer->BeginInsertRow(row);
  items.insert(items.begin() + row, std::move(item));
  if (observer)
    observer->EndInsertRow();
  return row;
}

bool SamePodcastData(const TPodcast& a, const TPodcast& b)
{
  // The sizes are compared first, which keeps the index into b.items valid in the loop.
  if (a.items.size() != b.items.size() || a.ftp.Compare(b.ftp) != 0 || a.itunes != b.itunes)
    return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!a.items[i]->SameContents(*b.items[i]))
      return false;
  return true;
}

void InitPodcastData(TPodcast& podcast)
{
  podcast.items.clear();
  podcast.ftp = TFtpConfig();
  podcast.itunes = false;
  // The feed must come first: the second call then finds one item and puts the episode at row 1.
  InsertPodcastItem(podcast.items, -1);
  InsertPodcastItem(podcast.items, 0);
  TFtpConfig lastUsed;
  if (lastUsed.LoadLastUsed())
    podcast.ftp = lastUsed;
}

QByteArray FeedDateText(const TPodcast& podcast)
{
  // The date comes from the first enabled episode in list order, not from the latest one; the
  // feed's own date serves when none is enabled.
  for (size_t i = 1; i < podcast.items.size(); ++i)
    if (podcast.items[i]->IsEnabled())
      return podcast.items[i]->date;
  return podcast.items.empty() ? QByteArray() : podcast.items.front()->date;
}

// "to" is the final position: moving 0 to 2 in A B C leaves B C after the erase, and inserting at
// 2 gives B C A. Indexes out of range change nothing.
void MoveItem(TPodcast::TItems& items, int from, int to)
{
  if (from < 0 || to < 0 || from >= int(items.size()) || to >= int(items.size()) || from == to)
    return;
  auto item = std::move(items[size_t(from)]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(item));
}

void WritePodcastData(const TPodcast& podcast, TTaggedOutputStream& stream)
{
  const TTaggedSectionScope data(stream, "cda");
  {
    const TTaggedSectionScope list(stream, kItemsSection);
    stream.SetValue(int(podcast.items.size()), kCountTag);
    for (size_t i = 0; i < podcast.items.size(); ++i)
      podcast.items[i]->WriteState(stream, int(i));
  }
  // Written after the list's section has closed, so "ftp" and "itu" lie directly in "cda", where
  // ReadPodcastData looks for them.
  podcast.ftp.WriteSection(stream, "ftp");
  stream.SetValue(podcast.itunes, "itu");
}

void ReadPodcastData(TPodcast& podcast, TTaggedInputStream& stream)
{
  podcast.items.clear();
  const TTaggedSectionScope data(stream, "cda");
  if (data.Exists()) {
    const TTaggedSectionScope list(stream, kItemsSection);
    if (list.Exists()) {
      // Up to the count or the first missing item, so that a damaged count
      // cannot make up items the file never held.
      const int count = stream.GetValue(0, kCountTag);
      for (int i = 0; i < count && stream.ExistKey(kItemsSection, i); ++i) {
        auto item = TPodcastItem::CreateDefault();
        item->RestoreState(stream, i);
        podcast.items.push_back(std::move(item));
      }
    }
  }
  if (data.Exists()) {
    podcast.ftp.RestoreSection(stream, "ftp");
    podcast.itunes = stream.GetValue(podcast.itunes, "itu");
  }
  // Without "cda" or any readable item the podcast still gets a feed item, while ftp and itunes
  // keep the values they had if "cda" is missing.
  if (podcast.items.empty())
    InsertPodcastItem(podcast.items, -1);
}
