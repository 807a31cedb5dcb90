// A DDP drive writes the image's files with their sizes and checksums
// (md5sum and zlib judge), at either level and with the checksum and log
// files its options ask for, reads back the tracks, pauses, codes and
// CD-Text it wrote, leaves an earlier image untouched when a write fails or
// is cancelled, and names the file and the cause of a broken image.
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"
#include "engine/cd/devo/tests/DevoTestDisc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <zlib.h>

#include <functional>
#include <map>

using namespace DevoTest;

namespace {

// Tracks as (pause, length) in sectors; the first pause holds the 150
// sectors every disc begins with.
const std::vector<std::pair<uint64_t, uint64_t>> kTracks{{150, 10}, {75, 20}, {0, 5}};

// A file that cannot be opened gives empty bytes, the same as an empty file, so a missing file
// shows up as a failed comparison and not as an error of its own.
QByteArray FileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters where the new bytes are fewer than the old ones, which would otherwise leave
// their tail behind. The QFile closes when the function ends, so the next read sees the new bytes.
// A failed assertion here ends only this function; the calling test runs on.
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

// Calls the drive from MakeDdpDrive directly, so tests that need only Write and ReadDdpImage do
// without Start; the two tests that go through the tk_ functions call it. The image folder lies in
// the test's own new config folder, so the first write of a test finds no earlier image.
struct DdpDrives : TKitFixture
{
  DdpDrives()
  {
    // The source is shared between tests and one of them sets refuseAtSector, so it goes back to
    // its defaults before each test.
    s_source = {};
    folder = QDir(configFolder).filePath(QStringLiteral("Album DDP"));
    packs = ThreeSongCdTextPacks("The Album");
    // The packs go into the description as raw bytes, while packs keeps a copy that CDTEXT.BIN is
    // compared with byte for byte.
    std::memcpy(description.disc->rawCdText, packs.constData(), size_t(packs.size()));
    description.disc->rawCdTextSize = uint32_t(packs.size());
  }

