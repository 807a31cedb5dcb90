// The podcast's items and their copies, and the ".pdc" file: every field
// read back equal, the GUIDs kept by a save and renewed by copies, the
// tolerance of missing sections, and the refusal of files that are not
// podcasts.
#include "model/podcast/PodcastFile.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/PodcastStreamTexts.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"
#include "model/podcast/tests/PodcastFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PodcastTest;

namespace {

// The GUIDs stand in row order, so comparing two lists also compares the order of the items.
QStringList Guids(const TPodcast& podcast)
{
  QStringList guids;
  for (const auto& item : podcast.items)
    guids << QString::fromLatin1(item->guid);
  return guids;
}

TEST(PodcastItems, ANewPodcastHasItsFeedAndOneEpisodeAndNewEpisodesGoRightAfterTheFeed)
{
  TPodcast podcast;
  InitPodcastData(podcast);
  ASSERT_EQ(podcast.ItemCount(), 2);
  // Only the feed starts with its date following the episodes, and each of the two rows has the
  // record of its own kind and not the other.
  EXPECT_TRUE(podcast.Feed().HasFlag(kPodcastDateFromEpisodes));
  EXPECT_TRUE(podcast.Feed().feedData && !podcast.Feed().episodeData);
  EXPECT_FALSE(podcast.Item(1).HasFlag(kPodcastDateFromEpisodes));
  EXPECT_TRUE(podcast.Item(1).episodeData && !podcast.Item(1).feedData);
  EXPECT_EQ(podcast.Item(0).title, UntitledPodcastText());
  EXPECT_EQ(podcast.Item(1).title, UntitledPodcastText());
  EXPECT_EQ(podcast.ftp.feedFileName, "Podcast.xml");
  EXPECT_TRUE(podcast.ftp.passiveMode);

  while (podcast.ItemCount() < 5)
    InsertPodcastItem(podcast.items, 0);
  // The address identifies the item: inserting moves the owning pointers in the vector, not the
  // items they point to.
  const TPodcastItem* newest = podcast.items[1].get();
  // Index 0 does not put the episode in front of the feed: it gets row 1, and the former newest
  // moves to row 2.
  EXPECT_EQ(InsertPodcastItem(podcast.items, 0), 1);
  EXPECT_EQ(podcast.items[2].get(), newest);

  // Duplicating row 3 puts the copy there, with a GUID of its own.
  podcast.Item(3).title = "third";
  const TPodcastItem* original = podcast.items[3].get();
  EXPECT_EQ(InsertPodcastItem(podcast.items, 3), 3);
  EXPECT_EQ(podcast.items[4].get(), original);
  EXPECT_EQ(podcast.Item(3).title, "third");
  // The title was copied, but the GUID and the serial number are the copy's own; the original now
  // stands in row 4.
  EXPECT_NE(podcast.Item(3).guid, podcast.Item(4).guid);
  EXPECT_NE(podcast.Item(3).SerialNumber(), podcast.Item(4).SerialNumber());
}

TEST(PodcastItems, OnlyTheKeepGuidModeKeepsGuidsAndItEndsWithItsScope)
{
  const TPodcast podcast = FilledPodcast(2);
  TPodcast copy;
  // The keep-GUID mode is on only within this call; the check below finds it off again.
  AssignPodcastData(copy, podcast);
  EXPECT_TRUE(SamePodcastData(copy, podcast));
  EXPECT_EQ(Guids(copy), Guids(podcast));
  EXPECT_FALSE(KeepsEpisodeGuids());
  const auto duplicate = podcast.Item(1).CreateCopy();
  EXPECT_NE(duplicate->guid, podcast.Item(1).guid);
  // SameContents compares the GUID as well, so it has to be made equal before the other fields can
  // show that they were copied.
  duplicate->guid = podcast.Item(1).guid;
  EXPECT_TRUE(duplicate->SameContents(podcast.Item(1)));
  // Changes the duplicate alone. If both items shared one episode record, they would still compare
  // equal.
  duplicate->episodeData->duration = 1;
  EXPECT_FALSE(duplicate->SameContents(podcast.Item(1)));
}

TEST(PodcastFile, EveryFieldIsReadBackEqualWithItsGuidsAndThePasswordStaysOut)
{
  TPodcast podcast = FilledPodcast(3);
  podcast.ftp.password = "s3cret-pass";
  podcast.Item(2).flags |= kPodcastDisabled;
  const QByteArray bytes = PodcastFileBytes(podcast);
  EXPECT_FALSE(bytes.contains("s3cret-pass"));

  const TFileName name(QStringLiteral("/nowhere/show.pdc"));
  // The first read shows that the bytes are a valid podcast. The second, after the session's
  // passwords are forgotten, shows that the password is not among them.
  TResult<std::unique_ptr<TPodcast>> read = ReadPodcastBytes(bytes, name);
  ASSERT_TRUE(read) << read.Error().text.toStdString();
  // The password comes from the session's memory only.
  FtpPasswords::ForgetAll();
  read = ReadPodcastBytes(bytes, name);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read.Value()->ftp.password.isEmpty());
  // Put back by hand, so that the missing password cannot be what makes the comparison fail.
  read.Value()->ftp.password = podcast.ftp.password;
  EXPECT_TRUE(SamePodcastData(*read.Value(), podcast));
  EXPECT_EQ(Guids(*read.Value()), Guids(podcast));
  EXPECT_EQ(read.Value()->Feed().feedData->itunesCategories, (QList<QByteArray>{"Arts/Design", "News"}));
  // The first and the last hour of the day, 0 and 23, come through the file too.
  EXPECT_EQ(SkipHoursText(*read.Value()->Feed().feedData), "0,6,23");
}

