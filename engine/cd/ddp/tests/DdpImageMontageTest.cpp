// A DDP image's descriptors as the cue sheet its montage is built from:
// where each track's clip is cut and placed, its codes and flags, and the
// CD-Text in the disc's character set.
#include "engine/cd/ddp/DdpImageMontage.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QTextCodec>

#include <cstring>
#include <memory>

namespace {

// Samples per channel in one CD sector: 44100 / 75 = 588.
constexpr qint64 kSector = 588;

// Track 1 plays 75 sectors from firstPause on, then come 40 sectors of pause and the 60 of track
// 2. With a first pause of 150, track 2 starts at sector 265 and the image ends at 325.
TDdpImage TwoTracks(int64_t firstPause)
{
  TDdpImage image;
  image.folder = QStringLiteral("/discs/Album");
  image.upc = "4006381333931";
  image.tracks.resize(2);
  // The control bit 0x20 permits copying and 0x10 marks pre-emphasis. Track 1 is therefore
  // expected with neither flag, and track 2, which lacks 0x20, with both.
  image.tracks[0] = {1, 0, firstPause, 75, 0x20, "DEA120000001"};
  image.tracks[1] = {2, firstPause + 75, firstPause + 75 + 40, 60, 0x10, QByteArray()};
  image.audioSectors = firstPause + 75 + 40 + 60;
  return image;
}

TEST(DdpImageMontage, TracksAreCutFromTheImageAndPlacedAfterTheDiscsFirstTwoSeconds)
{
  // A pause of 150 sectors is just the mandatory two seconds, so track 1 lands at 0. Of 225
  // sectors 75 remain, which places it at 75 * 588 = 44100 and marks a pause of its own. 100
  // sectors are too few and must give 0, not a negative position.
  const struct
  {
    int64_t firstPause;
    qint64 firstPosition;
    bool firstTrackPause;
  } cases[] = {{150, 0, false}, {150 + 75, 75 * kSector, true}, {100, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstPause);
    const TReadCueSheet read = CueSheetOfDdpImage(TwoTracks(c.firstPause), false);
    ASSERT_EQ(read.files.size(), 1);
    EXPECT_EQ(read.files[0].qString(), "/discs/Album/IMAGE.DAT");
    const TCueSheet& sheet = read.sheet;
    EXPECT_EQ(sheet.catalog, "4006381333931");
    EXPECT_EQ(sheet.firstTrackPause, c.firstTrackPause);
    ASSERT_EQ(sheet.tracks.size(), 2);
    const TCueSheetTrack& one = sheet.tracks[0];
    EXPECT_EQ(one.startInFile, c.firstPause * kSector);
    EXPECT_EQ(one.imagePosition, c.firstPosition);
    EXPECT_EQ(one.length, 75 * kSector);
    EXPECT_EQ(one.isrc, "DEA120000001");
    EXPECT_FALSE(one.copyProtected);
    EXPECT_FALSE(one.preEmphasis);
    const TCueSheetTrack& two = sheet.tracks[1];
    // Offsets in the file count the first pause too: for 150 this is (150 + 115) * 588 = 155820.
    EXPECT_EQ(two.startInFile, (c.firstPause + 115) * kSector);
    EXPECT_EQ(two.imagePosition - one.imagePosition, 115 * kSector) << "the pause of 40 sectors between";
    EXPECT_EQ(two.length, 60 * kSector);
    EXPECT_TRUE(two.copyProtected);
    EXPECT_TRUE(two.preEmphasis);
    EXPECT_TRUE(two.isrc.isEmpty());
  }
}

TDdpImage WithCdText(uint8_t characterCode, const QByteArray& album, const QByteArray& track)
{
  auto text = std::make_unique<TDevoCdText>();
  // Every text that is not set below has to read as empty, so the whole record is cleared first.
  std::memset(text.get(), 0, sizeof(TDevoCdText));
  std::strcpy(text->album[kCdTextTitle], album.constData());
  std::strcpy(text->album[kCdTextDiscId], "DISC-1");
  // This array is indexed by track number, the sheet's list from 0: the text of tracks[2] is
  // expected in sheet.tracks[1].
  std::strcpy(text->tracks[2][kCdTextPerformer], track.constData());
  text->trackCount = 2;
  text->firstTrack = 1;
  text->characterCode = characterCode;
  text->languageCode = characterCode ? 105 : 9;
  TDdpImage image = TwoTracks(150);
  image.rawCdText = EncodeCdTextPacks(*text).packs;
  return image;
}

TEST(DdpImageMontage, CdTextIsReadInTheDiscsCharacterSet)
{
  QTextCodec* shiftJis = QTextCodec::codecForName("Shift-JIS");
  // A Qt build may lack this codec; stopping here keeps the null pointer from being used below.
  ASSERT_TRUE(shiftJis);
  const QString japanese = QString::fromUtf8("日本の歌");
  const struct
  {
    uint8_t code;
    QByteArray album, track;
    QString albumText, trackText;
  } cases[] = {
      {0, "Caf\xe9", "Ren\xe9", QString::fromUtf8("Café"), QString::fromUtf8("René")},
      {0x80, shiftJis->fromUnicode(japanese), "Band", japanese, QStringLiteral("Band")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    const TCueSheet sheet = CueSheetOfDdpImage(WithCdText(c.code, c.album, c.track), false).sheet;
    EXPECT_EQ(sheet.album.texts[kCdTextTitle], c.albumText);
    EXPECT_EQ(sheet.album.texts[kCdTextDiscId], "DISC-1");
    EXPECT_EQ(uint8_t(sheet.album.characterCode), c.code);
    ASSERT_EQ(sheet.tracks.size(), 2);
    EXPECT_TRUE(sheet.tracks[0].cdText.IsEmpty());
    EXPECT_EQ(sheet.tracks[1].cdText.texts[kCdTextPerformer], c.trackText);
  }
  // Without raw CD-Text the album stays empty, and onlyIndexes must arrive in the sheet as it was
  // passed.
  const TCueSheet plain = CueSheetOfDdpImage(TwoTracks(150), true).sheet;
  EXPECT_TRUE(plain.album.IsEmpty());
  EXPECT_TRUE(plain.onlyIndexes);
}

TEST(DdpImageMontage, AnImageThatCannotBeReadNamesItsFolder)
{
  TResult<std::unique_ptr<TMontage>> built =
      MontageFromDdpImage(QStringLiteral("/nonexistent/Album"), ECdImportMode::kStandard, true);
  ASSERT_FALSE(built);
  EXPECT_TRUE(built.Error().text.contains("/nonexistent/Album")) << qPrintable(built.Error().text);
}

} // namespace
