/*
 * FilledPodcast builds the rows of a podcast first, then passes each one to FillItem with its row
 * number as the mark, and last sets the FTP and iTunes settings of the podcast itself. The mark
 * goes into several texts of a row, so rows that were swapped or copied onto each other show up in
 * a comparison.
 */
#pragma once

// A podcast with every field of every record set to a value of its own,
// for the round trips of the file and the copies.

#include "model/podcast/TPodcast.h"

namespace PodcastTest {

// Which optional block gets filled depends on what the item already holds: feedData and
// episodeData are tested, not created here.
inline void FillItem(TPodcastItem& item, const QByteArray& mark)
{
  // The two escaped bytes are the UTF-8 form of an accented e, so a title also proves that text
  // beyond ASCII survives.
  item.title = "Title " + mark + " \xc3\xa9";
  item.description = "<p>Description " + mark + "</p>";
  item.htmlFile = "/tmp/" + mark + ".html";
  item.link = "example.org/" + mark;
  item.date = "Tue, 05 Mar 2013 09:07:02";
  item.media = "/media/" + mark + ".mp3";
  // Or-ing keeps the flags that the insertion may have set.
  item.flags |= kPodcastHtmlFile;
  if (item.feedData) {
    TPodcastFeedData& f = *item.feedData;
    f.webmaster = "web@" + mark + ".org";
    f.editor = "edi@x.org";
    f.copyright = "(c) " + mark;
    f.category = "Science/Biology";
    f.categoryDomain = "cat.example.org";
    f.timeToLive = "60";
    f.language = "en-gb";
    f.skipDays[0] = f.skipDays[1] = true;
    // First, last and one middle hour, which exposes a loop that is off by one at either end.
    f.skipHours[0] = f.skipHours[6] = f.skipHours[23] = true;
    f.itunesSubtitle = "sub";
    f.itunesSummary = "sum";
    f.itunesKeywords = "a,b";
    f.itunesAuthor = "aut";
    f.itunesOwnerName = "owner";
    f.itunesOwnerEmail = "owner@x.org";
    f.itunesNewFeedUrl = "new.example.org";
    f.itunesPicture = "/pics/cover.png";
    f.itunesBlock = true;
    f.itunesCategories = {"Arts/Design", "News"};
    f.explicitness = 2;
  }
  if (item.episodeData) {
    TPodcastEpisodeData& e = *item.episodeData;
    e.author = "author@" + mark + ".org";
    e.comments = "comments.example.org";
    e.category = "cat";
    e.categoryDomain = "domain.org";
    e.sourceTitle = "source";
    e.sourceUrl = "source.org";
    e.itunesSubtitle = "isub";
    e.itunesSummary = "isum";
    e.itunesKeywords = "k";
    e.itunesAuthor = "iau";
    e.duration = 3725;
    e.itunesBlock = true;
    e.explicitness = 1;
  }
}

// A feed and the given number of episodes, every field filled.
inline TPodcast FilledPodcast(int episodes)
{
  TPodcast podcast;
  InsertPodcastItem(podcast.items, -1);
  for (int i = 0; i < episodes; ++i)
    InsertPodcastItem(podcast.items, 0);
  // Runs after all insertions, so the marks match the final rows: with two episodes the rows are
  // marked "0", "1" and "2".
  for (int row = 0; row < podcast.ItemCount(); ++row)
    FillItem(podcast.Item(row), QByteArray::number(row));
  podcast.ftp.host = "ftp.example.org";
  podcast.ftp.userName = "user";
  podcast.ftp.feedFileName = "feeds/show.xml";
  podcast.ftp.webSite = "www.example.org/feeds";
  podcast.ftp.passiveMode = false;
  podcast.itunes = true;
  return podcast;
}

} // namespace PodcastTest