TEST(PodcastFile, SavingThroughTheDocumentWritesAFileThatReopensWithTheSameGuids)
{
  const QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("show.pdc");
  TPodcastFactory factory;
  TPodcastDoc document(&factory);
  AssignPodcastData(document, FilledPodcast(2));
  ASSERT_TRUE(WritePodcastFile(document, file));
  // Leaves the file readable only, so opening it has to work without write access.
  QFile::setPermissions(file, QFile::ReadOwner);

  // Template mode 0 is the ordinary opening: the document gets the file's name and a snapshot, so
  // it starts out unchanged.
  TResult<TDocument*> opened = factory.CreateFromFile(TFileName(file), nullptr, 0, false, nullptr);
  ASSERT_TRUE(opened) << opened.Error().text.toStdString();
  // The factory returns a bare pointer that the test has to own. The result is checked because
  // PodcastOf gives null for another kind of document.
  std::unique_ptr<TPodcastDoc> reopened(PodcastOf(opened.Value()));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(Guids(*reopened), Guids(document));
  EXPECT_FALSE(reopened->DiffersFromSaved());
  // The snapshot has items of its own, so an edit of the document does not reach it and shows as a
  // difference.
  reopened->Item(1).title = "changed";
  EXPECT_TRUE(reopened->DiffersFromSaved());

  // A clone is another podcast: every GUID is new.
  const auto clone = reopened->Clone();
  // Starts at row 0, as the feed's GUID has to be new as well.
  for (int row = 0; row < clone->ItemCount(); ++row)
    EXPECT_NE(clone->Item(row).guid, reopened->Item(row).guid);

  // Opened as a template, every date is now and the podcast has no file.
  TResult<TDocument*> fromTemplate = factory.CreateFromFile(TFileName(file), nullptr, 2, false, nullptr);
  ASSERT_TRUE(fromTemplate);
  std::unique_ptr<TPodcastDoc> templated(PodcastOf(fromTemplate.Value()));
  // Mode 2 takes the title from the file, but the document is not bound to it.
  EXPECT_FALSE(templated->HasUserFileName());
  // The date texts hold whole seconds and some time passes before the comparison, hence the two
  // seconds of tolerance.
  for (const auto& item : templated->items)
    EXPECT_LE(std::abs(ParsePodcastDate(item->date).secsTo(QDateTime::currentDateTime())), 2);
}

