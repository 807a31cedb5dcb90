#pragma once

// One row of a podcast: row 0 is the feed (the channel), the rows after it
// are the episodes, the newest first. Texts are 8-bit strings holding UTF-8.
// A copy gets a new GUID unless the keep-GUID mode is on (TKeepGuidScope):
// duplicating, pasting and cloning make new episodes, while the saved
// snapshot and the assignment of a whole podcast keep the feed's identity.

#include "model/podcast/PodcastRecords.h"

#include <QByteArray>

#include <memory>

class TTaggedInputStream;
class TTaggedOutputStream;

// The item's flag bits ("fla").
enum EPodcastItemFlag : int
{
  kPodcastDateFromEpisodes = 0x1, // the feed's date follows its newest enabled episode
  kPodcastHtmlFile = 0x2,         // the description is taken from the HTML file
  kPodcastDisabled = 0x4,         // left out of the feed, the checks and the count
};

class TPodcastItem
{
public:
  TPodcastItem();
  TPodcastItem(const TPodcastItem& other);
  TPodcastItem& operator=(const TPodcastItem& other);
  ~TPodcastItem();

  QByteArray title;                                 // "tit"
  QByteArray description;                           // "des": rich text (HTML)
  QByteArray htmlFile;                              // "hde"
  QByteArray link;                                  // "url"
  QByteArray date;                                  // "tim": a date text without zone
  QByteArray media;                                 // "med": the feed's picture, an episode's media file
  QByteArray guid;                                  // "gui"
  int flags = 0;                                    // "fla": EPodcastItemFlag bits
  std::unique_ptr<TPodcastFeedData> feedData;       // "fee", the feed only
  std::unique_ptr<TPodcastEpisodeData> episodeData; // "epi", the episodes only

  // From a process-wide counter: the editor knows its current item by it.
  int SerialNumber() const { return m_serial; }
  bool HasFlag(EPodcastItemFlag flag) const { return (flags & flag) != 0; }
  bool IsEnabled() const { return !HasFlag(kPodcastDisabled); }

  bool SameContents(const TPodcastItem& other) const;
  std::unique_ptr<TPodcastItem> CreateCopy() const { return std::make_unique<TPodcastItem>(*this); }
  static std::unique_ptr<TPodcastItem> CreateDefault() { return std::make_unique<TPodcastItem>(); }

  void WriteState(TTaggedOutputStream& stream, int index) const;
  // Gives the item the record its row needs when the file has none.
  void RestoreState(TTaggedInputStream& stream, int index);

private:
  void CopyContents(const TPodcastItem& other);

  int m_serial;
};

// Whether copies of items keep their GUIDs.
bool KeepsEpisodeGuids();

// Turns the keep-GUID mode on for its lifetime and restores the mode it
// found on every way out.
class TKeepGuidScope
{
public:
  TKeepGuidScope();
  ~TKeepGuidScope();
  TKeepGuidScope(const TKeepGuidScope&) = delete;
  TKeepGuidScope& operator=(const TKeepGuidScope&) = delete;

private:
  bool m_previous;
};
