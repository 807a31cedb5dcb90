// The CD data of the texts about a range of a montage: the disc's CD-Text,
// UPC/EAN code and the ISRC of its own files' metadata, the number of CD
// tracks, and the track whose start the range holds.
#include "model/cd/CdTrackList.h"
#include "model/cd/tests/CdMontageFixture.h"
#include "model/formats/RiffMetadata.h"

#include <gtest/gtest.h>

namespace {

constexpr frame_t kTrackLength = 44100;
constexpr frame_t kTrackStep = 100 * 588; // each track starts on a CD frame

// Three CD tracks "One", "Two" and "Three", each with its CD-Text title and
// ISRC but the last, which has none; the disc has its title, its UPC/EAN
// code (kept in a fixed field) and an ISRC in its metadata.
struct ThreeTrackDisc : CdMontage
{
  ThreeTrackDisc()
  {
    const char* names[] = {"One", "Two", "Three"};
    const char* isrcs[] = {"DEA120000001", "DEA120000002", ""};
    for (int i = 0; i < 3; ++i) {
      TClip* clip = Place(i * kTrackStep, i * kTrackStep + kTrackLength - 1, names[i]);
      clip->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Song %1").arg(i + 1);
      clip->CdTrackInfo().isrc = QString::fromLatin1(isrcs[i]);
    }
    montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
    montage.CdData().wizardSettings.ean = QByteArray("4006381333931\0\0", 15);
    TAudioFileFormatConfig& format = montage.Properties().outputFormat;
    format.SetMetadata(RiffMetadata::BuildChunk("<x>ISRC:DEA129999999</x>", "axml"));
  }
  TFrameRange Track(int i) const { return {i * kTrackStep, i * kTrackStep + kTrackLength - 1}; }
};

} // namespace

TEST(MontageCdVariables, TheRangeOfOneTrackNamesThatTrackBesideTheDisc)
{
  ThreeTrackDisc disc;
  const TCdTrackVariables second = MontageCdVariablesOfRange(disc.montage, disc.Track(1));
  EXPECT_EQ(second.trackIndex, 1) << "0-based";
  EXPECT_EQ(second.trackCount, 3);
  EXPECT_EQ(second.trackTitle, QStringLiteral("Two"));
  EXPECT_EQ(second.trackCdText.texts[kCdTextTitle], QStringLiteral("Song 2"));
  EXPECT_EQ(second.isrc, QByteArray("DEA120000002"));
  EXPECT_EQ(second.albumCdText.texts[kCdTextTitle], QStringLiteral("Album"));
  EXPECT_EQ(second.upcEan, QByteArray("4006381333931"));
  EXPECT_EQ(second.sampleAttributes, nullptr);
  EXPECT_FALSE(second.IsEmpty());

  const TCdTrackVariables third = MontageCdVariablesOfRange(disc.montage, disc.Track(2));
  EXPECT_EQ(third.trackIndex, 2);
  EXPECT_EQ(third.isrc, QByteArray("DEA129999999")) << "a track without its own keeps the disc's";
}

TEST(MontageCdVariables, ARangeWithNoTrackStartOrWithSeveralNamesNoTrack)
{
  ThreeTrackDisc disc;
  const struct
  {
    const char* what;
    TFrameRange range;
  } cases[] = {
      {"the whole disc", {0, 3 * kTrackStep}},
      {"two tracks", {kTrackStep, 2 * kTrackStep}},
      {"inside the second track", {kTrackStep + 1, kTrackStep + 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TCdTrackVariables variables = MontageCdVariablesOfRange(disc.montage, c.range);
    EXPECT_EQ(variables.trackIndex, -1);
    EXPECT_TRUE(variables.trackTitle.isEmpty());
    EXPECT_TRUE(variables.trackCdText.IsEmpty());
    EXPECT_EQ(variables.trackCount, 3);
    EXPECT_EQ(variables.isrc, QByteArray("DEA129999999"));
    EXPECT_EQ(variables.albumCdText.texts[kCdTextTitle], QStringLiteral("Album"));
  }

  CdMontage empty;
  const TCdTrackVariables none = MontageCdVariablesOfRange(empty.montage, {0, 1000});
  EXPECT_EQ(none.trackCount, 0);
  EXPECT_EQ(none.trackIndex, -1);
  EXPECT_TRUE(none.upcEan.isEmpty());
}

// The disc's ISRC is read once and kept, yet never outlives the metadata it
// came from: a metadata edit, a copied or read montage all change the blob.
TEST(MontageCdVariables, TheDiscsIsrcFollowsTheMetadataOfItsOwnFiles)
{
  ThreeTrackDisc disc;
  TAudioFileFormatConfig& format = disc.montage.Properties().outputFormat;
  EXPECT_EQ(disc.montage.GetCachedIsrc(), QByteArray("DEA129999999"));
  format.SetMetadata(RiffMetadata::BuildChunk("<x>ISRC:GBAYE0000351</x>", "axml"));
  EXPECT_EQ(disc.montage.GetCachedIsrc(), QByteArray("GBAYE0000351"));
  EXPECT_EQ(MontageCdVariablesOfRange(disc.montage, disc.Track(2)).isrc, QByteArray("GBAYE0000351"));
  disc.montage.ForgetCachedIsrc();
  format.SetMetadata(QByteArray());
  EXPECT_TRUE(disc.montage.GetCachedIsrc().isEmpty());
}
