// A DDP drive writes the image's files with their sizes and checksums
// (md5sum judges), reads back the tracks, pauses, codes and CD-Text it
// wrote, leaves an earlier image untouched when a write fails or is
// cancelled, and names the file and the cause of a broken image.
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"
#include "engine/cd/devo/tests/DevoTestDisc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <map>

using namespace DevoTest;

namespace {

// Tracks as (pause, length) in sectors; the first pause holds the 150
// sectors every disc begins with.
const std::vector<std::pair<uint64_t, uint64_t>> kTracks{{150, 10}, {75, 20}, {0, 5}};

QByteArray FileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutBytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray Md5(const QString& path)
{
  return QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Md5).toHex();
}

struct DdpDrives : TKitFixture
{
  DdpDrives()
  {
    s_source = {};
    folder = QDir(configFolder).filePath(QStringLiteral("Album DDP"));
    packs = ThreeSongCdTextPacks("The Album");
    std::memcpy(description.disc->rawCdText, packs.constData(), size_t(packs.size()));
    description.disc->rawCdTextSize = uint32_t(packs.size());
  }

  TDevoFailure Write(bool test = false)
  {
    return MakeDdpDrive(folder, 0)->Write(*description.disc, test, {}, SourceContext(&kCallbacks));
  }

  QStringList Files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  QString folder;
  TDescription description{kTracks};
  QByteArray packs;
};

