// Publishing to an FTP server on 127.0.0.1: the feed and the episodes
// arrive byte for byte, a second update sends the feed only, and a refused
// login, a connection cut mid-transfer and a full server give their
// messages, after which a retry completes without a partial file.
#include "engine/podcast/PodcastPublishing.h"
#include "engine/podcast/tests/TFtpTestServer.h"
#include "model/podcast/TPodcast.h"

#include <QDirIterator>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& file)
{
  QFile input(file);
  return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

// The seed fixes the content, so each run sends the same bytes. They cover the whole range 0 to
// 255, line ends and NULs included, so a transfer that converts text would show up in the
// comparison.
QByteArray Noise(int size, quint32 seed)
{
  QRandomGenerator random(seed);
  QByteArray bytes(size, '\0');
  for (char& c : bytes)
    c = char(random.bounded(256));
  return bytes;
}

// A podcast of two episodes, a local FTP server and two folders: m_local holds the media, m_work
// the feed file that each upload writes. Both folders last for the whole test, so a second Publish
// meets the results of the first.
class PodcastPublishing : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The server is started by its own member before SetUp runs; if it is not there, the test ends
    // here with the reason.
    ASSERT_TRUE(m_server.IsRunning()) << "python3 with pyftpdlib did not start the test server";
    ASSERT_TRUE(m_local.isValid());
    InsertPodcastItem(m_podcast.items, -1);
    m_podcast.Feed().title = "Show";
    m_podcast.Feed().link = "www.example.org";
    m_podcast.Feed().description = "About";
    for (int n = 1; n <= 2; ++n) {
      // Inserting after row 0 pushes earlier episodes down, so the new one is row 1 each time. In
      // the end row 1 is "Episode 2" and row 2 is "Episode 1".
      InsertPodcastItem(m_podcast.items, 0);
      const QString media = QDir(m_local.path()).filePath(QStringLiteral("Episode %1.mp3").arg(n));
      QFile file(media);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Episode 1 has 200,000 bytes and episode 2 has 400,000, both more than the 150,000 after
      // which a test below cuts the connection.
      file.write(Noise(n * 200'000, quint32(n)));
      // Closing writes out what is still buffered, so the upload finds the file at its full size.
      file.close();
      m_podcast.Item(1).title = "Episode " + QByteArray::number(n);
      m_podcast.Item(1).media = media.toUtf8();
    }
    m_podcast.ftp.host = "ftp://" + m_server.Host() + "/";
    m_podcast.ftp.userName = TFtpTestServer::kUser;
    m_podcast.ftp.password = TFtpTestServer::kPassword;
    m_podcast.ftp.feedFileName = "feeds/show.xml";
    m_podcast.ftp.webSite = "www.example.org/feeds";
  }

  // Runs both steps as one: the feed is written to the work folder and its files are listed, then
  // the list is sent. An error of the first step is handed on and nothing is sent. With replace,
  // unchanged files go out again.
  TResult<TUploadReport> Publish(bool replace = false)
  {
    TResult<TPodcastFeed> feed = PreparePodcastUpload(m_podcast, m_work.path(), -1);
    if (!feed)
      return std::move(feed).Error();
    return UploadPodcastFiles(feed.Value(), m_podcast.ftp, replace);
  }

  // Every file on the server, by its path below the home folder.
  QStringList ServerFiles() const
  {
    QStringList files;
    QDirIterator it(m_server.Home(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << QDir(m_server.Home()).relativeFilePath(it.next());
    // A directory is read in no fixed order, so the list is sorted to be comparable.
    files.sort();
    return files;
  }

  void ExpectPublished() const
  {
    // Comparing the whole list also catches anything left over, such as a partial file under a
    // temporary name.
    EXPECT_EQ(ServerFiles(), (QStringList{"feeds/Episode_1.mp3", "feeds/Episode_2.mp3", "feeds/show.xml"}));
    for (int row = 1; row <= 2; ++row) {
      const QString local = QString::fromUtf8(m_podcast.Item(row).media);
      const QString remote =
          QDir(m_server.Home()).filePath("feeds/" + QFileInfo(local).fileName().replace(' ', '_'));
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, hundreds of
      // thousands of bytes, on a difference.
      EXPECT_TRUE(Bytes(remote) == Bytes(local)) << remote.toStdString();
    }
    EXPECT_TRUE(Bytes(QDir(m_server.Home()).filePath("feeds/show.xml")) ==
                Bytes(QDir(m_work.path()).filePath("show.xml")));
  }

  TFtpTestServer m_server;
  QTemporaryDir m_local;
  QTemporaryDir m_work;
  TPodcast m_podcast;
};

TEST_F(PodcastPublishing, TheFeedAndEpisodesArriveWholeAndAnUpdateSendsOnlyWhatChanged)
{
  const TResult<TUploadReport> first = Publish();
  ASSERT_TRUE(first) << first.Error().text.toStdString();
  EXPECT_EQ(first.Value().sent.size(), 3);
  ExpectPublished();

  // Nothing has changed on disk, so both episodes are reported as unchanged. The report names
  // files by their local paths.
  const TResult<TUploadReport> again = Publish();
  ASSERT_TRUE(again) << again.Error().text.toStdString();
  EXPECT_EQ(again.Value().sent, QStringList{QDir(m_work.path()).filePath("show.xml")}) << "the feed always";
  EXPECT_EQ(again.Value().unchanged.size(), 2);

  const TResult<TUploadReport> replaced = Publish(true);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced.Value().sent.size(), 3);
  ExpectPublished();
}

TEST_F(PodcastPublishing, ARefusedLoginIsToldAndSendsNothing)
{
  m_podcast.ftp.password = "wrong";
  const TResult<TUploadReport> refused = Publish();
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.startsWith("The FTP server \"127.0.0.1:"))
      << refused.Error().text.toStdString();
  EXPECT_TRUE(refused.Error().text.contains("refused the login of \"tester\""));
  // Searching for "wrong" works only as long as the message itself does not use that word.
  EXPECT_FALSE(refused.Error().text.contains("wrong")) << "the password is never shown";
  EXPECT_TRUE(ServerFiles().isEmpty());

  // An empty password is reported as incomplete settings, with a message different from that of a
  // refused login.
  m_podcast.ftp.password.clear();
  const TResult<TUploadReport> incomplete = Publish();
  ASSERT_FALSE(incomplete);
  EXPECT_EQ(incomplete.Error().text, IncompleteFtpSettingsText());
}

TEST_F(PodcastPublishing, AConnectionCutMidTransferOrAFullServerIsToldAndARetryCompletes)
{
  // Row 1, "Episode 2", is 400,000 bytes long, so the connection breaks in the middle of it.
  m_server.CutAfter(150'000);
  const TResult<TUploadReport> cut = Publish();
  ASSERT_FALSE(cut);
  EXPECT_TRUE(cut.Error().text.contains("was lost while \"Episode 2.mp3\" was sent"))
      << cut.Error().text.toStdString();
  for (const QString& file : ServerFiles())
    EXPECT_FALSE(file.endsWith("Episode_2.mp3")) << "no partial file under the real name";
  // The cut is not switched off before this call, so the retry also relies on the server cutting
  // only once.
  const TResult<TUploadReport> retried = Publish();
  ASSERT_TRUE(retried) << retried.Error().text.toStdString();
  ExpectPublished();

  // The server is emptied first; otherwise the episodes would count as unchanged and nothing large
  // would be sent. The loop runs over a finished list, so deleting does not disturb it.
  for (const QString& file : ServerFiles())
    QFile::remove(QDir(m_server.Home()).filePath(file));
  // The feed and the first episode fit, the second one finds the server full.
  m_server.SetQuota(100'000);
  const TResult<TUploadReport> full = Publish();
  ASSERT_FALSE(full);
  EXPECT_TRUE(full.Error().text.contains("has no room left for \"Episode 1.mp3\""))
      << full.Error().text.toStdString();
  // Zero lifts the limit, and the next upload has to complete with exactly the three expected
  // files.
  m_server.SetQuota(0);
  const TResult<TUploadReport> afterRoom = Publish();
  ASSERT_TRUE(afterRoom) << afterRoom.Error().text.toStdString();
  ExpectPublished();
}

TEST(PodcastUploadSet, EachLocalFileIsSentOnceAndTheFeedAlways)
{
  TPodcastFeed feed;
  // Five entries make four tasks: the second cover.png is dropped and the others keep their order,
  // so the picture is task 3.
  feed.files = {{"/w/show.xml", "host/f/show.xml", false},
                {"/m/cover.png", "host/f/cover.png", false},
                {"/m/a.mp3", "host/f/a.mp3", false},
                {"/m/cover.png", "host/f/cover.png", false},
                {"/tmp/p.jpg", "host/f/feed.jpg", true}};
  TFtpConfig ftp;
  ftp.host = "ftp://host/";
  // This path gives the remote folder "f" and also tells which entry is the feed, the one that is
  // sent whether changed or not.
  ftp.feedFileName = "f/show.xml";
  const TUploadFileSet set = PodcastUploadSet(feed, ftp, false);
  ASSERT_EQ(set.tasks.size(), 4u);
  EXPECT_EQ(set.host, "host");
  EXPECT_EQ(set.remoteFolder, "f");
  EXPECT_FALSE(set.tasks[0].onlyWhenChanged);
  EXPECT_TRUE(set.tasks[1].onlyWhenChanged && set.tasks[2].onlyWhenChanged);
  // The name on the server comes from the remote path, not from the local "p.jpg".
  EXPECT_EQ(set.tasks[3].remoteFileName, "feed.jpg");
  EXPECT_TRUE(set.tasks[3].temporary);
  // With replace set, no task may be skipped as unchanged.
  for (const TFtpFileTask& task : PodcastUploadSet(feed, ftp, true).tasks)
    EXPECT_FALSE(task.onlyWhenChanged);
}

} // namespace
