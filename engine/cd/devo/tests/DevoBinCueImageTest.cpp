// A file pseudo-drive takes an audio CD as a BIN/CUE image: the BIN file
// holds every sector the source gave after the disc's lead-in silence, and
// the image drive (libcdio) reads back from the cue sheet the tracks, their
// pauses, flags, ISRC codes, the catalogue number, the CD-Text and every
// byte; a failed or cancelled write leaves an earlier image as it was.
#include "engine/cd/devo/DevoBinCueImage.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoImageDrives.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"
#include "engine/cd/devo/tests/DevoTestDisc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <map>

using namespace DevoTest;

namespace {

// Tracks as (pause, length) in sectors; the first pause holds the 150
// sectors every disc begins with, and 40 more.
const std::vector<std::pair<uint64_t, uint64_t>> kTracks{{190, 10}, {75, 20}, {0, 5}};

// Each test starts with a reset source and a new, empty images folder. The source's state is
// global, so without the reset a refusal or count set by one test would carry over into the next.
struct BinCueImages : TKitFixture
{
  BinCueImages()
  {
    s_source = {};
    folder = TTestEnvironment::NewFolder(QStringLiteral("images"));
    bin = QDir(folder).filePath(QStringLiteral("album.bin"));
    // The quotes in the album title are there on purpose: the read-back test expects them as
    // single quotes, since the cue sheet puts its texts between double ones.
    const QByteArray packs = ThreeSongCdTextPacks("The \"Best\" Album");
    std::memcpy(description.disc->rawCdText, packs.constData(), size_t(packs.size()));
    description.disc->rawCdTextSize = uint32_t(packs.size());
  }

  // A new drive is made on each call from the current value of `bin`, so a test can redirect the
  // output by changing that member first.
  TDevoFailure Write(bool test = false)
  {
    return MakeBurnPseudoDrive(bin, 0)->Write(*description.disc, test, {}, SourceContext(&kCallbacks));
  }

  // Maps file names to content hashes, so comparing two maps shows a changed file as well as one
  // added or removed.
  std::map<QString, QByteArray> Checksums() const
  {
    std::map<QString, QByteArray> sums;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
      sums[name] = QCryptographicHash::hash(TTestEnvironment::ReadFile(QDir(folder).filePath(name)),
                                            QCryptographicHash::Md5);
    return sums;
  }

  QString folder;
  QString bin;
  TDescription description{kTracks};
};

} // namespace

TEST_F(BinCueImages, TheImageDriveReadsBackWhatWasWritten)
{
  const TDevoFailure failure = Write();
  ASSERT_FALSE(failure.IsFailure()) << qPrintable(failure.message);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"album.bin", "album.cue"}));
  EXPECT_EQ(s_source.begun, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(s_source.ended, 3);

  // Every sector as the source gave it, less the lead-in's 150.
  const QByteArray audio = TTestEnvironment::ReadFile(bin);
  // 190 + 10 + 75 + 20 + 5 makes 300 sectors from the source; without the first 150, the file
  // holds 150.
  ASSERT_EQ(audio.size(), qint64(40 + 10 + 75 + 20 + 5) * kDevoSectorBytes);
  qint64 offset = 0;
  // SourceByte counts a track's sectors from the start of its pause, so only track 1 begins at
  // 150. The step of 577 samples offsets 0, 577, 1154, 1731 and 2308 of a sector, which touches
  // every byte position of a 4-byte stereo frame.
  for (size_t t = 0; t < kTracks.size(); ++t)
    for (uint64_t s = t == 0 ? 150 : 0; s < kTracks[t].first + kTracks[t].second;
         ++s, offset += kDevoSectorBytes)
      for (int i = 0; i < kDevoSectorBytes; i += 577)
        ASSERT_EQ(uint8_t(audio[int(offset + i)]), SourceByte(int(t + 1), int(s), i))
            << "track " << t + 1 << ", sector " << s;

  TDevoImageDriveList drives = ParseImageDriveList("album.cue\n", folder);
  ASSERT_EQ(drives.drives.size(), 1u) << qPrintable(drives.problems.join('\n'));
  TDevoDrive& drive = *drives.drives[0];
  auto disc = std::make_unique<TDevoDiscInfo>();
  const TDevoFailure read = drive.DiscInfo(*disc, kDevoRequestCatalog | kDevoRequestIsrc);
  ASSERT_FALSE(read.IsFailure()) << qPrintable(read.message);
  ASSERT_EQ(disc->trackCount, 3);
  EXPECT_STREQ(disc->catalog, "0123456789012");
  // Addresses count from the file's first sector: track 1 follows the 40 pause sectors left, track
  // 2 starts at 125 and track 3 at 145.
  const int starts[] = {40, 40 + 10 + 75, 40 + 10 + 75 + 20};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_EQ(disc->tracks[t].start, starts[t]);
    // Only the bits 0x10 and 0x20 of what the drive reports are compared.
    EXPECT_EQ(disc->tracks[t].control & 0x30, description.records[size_t(t)].control);
    EXPECT_STREQ(disc->tracks[t].isrc, description.records[size_t(t)].isrc);
  }
  EXPECT_EQ(disc->leadOut, 150);

  std::vector<uint8_t> sector(kDevoSectorBytes);
  // Sector 125 is the first one after track 2's pause, so an address that forgot the pause or the
  // lead-in would fetch other bytes.
  TDevoReadRequest request{starts[1], kDevoSectorBytes, 1, 0, sector.data()};
  ASSERT_FALSE(drive.ReadSectors(request).IsFailure());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sector.data()), kDevoSectorBytes),
            audio.mid(starts[1] * kDevoSectorBytes, kDevoSectorBytes));

  auto text = std::make_unique<TDevoCdText>();
  // Zeroed first, so a text the drive doesn't fill in compares as empty.
  std::memset(text.get(), 0, sizeof(TDevoCdText));
  ASSERT_FALSE(drive.CdText(*text).IsFailure());
  EXPECT_STREQ(text->album[0], "The 'Best' Album") << "a double quote cannot stand in a cue sheet";
  EXPECT_STREQ(text->album[1], "The Band");
  EXPECT_STREQ(text->tracks[3][0], "Song 3");
  EXPECT_STREQ(text->tracks[2][2], "A Songwriter");
}