TEST_F(DdpDrives, WritesTheImagesFilesWithTheirSizesAndChecksums)
{
  const TDevoFailure failure = Write();
  ASSERT_FALSE(failure.IsFailure()) << qPrintable(failure.message);
  EXPECT_EQ(Files(), QStringList({"CDTEXT.BIN", "CHECKSUM.MD5", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR"}));
  const QDir dir(folder);
  EXPECT_EQ(QFileInfo(dir.filePath("DDPID")).size(), 128);
  EXPECT_EQ(QFileInfo(dir.filePath("DDPMS")).size(), 3 * 128) << "audio, PQ and CD-Text streams";
  EXPECT_EQ(QFileInfo(dir.filePath("PQDESCR")).size(), 6 * 64) << "two pauses, three tracks, the lead-out";
  EXPECT_EQ(QFileInfo(dir.filePath("IMAGE.DAT")).size(), qint64(150 + 10 + 75 + 20 + 5) * kDevoSectorBytes);
  EXPECT_EQ(FileBytes(dir.filePath("CDTEXT.BIN")), packs);
  EXPECT_TRUE(FileBytes(dir.filePath("DDPID")).startsWith("DDP 2.000123456789012"));

  // Every sector as the source gave it, the pauses included.
  const QByteArray audio = FileBytes(dir.filePath("IMAGE.DAT"));
  qint64 offset = 0;
  for (size_t t = 0; t < kTracks.size(); ++t)
    for (uint64_t s = 0; s < kTracks[t].first + kTracks[t].second; ++s, offset += kDevoSectorBytes)
      for (int i = 0; i < kDevoSectorBytes; i += 577)
        ASSERT_EQ(uint8_t(audio[int(offset + i)]), SourceByte(int(t + 1), int(s), i))
            << "track " << t + 1 << ", sector " << s;

  QProcess md5sum;
  md5sum.setWorkingDirectory(folder);
  md5sum.start(QStringLiteral("md5sum"), {"--strict", "-c", "CHECKSUM.MD5"});
  ASSERT_TRUE(md5sum.waitForFinished(60000));
  EXPECT_EQ(md5sum.exitCode(), 0) << md5sum.readAll().constData();
  EXPECT_EQ(FileBytes(dir.filePath("CHECKSUM.MD5")).count('\n'), 5) << "every file but itself";
}

TEST_F(DdpDrives, ReadsBackTheTracksPausesCodesAndCdText)
{
  ASSERT_FALSE(Write().IsFailure());
  TResult<TDdpImage> read = ReadDdpImage(folder, true);
  ASSERT_TRUE(read) << qPrintable(read.Error().text);
  const TDdpImage& image = read.Value();
  EXPECT_EQ(image.upc, "0123456789012");
  EXPECT_EQ(image.audioSectors, 260);
  ASSERT_EQ(image.tracks.size(), kTracks.size());
  int64_t position = 0;
  for (size_t t = 0; t < kTracks.size(); ++t) {
    SCOPED_TRACE(t + 1);
    const TDdpTrack& track = image.tracks[t];
    EXPECT_EQ(track.number, int(t + 1));
    EXPECT_EQ(track.pauseStart, position);
    EXPECT_EQ(track.start, position + int64_t(kTracks[t].first));
    EXPECT_EQ(track.length, int64_t(kTracks[t].second));
    EXPECT_EQ(track.control, description.records[t].control);
    EXPECT_EQ(track.isrc, QByteArray(description.records[t].isrc));
    position += int64_t(kTracks[t].first + kTracks[t].second);
  }
  TDevoCdText text;
  DecodeDdpCdText(image, text);
  EXPECT_STREQ(text.album[0], "The Album");
  EXPECT_STREQ(text.album[1], "The Band");
  EXPECT_STREQ(text.tracks[3][0], "Song 3");
}

TEST_F(DdpDrives, AFailedOrCancelledWriteLeavesTheEarlierImageAsItWas)
{
  ASSERT_FALSE(Write().IsFailure());
  std::map<QString, QByteArray> before;
  for (const QString& name : Files())
    before[name] = Md5(QDir(folder).filePath(name));

  s_source.refuseAtSector = 200;
  EXPECT_EQ(Write().code, EDevoError::kImageSourceFailed);
  s_source.refuseAtSector = -1;
  Reports().abortAfterQueries = 3;
  EXPECT_EQ(Write().code, EDevoError::kAborted);
  Reports().abortAfterQueries = -1;
  EXPECT_FALSE(Write(true).IsFailure()) << "a test write reads everything";

  std::map<QString, QByteArray> after;
  for (const QString& name : Files())
    after[name] = Md5(QDir(folder).filePath(name));
  EXPECT_EQ(after, before) << "no file changed, none left half-written";
}

TEST_F(DdpDrives, ABrokenImageIsRefusedNamingTheFileAndTheCause)
{
  struct TCase
  {
    const char* name;
    std::function<void(const QDir&)> damage;
    const char* expected;
  };
  const TCase cases[] = {
      {"changed audio",
       [](const QDir& d) {
         QByteArray audio = FileBytes(d.filePath("IMAGE.DAT"));
         audio[5000] = char(audio[5000] ^ 1);
         PutBytes(d.filePath("IMAGE.DAT"), audio);
       },
       "IMAGE.DAT does not match its MD5 checksum."},
      {"short audio",
       [](const QDir& d) {
         PutBytes(d.filePath("IMAGE.DAT"), FileBytes(d.filePath("IMAGE.DAT")).left(kDevoSectorBytes * 3));
       },
       "IMAGE.DAT is not as long as DDPMS says."},
      {"no identifier", [](const QDir& d) { QFile::remove(d.filePath("DDPID")); }, "DDPID is missing."},
      {"a stream outside the folder",
       [](const QDir& d) {
         QByteArray map = FileBytes(d.filePath("DDPMS"));
         map.replace(74, 17, QByteArray("../IMAGE.DAT").leftJustified(17, ' '));
         PutBytes(d.filePath("DDPMS"), map);
       },
       "packet 1 names no file of the image"},
      {"a lead-out past the audio",
       [](const QDir& d) {
         QByteArray pq = FileBytes(d.filePath("PQDESCR"));
         pq.replace(5 * 64 + 8, 2, "09");
         PutBytes(d.filePath("PQDESCR"), pq);
       },
       "PQDESCR puts the lead-out at sector"},
      {"tracks out of order",
       [](const QDir& d) {
         QByteArray pq = FileBytes(d.filePath("PQDESCR"));
         pq.replace(2 * 64 + 4, 2, "03");
         PutBytes(d.filePath("PQDESCR"), pq);
       },
       "PQDESCR lists track 3 where track 2 belongs."},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_FALSE(Write().IsFailure());
    test.damage(QDir(folder));
    TResult<TDdpImage> read = ReadDdpImage(folder, true);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.Error().text.contains(QString::fromUtf8(test.expected)))
        << qPrintable(read.Error().text);
  }
}

TEST_F(DdpDrives, TheKitListsTheFoldersOfItsListAsRecorders)
{
  PutBytes(QDir(configFolder).filePath(kDdpDriveListName), "# pressing\nAlbum DDP\n/nonexistent/parent/x\n");
  Start();
  bool listed = false;
  for (const TDevoDriveDescription& drive : Scan())
    if (QByteArray(drive.product) == "DDP (Album DDP)") {
      listed = true;
      EXPECT_EQ(drive.typeCode, kDevoTypeCdRecorder);
      EXPECT_EQ(drive.hostAdapter, kDdpDriveBus);
    }
  EXPECT_TRUE(listed);
  const TDevoDdpDriveList list = ParseDdpDriveList("/nonexistent/parent/x\n", configFolder);
  ASSERT_EQ(list.problems.size(), 1);
  EXPECT_TRUE(list.problems[0].contains("line 1")) << qPrintable(list.problems[0]);
}

} // namespace
