#pragma once

// The podcast's data: its items (the feed in row 0, then the episodes, the
// newest first), the FTP settings it is published under and whether the
// feed carries the iTunes tags. A podcast always has its feed.

#include "model/podcast/TFtpConfig.h"
#include "model/podcast/TPodcastItem.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TPodcast;
class TTaggedInputStream;
class TTaggedOutputStream;

// Copies items (with their GUIDs), FTP settings and iTunes switch; nothing
// when both are the same podcast.
void AssignPodcastData(TPodcast& destination, const TPodcast& source);

// Announces inserted rows to the list model that shows the items, if any.
class IPodcastRowsObserver
{
public:
  virtual ~IPodcastRowsObserver() = default;
  virtual void BeginInsertRow(int row) = 0;
  virtual void EndInsertRow() = 0;
};

class TPodcast
{
public:
  using TItems = std::vector<std::unique_ptr<TPodcastItem>>;

  TPodcast() = default;
  TPodcast(const TPodcast& other) { AssignPodcastData(*this, other); }
  TPodcast& operator=(const TPodcast& other)
  {
    AssignPodcastData(*this, other);
    return *this;
  }
  virtual ~TPodcast() = default;

  TItems items;
  TFtpConfig ftp;
  bool itunes = false;

  int ItemCount() const { return int(items.size()); }
  TPodcastItem& Item(int row) const { return *items.at(size_t(row)); }
  TPodcastItem& Feed() const { return Item(0); }
};

// Index below 0: a new feed item; 0: a new episode, inserted right after the
// feed; 1 or more: a copy of that item (with a new GUID) in front of it. The
// row the new item has.
int InsertPodcastItem(TPodcast::TItems& items, int index, IPodcastRowsObserver* observer = nullptr);
bool SamePodcastData(const TPodcast& a, const TPodcast& b);
// The new podcast: a feed and one episode, with the last used FTP settings.
void InitPodcastData(TPodcast& podcast);
// The date of the first enabled episode, or the feed's own without one.
QByteArray FeedDateText(const TPodcast& podcast);
void MoveItem(TPodcast::TItems& items, int from, int to);
inline bool CanInsertItem(const TPodcast&)
{
  return true;
}

// The section "cda" of a podcast file.
void WritePodcastData(const TPodcast& podcast, TTaggedOutputStream& stream);
// Empties the items, then reads them, the FTP settings and the switch; a
// podcast without a feed row gets one.
void ReadPodcastData(TPodcast& podcast, TTaggedInputStream& stream);

// The text untitled things are called by.
QByteArray UntitledPodcastText();