TEST(PodcastFile, MissingSectionsTakeDefaultsAndTheCategoryListEndsAtItsFirstGap)
{
  // Written tag by tag, because the gaps needed here do not occur in what WritePodcastData makes
  // of a complete podcast.
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kPodcastFileHeader));
  {
    // The scopes sit in a block of their own, so they have ended before the bytes are taken from
    // the stream.
    const TTaggedSectionScope data(stream, "cda");
    const TTaggedSectionScope list(stream, "itm");
    stream.SetValue(3, "cnt");
    {
      // The feed without its "fee" section.
      const TTaggedSectionScope item(stream, "itm", 0);
      SetText8(stream, "Feed", "tit");
    }
    {
      // An episode that claims feed data and the feed's date flag.
      const TTaggedSectionScope item(stream, "itm", 1);
      stream.SetValue(int(kPodcastDateFromEpisodes), "fla");
      const TTaggedSectionScope feed(stream, "fee");
      const TTaggedSectionScope categories(stream, "cai");
      stream.SetValue(3, "Siz");
    }
    // Item 2 is missing although the count says 3.
  }
  TResult<std::unique_ptr<TPodcast>> read = ReadPodcastBytes(stream.GetAsByteArray(), TFileName("x.pdc"));
  ASSERT_TRUE(read);
  const TPodcast& podcast = *read.Value();
  // The count is a claim, not a promise: reading ends at the missing item 2 and adds no empty row
  // for it.
  ASSERT_EQ(podcast.ItemCount(), 2);
  ASSERT_TRUE(podcast.Feed().feedData);
  // RestoreState makes the feed's record when there is none, and without a "fee" section it keeps
  // the values it was made with.
  EXPECT_TRUE(*podcast.Feed().feedData == TPodcastFeedData());
  EXPECT_FALSE(podcast.Item(1).feedData);
  ASSERT_TRUE(podcast.Item(1).episodeData);
  // For rows after the feed, RestoreState drops the feed data and clears this flag, although the
  // stream holds both.
  EXPECT_FALSE(podcast.Item(1).HasFlag(kPodcastDateFromEpisodes));

  TTaggedOutputStream feed(TTaggedStream::kBinaryMode, QString::fromLatin1(kPodcastFileHeader));
  {
    const TTaggedSectionScope data(feed, "cda");
    const TTaggedSectionScope list(feed, "itm");
    feed.SetValue(1, "cnt");
    const TTaggedSectionScope item(feed, "itm", 0);
    const TTaggedSectionScope fee(feed, "fee");
    const TTaggedSectionScope categories(feed, "cai");
    // Three categories are announced but only elements 0 and 1 follow, so the list ends at the gap
    // at 2 with two entries.
    feed.SetValue(3, "Siz");
    SetText8(feed, "Arts", "E", 0);
    SetText8(feed, "News", "E", 1);
  }
  read = ReadPodcastBytes(feed.GetAsByteArray(), TFileName("x.pdc"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read.Value()->Feed().feedData->itunesCategories, (QList<QByteArray>{"Arts", "News"}));
}

TEST(PodcastFile, AFileThatIsNotAPodcastIsRefusedWithItsNameAndTheCause)
{
  const QTemporaryDir folder;
  const TPodcast podcast = FilledPodcast(1);
  // An intact podcast file, which the last case cuts short by seven bytes.
  QByteArray otherHeader = PodcastFileBytes(podcast);
  // The data is a proper podcast and only the header belongs to another kind of file, so the
  // header alone must lead to the refusal.
  TTaggedOutputStream foreign(TTaggedStream::kBinaryMode, QStringLiteral("Kv Montage 1.000a"));
  WritePodcastData(podcast, foreign);
  QByteArray damaged = PodcastFileBytes(podcast);
  // XOR with a value other than 0 changes the byte whatever it was. The size stays the same, so
  // the damage can be told only from the content.
  damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
  const struct
  {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty.pdc", QByteArray()},
      {"text.pdc", "<rss version=\"2.0\"></rss>"},
      {"foreign.pdc", foreign.GetAsByteArray()},
      {"damaged.pdc", damaged},
      {"truncated.pdc", otherHeader.left(otherHeader.size() - 7)},
  };
  for (const auto& c : cases) {
    const QString file = QDir(folder.path()).filePath(c.name);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    // Closing writes out what is still buffered, so ReadPodcastFile finds all the bytes.
    out.close();
    const TResult<std::unique_ptr<TPodcast>> read = ReadPodcastFile(TFileName(file));
    ASSERT_FALSE(read) << c.name;
    // The message has to hold the whole path, not just the file's title.
    EXPECT_TRUE(read.Error().text.contains(file)) << read.Error().text.toStdString();
    EXPECT_TRUE(QFile::exists(file)) << "the file is left as it was";
  }
  // A file that does not exist is an error with its name as well, not an empty podcast.
  const TResult<std::unique_ptr<TPodcast>> missing =
      ReadPodcastFile(TFileName(QDir(folder.path()).filePath("missing.pdc")));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.Error().text.contains("missing.pdc"));
}