  // Makes a new drive for every call, so the drive object carries nothing over from one write to
  // the next. The failure is returned and not asserted, because some tests expect one.
  TDevoFailure Write(bool test = false, const TDevoImageOptions& options = kDevoDefaultImageOptions)
  {
    TDevoWorkContext context = SourceContext(&kCallbacks);
    context.imageOptions = options;
    return MakeDdpDrive(folder, 0)->Write(*description.disc, test, {}, context);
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
  // Track 3 has a pause of 0 and so gets no pause entry: 2 + 3 + 1 = 6 entries.
  EXPECT_EQ(QFileInfo(dir.filePath("PQDESCR")).size(), 6 * 64) << "two pauses, three tracks, the lead-out";
  // 260 sectors of 2352 bytes make 611520 bytes, the size the log test looks for as well.
  EXPECT_EQ(QFileInfo(dir.filePath("IMAGE.DAT")).size(), qint64(150 + 10 + 75 + 20 + 5) * kDevoSectorBytes);
  EXPECT_EQ(FileBytes(dir.filePath("CDTEXT.BIN")), packs);
  EXPECT_TRUE(FileBytes(dir.filePath("DDPID")).startsWith("DDP 2.000123456789012"));

  // Every sector as the source gave it, the pauses included.
  const QByteArray audio = FileBytes(dir.filePath("IMAGE.DAT"));
  // The offset runs on across the tracks, while s starts again at 0 with each track's first pause
  // sector: sector 0 of track 2 is sector 160 of the image. The step of 577 samples five bytes of
  // a sector (0, 577, 1154, 1731, 2308). As 577 is one more than a multiple of four, these touch
  // each byte position of a four-byte stereo sample, so swapped bytes or channels would show.
  qint64 offset = 0;
  for (size_t t = 0; t < kTracks.size(); ++t)
    for (uint64_t s = 0; s < kTracks[t].first + kTracks[t].second; ++s, offset += kDevoSectorBytes)
      for (int i = 0; i < kDevoSectorBytes; i += 577)
        ASSERT_EQ(uint8_t(audio[int(offset + i)]), SourceByte(int(t + 1), int(s), i))
            << "track " << t + 1 << ", sector " << s;

  QProcess md5sum;
  md5sum.setWorkingDirectory(folder);
  // The listed names carry no path, so md5sum has to run inside the folder. With --strict a badly
  // formed line also makes the exit code non-zero, where it would otherwise bring only a warning.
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
  // Positions count from the start of the image, the first pause included. Track 1 has its pause
  // at 0 and starts at 150, track 2 has 160 and 235, and track 3, without a pause, has 255 for
  // both; its 5 sectors end at 260.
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
  // Index 0 holds the title and index 1 the performer. Tracks are indexed by their number, so
  // tracks[3] is the third track.
  EXPECT_STREQ(text.album[0], "The Album");
  EXPECT_STREQ(text.album[1], "The Band");
  EXPECT_STREQ(text.tracks[3][0], "Song 3");
}

TEST_F(DdpDrives, AFailedOrCancelledWriteLeavesTheEarlierImageAsItWas)
{
  ASSERT_FALSE(Write().IsFailure());
  // Keyed by file name, so the comparison at the end notices an added or a lost file as well as a
  // changed one.
  std::map<QString, QByteArray> before;
  for (const QString& name : Files())
    before[name] = Md5(QDir(folder).filePath(name));

  s_source.refuseAtSector = 200;
  EXPECT_EQ(Write().code, EDevoError::kImageSourceFailed);
  // Each trigger is set back to -1, which turns it off, before the next write; otherwise two
  // causes of failure would compete and the expected code would not be certain.
  s_source.refuseAtSector = -1;
  // The query count is not reset here, so queries made by the earlier writes count towards the
  // limit: the abort comes at the first query that brings the total above 3.
  Reports().abortAfterQueries = 3;
  EXPECT_EQ(Write().code, EDevoError::kAborted);
  Reports().abortAfterQueries = -1;
  EXPECT_FALSE(Write(true).IsFailure()) << "a test write reads everything";

  std::map<QString, QByteArray> after;
  for (const QString& name : Files())
    after[name] = Md5(QDir(folder).filePath(name));
  EXPECT_EQ(after, before) << "no file changed, none left half-written";
}

// The cases that damage DDPMS or PQDESCR also break that file's MD5 sum, yet they expect the
// structural cause. The reader therefore has to look at the structure before it compares sums, or
// the message would name only a checksum.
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
         // Flipping one bit leaves the length as it was, so only the checksum can tell the
         // difference.
         audio[5000] = char(audio[5000] ^ 1);
         PutBytes(d.filePath("IMAGE.DAT"), audio);
       },
       "IMAGE.DAT does not match its MD5 checksum."},
      {"short audio",
       [](const QDir& d) {
         // Three sectors are 7056 bytes in place of 611520. The sum is wrong too, but the length
         // has to be reported first.
         PutBytes(d.filePath("IMAGE.DAT"), FileBytes(d.filePath("IMAGE.DAT")).left(kDevoSectorBytes * 3));
       },
       "IMAGE.DAT is not as long as DDPMS says."},
      {"no identifier", [](const QDir& d) { QFile::remove(d.filePath("DDPID")); }, "DDPID is missing."},
      {"a stream outside the folder",
       [](const QDir& d) {
         QByteArray map = FileBytes(d.filePath("DDPMS"));
         // The first packet's file name takes 17 bytes from offset 74. Padding the 12 characters
         // to 17 keeps the packet at 128 bytes, so the packets after it stay where they were and
         // the name is the only thing wrong.
         map.replace(74, 17, QByteArray("../IMAGE.DAT").leftJustified(17, ' '));
         PutBytes(d.filePath("DDPMS"), map);
       },
       "packet 1 names no file of the image"},
      {"a lead-out past the audio",
       [](const QDir& d) {
         QByteArray pq = FileBytes(d.filePath("PQDESCR"));
         // The lead-out is the last of the six 64-byte entries, so it begins at 5 * 64. Two digits
         // of its time become 09, which puts it far beyond the 260 sectors of audio.
         pq.replace(5 * 64 + 8, 2, "09");
         PutBytes(d.filePath("PQDESCR"), pq);
       },
       "PQDESCR puts the lead-out at sector"},
      {"tracks out of order",
       [](const QDir& d) {
         QByteArray pq = FileBytes(d.filePath("PQDESCR"));
         // Entry 2, counted from 0, is the pause of track 2, after the pause and the start of
         // track 1. Its track number becomes 03, so the list jumps from 1 to 3.
         pq.replace(2 * 64 + 4, 2, "03");
         PutBytes(d.filePath("PQDESCR"), pq);
       },
       "PQDESCR lists track 3 where track 2 belongs."},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A whole image is written again for each case, so the damage of one case does not reach the
    // next.
    ASSERT_FALSE(Write().IsFailure());
    test.damage(QDir(folder));
    TResult<TDdpImage> read = ReadDdpImage(folder, true);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.Error().text.contains(QString::fromUtf8(test.expected)))
        << qPrintable(read.Error().text);
  }
}