TEST_F(BinCueImages, AFailedOrCancelledWriteLeavesTheEarlierImageAsItWas)
{
  ASSERT_FALSE(Write().IsFailure());
  const auto before = Checksums();

  // 200 lies within the 300 sectors of a full write, so the refusal comes midway. It is switched
  // off again before the cancel case, which must fail for its own reason.
  s_source.refuseAtSector = 200;
  EXPECT_EQ(Write().code, EDevoError::kImageSourceFailed);
  s_source.refuseAtSector = -1;
  Reports().abortAfterQueries = 1;
  EXPECT_EQ(Write().code, EDevoError::kAborted);
  Reports().abortAfterQueries = -1;
  const TDevoFailure test = Write(true);
  EXPECT_FALSE(test.IsFailure()) << qPrintable(test.message);
  // The count covers the 150 lead-in sectors too, which are read from the source although they
  // never reach the file.
  EXPECT_EQ(s_source.delivered, 300) << "a test write reads everything";

  EXPECT_EQ(Checksums(), before) << "no file changed, none left half-written";
}

TEST_F(BinCueImages, AFolderThatCannotTakeTheImageIsNamed)
{
  // The folder "gone" is never created, so the image has no place to go.
  bin = QDir(folder).filePath(QStringLiteral("gone/album.bin"));
  const TDevoFailure failure = Write();
  EXPECT_TRUE(failure.IsFailure());
  EXPECT_TRUE(failure.message.contains(QDir(folder).filePath("gone/album.bin")))
      << qPrintable(failure.message);
  EXPECT_EQ(s_source.delivered, 0) << "nothing is asked of the source for an image that cannot be written";
}

TEST(BinCueSheetPath, TakesTheBinFilesBaseName)
{
  // Only the last extension is replaced. A name ending in .cue gets a second one, which keeps the
  // sheet from overwriting the image, and a leading dot doesn't start an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/album.bin", "/d/album.cue"},         {"/d/disc.img", "/d/disc.cue"},
      {"/d/live.2024.bin", "/d/live.2024.cue"}, {"/d/image", "/d/image.cue"},
      {"/d/sheet.cue", "/d/sheet.cue.cue"},     {"/d/.bin", "/d/.bin.cue"},
  };
  for (const auto& [bin, cue] : cases)
    EXPECT_EQ(DevoCueSheetPathFor(QString::fromLatin1(bin)), QString::fromLatin1(cue)) << bin;
}
