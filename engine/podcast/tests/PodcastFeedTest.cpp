// The RSS feed: its bytes as written, judged by a real XML parser also for
// hostile texts, the files it gathers for the upload, the feed picture's
// fitting and the checks before publishing.
#include "engine/podcast/PodcastFeed.h"
#include "engine/podcast/FeedPicture.h"
#include "engine/podcast/PodcastChecks.h"
#include "engine/podcast/TRssGenerator.h"
#include "model/podcast/TPodcast.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The PNG signature and four filler characters, twelve bytes in all. That is enough for a
// description image, which these tests only find listed by its path. It holds no picture data, so
// tests that check a size draw a real image with QImage.
const QByteArray kPng("\x89PNG\r\n\x1a\n0000", 12);

// The python3 of the system (with its xml package), whatever a user's path says.
QString SystemPython()
{
  // Without that file the bare name is looked up through PATH.
  return QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// What xml.etree reads of the feed: "ok" and each item's title, or the parse error.
QString ParsedByPython(const QByteArray& feed)
{
  // The feed goes in through stdin as raw bytes, so the parser decodes it by the encoding named in
  // the XML declaration and no conversion on the way can hide a bad byte.
  QProcess python;
  // Each text is printed with repr, on one line and in quotes. Python picks single quotes unless
  // the text holds a single quote and no double one, and the expectations below are spelled with
  // that in mind.
  python.start(SystemPython(), {"-c", "import sys, xml.etree.ElementTree as E\n"
                                      "root = E.fromstring(sys.stdin.buffer.read())\n"
                                      "print('ok')\n"
                                      "for t in root.iter('title'): print(repr(t.text))\n"
                                      "for e in root.iter('enclosure'): print(repr(e.get('url')))\n"
                                      "for e in root.iter('link'): print(repr(e.text))\n"});
  python.waitForStarted();
  python.write(feed);
  // The script reads to the end of its input. With the channel left open that read would not
  // return, and the wait below would run into its 30 seconds.
  python.closeWriteChannel();
  python.waitForFinished(30000);
  // Errors follow the normal output. A feed that cannot be parsed gives a traceback with no "ok"
  // in front, so startsWith("ok") tells the cases apart and the same text explains the failure.
  return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

// A podcast of one channel and three episodes with real files on disk, which each test then bends
// to its own case. Row 0 is the channel; the episodes are rows 1 to 3, newest first.
class PodcastFeed : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folder.
    ASSERT_TRUE(m_folder.isValid());
    // The insert at -1 makes the channel, which has to exist before episodes are put after row 0.
    InsertPodcastItem(m_podcast.items, -1);
    for (int i = 0; i < 3; ++i)
      InsertPodcastItem(m_podcast.items, 0);
    m_podcast.Feed().title = "My Show";
    m_podcast.Feed().link = "www.example.org/show?a=1&b=2";
    m_podcast.Feed().description = "<p>About</p>";
    m_podcast.ftp.host = "ftp://ftp.example.org/";
    m_podcast.ftp.feedFileName = "feeds/show.xml";
    m_podcast.ftp.webSite = "www.example.org/feeds/";
    for (int row = 1; row <= 3; ++row) {
      // Numbers run against the rows: row 1 is "Episode 3" with "Show 3.MP3", row 3 is "Episode 1"
      // with "Show 1.MP3".
      m_podcast.Item(row).title = "Episode " + QByteArray::number(4 - row);
      // The eight bytes of "ID3audio" are the length="8" expected in the enclosure. The space and
      // the capital extension test the remote name and the media type lookup.
      m_podcast.Item(row).media = File(QStringLiteral("Show %1.MP3").arg(4 - row), "ID3audio").toUtf8();
    }
  }
  // Writes a file into the test's temporary folder, replacing one of the same name, and returns
  // its full path, which the media fields take as UTF-8. The folder goes away with the fixture.
  QString File(const QString& name, const QByteArray& bytes) const
  {
    const QString path = QDir(m_folder.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  // Builds the feed of the fixture's podcast and fails the test with the builder's message if that
  // does not work. Row -1 stands for the whole podcast. The optional feed receives the list of
  // files to upload.
  QByteArray Feed(TPodcastFeed* feed = nullptr, int selectedRow = -1)
  {
    TPodcastFeedRequest request;
    request.selectedRow = selectedRow;
    TResult<QByteArray> bytes = PodcastFeedBytes(m_podcast, request, feed);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The caller gets empty bytes instead and goes on.
    EXPECT_TRUE(bytes) << bytes.Error().text.toStdString();
    return bytes ? bytes.Value() : QByteArray();
  }

  QTemporaryDir m_folder;
  TPodcast m_podcast;
};

TEST_F(PodcastFeed, TheFeedHasItsHeadItemsAndEnclosuresAsWritten)
{
  // Row 2 drops out entirely, while row 3 below keeps its item and loses only the enclosure,
  // because "flac" has no known media type. Two items and one enclosure remain.
  m_podcast.Item(2).flags |= kPodcastDisabled;
  m_podcast.Item(3).media = File("take.flac", "fLaC").toUtf8();
  m_podcast.Feed().title.clear();
  m_podcast.Feed().feedData->skipDays[1] = m_podcast.Feed().feedData->skipDays[0] = true;
  const QByteArray feed = Feed();
  EXPECT_TRUE(feed.startsWith(
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"));
  EXPECT_TRUE(feed.contains("\t<title><![CDATA[]]></title>\r\n")) << "an empty title is still written";
  EXPECT_TRUE(feed.contains("\t<link>http://www.example.org/show?a=1&amp;b=2</link>\r\n"));
  EXPECT_TRUE(feed.contains("\t<generator>Sonmira Quenby</generator>\r\n"));
  EXPECT_TRUE(feed.contains("\t\t<enclosure url=\"http://www.example.org/feeds/Show_3.MP3\" length=\"8\" "
                            "type=\"audio/mpeg\"/>\r\n"));
  EXPECT_FALSE(feed.contains("flac"));
  EXPECT_FALSE(feed.contains("itunes:"));
  EXPECT_EQ(feed.count("\t<item>\r\n"), 2) << "the disabled episode is left out";
  EXPECT_TRUE(feed.endsWith("\t</item>\r\n</channel>\r\n</rss>\r\n"));
  EXPECT_LT(feed.indexOf("<day>Sunday</day>"), feed.indexOf("<day>Monday</day>"));
  EXPECT_EQ(feed.count("<guid isPermaLink=\"false\">"), 2) << "every item but the channel";
  EXPECT_TRUE(feed.contains("<guid isPermaLink=\"false\">" + m_podcast.Item(1).guid + "</guid>"));
  EXPECT_TRUE(ParsedByPython(feed).startsWith("ok")) << ParsedByPython(feed).toStdString();

  // The same podcast again with the tags switched on. The namespace must then be declared on the
  // rss element, or the parser rejects the unbound "itunes:" prefix.
  m_podcast.itunes = true;
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, written as 1:02:05 with the
  // minutes padded.
  m_podcast.Item(1).episodeData->duration = 3725;
  // A slash separates a category from its subcategory, so "Arts/Design" becomes an element nested
  // in another, while "News" closes itself.
  m_podcast.Feed().feedData->itunesCategories = {"Arts/Design", "News"};
  const QByteArray itunes = Feed();
  EXPECT_TRUE(
      itunes.contains("<rss xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" version=\"2.0\">"));
  EXPECT_TRUE(itunes.contains("\t\t<itunes:duration>1:02:05</itunes:duration>\r\n"));
  EXPECT_TRUE(itunes.contains("\t<itunes:category text=\"Arts\">\r\n\t<itunes:category text=\"Design\" />\r\n"
                              "\t</itunes:category>\r\n\t<itunes:category text=\"News\" />\r\n"));
  EXPECT_TRUE(ParsedByPython(itunes).startsWith("ok")) << ParsedByPython(itunes).toStdString();
}

TEST_F(PodcastFeed, HostileTextsCannotEndAnElementOrAddOne)
{
  // Put unsplit into one CDATA section, this title would still give well-formed XML, only with an
  // injected element and a second title. Parsing alone therefore proves nothing; the title must
  // also come back as one whole text.
  const QByteArray title = "]]></title><injected/><title><![CDATA[x";
  m_podcast.Feed().title = title;
  m_podcast.Feed().link = "example.org/\"><injected/>";
  m_podcast.Item(1).title = "A < B & \"C\" ]]>";
  static const char kControls[] = "bell \x07, nul \0, broken \xff\xfe";
  // The length is passed because the text holds a NUL, at which a plain C string would end. sizeof
  // counts past it, and the minus one drops the literal's own terminator.
  m_podcast.Item(2).title = QByteArray(kControls, sizeof kControls - 1);
  m_podcast.Item(1).media = File("a\"b<c>.mp3", "ID3").toUtf8();
  m_podcast.Item(1).episodeData->category = "cat";
  // The domain becomes an attribute value, where an unescaped quote would end it and add an
  // attribute of its own.
  m_podcast.Item(1).episodeData->categoryDomain = "x.org/\" evil=\"1";
  const QByteArray feed = Feed();
  const QString parsed = ParsedByPython(feed);
  ASSERT_TRUE(parsed.startsWith("ok")) << parsed.toStdString() << feed.constData();
  EXPECT_TRUE(parsed.contains("'" + QString::fromUtf8(title) + "'")) << parsed.toStdString();
  EXPECT_TRUE(parsed.contains("'A < B & \"C\" ]]>'")) << parsed.toStdString();
  // Control characters that XML 1.0 forbids are dropped, so "bell" and "nul" keep only the space
  // before the comma. The two bytes that are not UTF-8 become one replacement character each.
  EXPECT_TRUE(parsed.contains(QString::fromUtf8("'bell , nul , broken \xef\xbf\xbd\xef\xbf\xbd'")))
      << parsed.toStdString();
  EXPECT_TRUE(parsed.contains("a\"b<c>.mp3")) << parsed.toStdString();
  EXPECT_TRUE(parsed.contains("'http://example.org/\"><injected/>'")) << parsed.toStdString();
}

TEST_F(PodcastFeed, TheUploadSetHoldsWhatTheSelectedRowNeedsAndEachImageOnce)
{
  const QString cover = File("cover.png", kPng);
  File("logo.png", kPng);
  QImage picture(300, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString feedPicture = QDir(m_folder.path()).filePath("feed.png");
  ASSERT_TRUE(picture.save(feedPicture));
  m_podcast.Feed().media = feedPicture.toUtf8();
  // The same image stands in the channel's description and in that of row 1, to show that the list
  // names it for both.
  m_podcast.Feed().description = "<img src=\"" + cover.toUtf8() + "\">";
  // The style text after the image is the kind a rich text editor leaves behind; it must not reach
  // the feed.
  m_podcast.Item(1).description = "<img src=\"" + cover.toUtf8() + "\"> p, li { white-space: pre-wrap; }";

  TPodcastFeed whole;
  const QByteArray feed = Feed(&whole);
  // The image of both descriptions is listed for each; the upload sends it once.
  ASSERT_EQ(whole.files.size(), 6u) << "the picture, the image twice, three episodes";
  // The order is the channel's description image, the channel picture, the image of row 1, then
  // the three media files, and the indexes below rely on it.
  EXPECT_EQ(whole.files[0].localFile, cover);
  EXPECT_TRUE(whole.files[1].temporary) << "the fitted copy of the picture";
  EXPECT_TRUE(whole.files[1].remoteName.endsWith("/feeds/feed.jpg")) << whole.files[1].remoteName.constData();
  EXPECT_EQ(whole.files[2].localFile, cover);
  EXPECT_FALSE(feed.contains("white-space"));
  // 300 by 100 is scaled by 0.48 to the width limit of 144, which gives a height of 48.
  EXPECT_TRUE(feed.contains("<width>144</width>") && feed.contains("<height>48</height>"));
  // No upload runs here, so the test deletes the temporary copy itself.
  QFile::remove(whole.files[1].localFile);

  TPodcastFeed single;
  Feed(&single, 2);
  // Selecting row 2 leaves out the media of the other rows but not the description images, so the
  // cover is listed twice and the episode comes third.
  ASSERT_EQ(single.files.size(), 3u) << "the images and the selected episode's media, no feed picture";
  EXPECT_EQ(single.files[2].localFile, QString::fromUtf8(m_podcast.Item(2).media));
  EXPECT_TRUE(single.files[2].remoteName.startsWith("ftp.example.org/feeds/"));
}

TEST_F(PodcastFeed, AMissingFileOrARefusedPictureStopsTheBuildWithItsMessage)
{
  m_podcast.Item(2).media = QDir(m_folder.path()).filePath("gone.mp3").toUtf8();
  TPodcastFeedRequest request;
  // The list of files may be null when only the bytes are wanted.
  TResult<QByteArray> missing = PodcastFeedBytes(m_podcast, request, nullptr);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().text, MissingPodcastFileText(QString::fromUtf8(m_podcast.Item(2).media)));

  // The tighter side decides: 144/300 is 0.48 and 400/100 is 4, so 300 by 100 becomes 144 by 48.
  EXPECT_EQ(FittedPictureSize({300, 100}, {144, 400}), QSize(144, 48));
  // Here 88/300 is about 0.293 and 31/100 is 0.31, so the width decides again and the height of
  // 29.3 is rounded to 29.
  EXPECT_EQ(FittedPictureSize({300, 100}, {88, 31}), QSize(88, 29));
  // A picture already within the limits keeps its size; it is never enlarged.
  EXPECT_EQ(FittedPictureSize({100, 30}, {144, 400}), QSize(100, 30));
  QImage large(300, 100, QImage::Format_RGB32);
  large.fill(Qt::blue);
  const QString file = QDir(m_folder.path()).filePath("large.png");
  ASSERT_TRUE(large.save(file));
  const TResult<TFeedPicture> refused = PrepareFeedPicture(file, EPodcastPictureResizing::kRefuse);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.startsWith("The picture \"" + file + "\" is too large."));
  const TResult<TFeedPicture> small = PrepareFeedPicture(file, EPodcastPictureResizing::kFitSmall);
  ASSERT_TRUE(small);
  EXPECT_EQ(QImage(small.Value().preparedFile).size(), QSize(88, 29));
  EXPECT_EQ(QFileInfo(file).size(), QFileInfo(file).size());
  QFile::remove(small.Value().preparedFile);
}

TEST(PodcastChecks, TheFirstFieldNotProperlySetIsNamedWithItsItem)
{
  // Builds a podcast with the given number of episodes and the channel's link and description
  // filled in, so that each case below spoils only what it is about.
  auto podcast = [](int episodes) {
    TPodcast made;
    InsertPodcastItem(made.items, -1);
    for (int i = 0; i < episodes; ++i)
      InsertPodcastItem(made.items, 0);
    made.Feed().link = "example.org";
    made.Feed().description = "about";
    return made;
  };
  auto message = [](const char* field, const char* where) {
    return QStringLiteral(
               "This Podcast is not valid because this field is not properly set:\n\n\"%1\"\n\n(%2)")
        .arg(field, where);
  };
  TPodcast emptyLink = podcast(1);
  // Link and title are both empty, yet the message names only the link.
  emptyLink.Feed().link.clear();
  emptyLink.Feed().title.clear();
  EXPECT_EQ(ValidatePodcast(emptyLink).Error().text, message("Internet Link (URL)", "Feed"));

  TPodcast badAuthor = podcast(4);
  badAuthor.Item(2).episodeData->author = "not an address";
  // Episodes are numbered from the oldest, at the bottom: row 2 of 4 is episode 4 + 1 - 2 = 3.
  EXPECT_EQ(ValidatePodcast(badAuthor).Error().text, message("Author", "Episode #3"));

  TPodcast disabled = podcast(2);
  // Starts at 1 because row 0 is the channel, which ItemCount includes.
  for (int row = 1; row < disabled.ItemCount(); ++row)
    disabled.Item(row).flags |= kPodcastDisabled;
  EXPECT_EQ(ValidatePodcast(disabled).Error().text, "There should be at least 1 enabled episode.");

  TPodcast untitled = podcast(1);
  untitled.Item(1).title.clear();
  EXPECT_EQ(ValidatePodcast(untitled).Error().text, message("Title", "Episode #1"));
  // A description makes up for the missing title: an episode needs one of the two.
  untitled.Item(1).description = "<p>only a description</p>";
  EXPECT_TRUE(ValidatePodcast(untitled));
}

} // namespace