// zlib's own sum of a file, in CHECKSUM.CHK's form.
QByteArray ZlibCrc(const QString& path)
{
  const QByteArray bytes = FileBytes(path);
  // The inner call with Z_NULL returns zlib's starting value, from which the outer call sums the
  // bytes.
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
  // Leading zeros are put back because number() drops them: a sum of 1a2b is written 00001a2b.
  return QByteArray::number(qulonglong(crc), 16).rightJustified(8, '0');
}

// What a level 2.00 image with CD-Text holds whatever the options say; each case adds its own
// files to these.
const QStringList kImageFiles{"CDTEXT.BIN", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR"};

// The order of the cases matters. The first writes all three extra files, so the second has to
// remove them, and the last has to remove the CHECKSUM.CHK that the third wrote.
TEST_F(DdpDrives, TheOptionsChooseTheChecksumAndLogFilesAndAnOptionTurnedOffLeavesNoStaleFile)
{
  struct TCase
  {
    const char* name;
    // The values stand in the order level, MD5, CRC-32, log; level 2 gives DDP 2.00 and level 1
    // gives DDP 1.00.
    TDevoImageOptions options;
    QStringList extraFiles;
  };
  // One folder throughout: each write replaces the one before, files and all.
  const TCase cases[] = {
      {"everything", {2, 1, 1, 1}, {"CHECKSUM.CHK", "CHECKSUM.MD5", "devo.log"}},
      {"no checksum, no log", {2, 0, 0, 0}, {}},
      {"CRC-32 only", {2, 0, 1, 0}, {"CHECKSUM.CHK"}},
      {"MD5 and log", {2, 1, 0, 1}, {"CHECKSUM.MD5", "devo.log"}},
  };
  const QDir dir(folder);
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    const TDevoFailure failure = Write(false, test.options);
    ASSERT_FALSE(failure.IsFailure()) << qPrintable(failure.message);
    QStringList expected = kImageFiles + test.extraFiles;
    // Sorting heeds case, as the folder listing does, so devo.log comes after the upper-case names
    // in both lists.
    expected.sort();
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(QFileInfo(dir.filePath("DDPID")).size(), 128);

    // The whole text is compared, so the order of the lines counts too. The sums cover the five
    // image files; neither checksum file lists the other, nor devo.log.
    if (test.options.writeMd5) {
      QByteArray lines;
      for (const QString& name : {"DDPID", "DDPMS", "PQDESCR", "IMAGE.DAT", "CDTEXT.BIN"})
        lines += Md5(dir.filePath(name)) + "  " + name.toLatin1() + '\n';
      EXPECT_EQ(FileBytes(dir.filePath("CHECKSUM.MD5")), lines);
    }
    if (test.options.writeCrc32) {
      QByteArray lines;
      for (const QString& name : {"DDPID", "DDPMS", "PQDESCR", "IMAGE.DAT", "CDTEXT.BIN"})
        lines += ZlibCrc(dir.filePath(name)) + "  " + name.toLatin1() + '\n';
      EXPECT_EQ(FileBytes(dir.filePath("CHECKSUM.CHK")), lines);
    }
    // The second case has no checksum file at all, so a read that asks for verification has to
    // succeed when there are no sums to compare.
    TResult<TDdpImage> read = ReadDdpImage(folder, true);
    EXPECT_TRUE(read) << qPrintable(read.Error().text);
  }
}