TEST(FtpConfig, AnOlderFilesPasswordIsKeptInMemoryAndNeverWrittenAgain)
{
  // Starts with no remembered passwords, so the one found below can come only from the stream.
  FtpPasswords::ForgetAll();
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, QStringLiteral("FtpConfig"));
  SetText8(old, "ftp.example.org", "hos");
  SetText8(old, "me", "use");
  // The tag "psw" is still read, but WriteState no longer puts the password out.
  SetText8(old, "old-secret", "psw");
  SetText8(old, "feed.xml", "fn");
  SetText8(old, "example.org", "url");
  TTaggedInputStream input(TTaggedStream::kBinaryMode, old.GetAsByteArray());
  TFtpConfig config;
  config.RestoreState(input);
  EXPECT_TRUE(config.IsComplete());
  EXPECT_EQ(config.password, "old-secret");

  TTaggedOutputStream again(TTaggedStream::kBinaryMode, QStringLiteral("FtpConfig"));
  config.WriteState(again);
  EXPECT_FALSE(again.GetAsByteArray().contains("old-secret"));
  TTaggedInputStream reread(TTaggedStream::kBinaryMode, again.GetAsByteArray());
  // A fresh object with nothing left over from the first. Its stream has no password, so the value
  // must come from the session's memory, where reading the old stream put it.
  TFtpConfig later;
  later.RestoreState(reread);
  EXPECT_EQ(later.password, "old-secret") << "the session remembers it";
  // Stands for the end of the program: the same bytes now give a configuration without password,
  // which counts as incomplete.
  FtpPasswords::ForgetAll();
  TTaggedInputStream afterRestart(TTaggedStream::kBinaryMode, again.GetAsByteArray());
  TFtpConfig restarted;
  restarted.RestoreState(afterRestart);
  EXPECT_FALSE(restarted.IsComplete()) << "a new run asks for it";
}

TEST(FtpConfig, RemotePathsAndPublicAddressesAreNormalised)
{
  TFtpConfig config;
  // The backslash becomes a slash and blanks become underscores, in the folder as well as in the
  // name.
  EXPECT_EQ(TFtpConfig::NormalisedFeedFileName("my feeds\\show 1.xml"), "my_feeds/show_1.xml");
  config.host = "ftp://ftp.example.org/";
  config.webSite = "site.org/podcast/";
  config.feedFileName = "shows/feed.xml";
  QByteArray url;
  // The host loses its scheme and closing slash, the feed's folder "shows" follows, and of the
  // local path only the file name remains, its blank replaced because the last argument is true.
  EXPECT_EQ(FtpTargetPath(config, "/music/a b.mp3", &url, true), "ftp.example.org/shows/a_b.mp3");
  // The web site's address already stands for the feed's folder, so "shows" does not appear in it.
  EXPECT_EQ(url, "http://site.org/podcast/a_b.mp3");
  // With false the name goes to the server unchanged, blank included.
  EXPECT_EQ(FtpTargetPath(config, "/music/a b.mp3", &url, false), "ftp.example.org/shows/a b.mp3");
  EXPECT_EQ(PublishedFeedUrl(config), "http://site.org/podcast/feed.xml");
  EXPECT_EQ(FeedFileTitle(config), "feed.xml");
  EXPECT_EQ(FtpRemoteFolder(config), "shows");
  config.feedFileName.clear();
  // Without a feed file name the default title steps in.
  EXPECT_EQ(FeedFileTitle(config), "Podcast.xml");
  config.webSite = "https://secure.org";
  // An address that already has https keeps it, and an empty one stays empty instead of turning
  // into a bare scheme.
  EXPECT_EQ(EnsureHttpFormat(config.webSite), "https://secure.org");
  EXPECT_EQ(EnsureHttpFormat(""), "");
}

} // namespace
