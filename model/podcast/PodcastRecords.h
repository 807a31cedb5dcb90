#pragma once

// The feed's channel and iTunes data and an episode's RSS extras and iTunes
// data, as a podcast item holds them. Texts are 8-bit strings holding UTF-8.

#include <QByteArray>
#include <QList>

#include <array>

class TTaggedInputStream;
class TTaggedOutputStream;

// The value of the iTunes "explicit" tag.
enum class EPodcastExplicit : int
{
  kNone = 0,
  kYes = 1,
  kClean = 2,
};

struct TPodcastFeedData
{
  QByteArray webmaster;      // "web"
  QByteArray editor;         // "edi"
  QByteArray copyright;      // "cop"
  QByteArray category;       // "cat"
  QByteArray categoryDomain; // "cad"
  QByteArray timeToLive;     // "ttl", minutes as typed
  QByteArray language;       // "lan"
  // One byte per day, Sunday first; one per hour 0 to 23.
  std::array<bool, 7> skipDays{};     // "skd"
  std::array<bool, 24> skipHours{};   // "skh"
  QByteArray itunesSubtitle;          // "sub"
  QByteArray itunesSummary;           // "sum"
  QByteArray itunesKeywords;          // "key"
  QByteArray itunesAuthor;            // "aut"
  QByteArray itunesOwnerName;         // "ona"
  QByteArray itunesOwnerEmail;        // "oem"
  QByteArray itunesNewFeedUrl;        // "nfe"
  QByteArray itunesPicture;           // "pic"
  bool itunesBlock = false;           // "hid"
  QList<QByteArray> itunesCategories; // "cai": "Category" or "Category/Subcategory"
  int explicitness = 0;               // "exp": EPodcastExplicit as stored

  bool operator==(const TPodcastFeedData& other) const = default;

  void WriteState(TTaggedOutputStream& stream) const;
  // A missing value keeps the field; the "cai" list ends at its first missing entry.
  void RestoreState(TTaggedInputStream& stream);
};

struct TPodcastEpisodeData
{
  QByteArray author;         // "aut", e-mail address
  QByteArray comments;       // "com", URL
  QByteArray category;       // "cat"
  QByteArray categoryDomain; // "cad"
  QByteArray sourceTitle;    // "sti"
  QByteArray sourceUrl;      // "sur"
  QByteArray itunesSubtitle; // "sub"
  QByteArray itunesSummary;  // "sum"
  QByteArray itunesKeywords; // "key"
  QByteArray itunesAuthor;   // "iau"
  int duration = 0;          // "dun", seconds; 0: none
  bool itunesBlock = false;  // "hid"
  int explicitness = 0;      // "exp"

  bool operator==(const TPodcastEpisodeData& other) const = default;

  void WriteState(TTaggedOutputStream& stream) const;
  void RestoreState(TTaggedInputStream& stream);
};

// "0,6,23": the set skip hours in increasing order.
QByteArray SkipHoursText(const TPodcastFeedData& data);