TEST_F(DdpDrives, TheLogTellsTheLevelTheFilesWithTheirSizesTheTracksAndTheResult)
{
  ASSERT_FALSE(Write(false, {2, 1, 0, 1}).IsFailure());
  const QString log = QString::fromUtf8(FileBytes(QDir(folder).filePath("devo.log")));
  const QString date = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
  // Times are minutes, seconds and frames, with 75 frames to a second. Track 2 starts at sector
  // 235 = 3 * 75 + 10, so 00:03:10; track 3 at 255 gives 00:03:30 and the lead-out at 260 gives
  // 00:03:35. DDPMS has 3 packets of 128 bytes, so 384.
  for (const QString& expected :
       {date, QStringLiteral("Program: Sonmira"), QStringLiteral("Format: DDP 2.00"),
        QStringLiteral("UPC/EAN: 0123456789012"), QStringLiteral("IMAGE.DAT    611520 bytes"),
        QStringLiteral("DDPMS        384 bytes"), QStringLiteral("Checksums: CHECKSUM.MD5"),
        QStringLiteral("01     00:02:00  00:00:10  DEA129900001"),
        QStringLiteral("02     00:03:10  00:00:20  DEA129900002"),
        QStringLiteral("03     00:03:30  00:00:05  DEA129900003"), QStringLiteral("Lead-out at 00:03:35"),
        QStringLiteral("Result: written, 3 tracks, 260 sectors")})
    EXPECT_TRUE(log.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(log);
}

// The level 1 image is written over the level 2 image in the same folder, so this also shows that
// a file belonging only to the old level goes away.
TEST_F(DdpDrives, BothLevelsReadBackToTheSameImageAndLevelOneCarriesNoCdText)
{
  ASSERT_FALSE(Write(false, {2, 1, 0, 0}).IsFailure());
  TResult<TDdpImage> two = ReadDdpImage(folder, true);
  ASSERT_TRUE(two) << qPrintable(two.Error().text);
  ASSERT_FALSE(Write(false, {1, 1, 0, 1}).IsFailure());
  EXPECT_TRUE(FileBytes(QDir(folder).filePath("DDPID")).startsWith("DDP 1.00"));
  EXPECT_FALSE(Files().contains("CDTEXT.BIN")) << "the 2.00 image's CD-Text is gone with it";
  EXPECT_TRUE(QString::fromUtf8(FileBytes(QDir(folder).filePath("devo.log"))).contains("CD-Text: left out"));
  TResult<TDdpImage> one = ReadDdpImage(folder, true);
  ASSERT_TRUE(one) << qPrintable(one.Error().text);

  // The first image was read before the second write replaced its files, so the comparison works
  // on the values held in memory.
  EXPECT_EQ(two.Value().level, EDdpLevel::k200);
  EXPECT_EQ(one.Value().level, EDdpLevel::k100);
  EXPECT_EQ(one.Value().upc, two.Value().upc);
  EXPECT_EQ(one.Value().audioSectors, two.Value().audioSectors);
  ASSERT_EQ(one.Value().tracks.size(), two.Value().tracks.size());
  for (size_t t = 0; t < one.Value().tracks.size(); ++t) {
    const TDdpTrack& a = one.Value().tracks[t];
    const TDdpTrack& b = two.Value().tracks[t];
    EXPECT_EQ(std::tie(a.number, a.pauseStart, a.start, a.length, a.control, a.isrc),
              std::tie(b.number, b.pauseStart, b.start, b.length, b.control, b.isrc));
  }
  EXPECT_FALSE(two.Value().rawCdText.isEmpty());
  EXPECT_TRUE(one.Value().rawCdText.isEmpty());
}

// Damages first the audio and then a sum, to show which checksum file the reader goes by. The
// second write restores the audio, so the wrong CRC-32 sum is then the only fault in the folder.
TEST_F(DdpDrives, TheCrcSumsAreCheckedWithoutMd5SumsAndTheMd5SumsDecideWithBoth)
{
  const QDir dir(folder);
  ASSERT_FALSE(Write(false, {2, 0, 1, 0}).IsFailure());
  ASSERT_TRUE(ReadDdpImage(folder, true));
  QByteArray audio = FileBytes(dir.filePath("IMAGE.DAT"));
  audio[7000] = char(audio[7000] ^ 0x40);
  PutBytes(dir.filePath("IMAGE.DAT"), audio);
  TResult<TDdpImage> corrupt = ReadDdpImage(folder, true);
  ASSERT_FALSE(corrupt);
  EXPECT_TRUE(corrupt.Error().text.contains("IMAGE.DAT does not match its CRC-32 checksum."))
      << qPrintable(corrupt.Error().text);
  EXPECT_TRUE(ReadDdpImage(folder, false)) << "not verifying, the image reads";

  ASSERT_FALSE(Write(false, {2, 1, 1, 0}).IsFailure());
  QByteArray crcs = FileBytes(dir.filePath("CHECKSUM.CHK"));
  // The first eight characters are the sum of the first line, the one for DDPID.
  crcs.replace(0, 8, "00000000");
  PutBytes(dir.filePath("CHECKSUM.CHK"), crcs);
  EXPECT_TRUE(ReadDdpImage(folder, true)) << "the MD5 sums decide, and they hold";
}

TEST_F(DdpDrives, TheKitTakesTheImageOptionsOfARecorderAndCountsTheFilesAWriteWouldReplace)
{
  // The drive list has to be in the config folder before the kit is started and scanned.
  PutBytes(QDir(configFolder).filePath(kDdpDriveListName), "Album DDP\n");
  Start();
  // The target number is found by the product name; if the drive is not listed it stays -1 and the
  // assertion on the opened handle fails.
  int32_t target = -1;
  for (const TDevoDriveDescription& drive : Scan())
    if (QByteArray(drive.product) == "DDP (Album DDP)")
      target = drive.target;
  TDevoStatus status{};
  TDevoCdr* cdr = Open(kDdpDriveBus, target, status);
  ASSERT_NE(cdr, nullptr) << status.message;
  // Starts at a value the call would not give, so a count of 0 proves that the call wrote it.
  uint32_t count = 99;
  ASSERT_TRUE(tk_imagefilecount(word, &status, cdr, &count)) << status.message;
  EXPECT_EQ(count, 0u);

  // There is no level 3, so the call is refused; the handle stays usable and takes the proper
  // options next.
  const TDevoImageOptions bad{3, 1, 0, 0};
  EXPECT_FALSE(tk_setimageoptions(word, &status, cdr, &bad));
  const TDevoImageOptions options{1, 0, 1, 1};
  ASSERT_TRUE(tk_setimageoptions(word, &status, cdr, &options)) << status.message;
  // The write fetches its audio through these three functions, so they are registered first.
  ASSERT_TRUE(tk_registerimgapi(word, &status, Begin, Read, End));
  ASSERT_TRUE(tk_writecd_descr(word, &status, 0, description.disc.get(), 0, cdr, 0, 0)) << status.message;
  // The options set on the handle reach the write: level 1 leaves out CDTEXT.BIN and writeMd5 at 0
  // leaves out CHECKSUM.MD5. The six files are what the next count has to give.
  EXPECT_EQ(Files(), QStringList({"CHECKSUM.CHK", "DDPID", "DDPMS", "IMAGE.DAT", "PQDESCR", "devo.log"}));
  EXPECT_TRUE(FileBytes(QDir(folder).filePath("DDPID")).startsWith("DDP 1.00"));
  ASSERT_TRUE(tk_imagefilecount(word, &status, cdr, &count));
  EXPECT_EQ(count, 6u);
}

// The comment line is passed over, the relative name is taken from the config folder, and the
// entry whose parent folder does not exist must not keep the good one from being listed.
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
  // The scan does not show why an entry was skipped, so the list is parsed directly; line numbers
  // in the problems start at 1.
  const TDevoDdpDriveList list = ParseDdpDriveList("/nonexistent/parent/x\n", configFolder);
  ASSERT_EQ(list.problems.size(), 1);
  EXPECT_TRUE(list.problems[0].contains("line 1")) << qPrintable(list.problems[0]);
}

} // namespace
