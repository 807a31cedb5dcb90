/*
 * Checks how BuildDiscLayout turns a montage into a flat disc layout: positions in samples and in
 * CD frames, track flags, fixed-size text fields and CD-Text with its variables resolved. Each
 * test places clips in a CdMontage, edits the CD data of clips or album, builds into a fresh
 * TDiscLayout and reads the texts back with FixedTextOf. The CD-Text test keeps editing one
 * montage, so its later expectations depend on the edits before them.
 */
#include "model/cd/CueSheetWriting.h"
#include "model/cd/MontageCueSheet.h"
#include "model/cd/TDiscLayout.h"
#include "model/cd/tests/CdMontageFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscLayout, TracksInFramesAndSamplesWithTheirFlags)
{
  CdMontage m;
  TClip* a = m.Place(0, 44099, "Intro");
  TClip* b = m.Place(132300, 176399, "Song");
  a->CdTrackInfo().autoStart = false;
  // The layout stores the opposite sense: copyProtected true gives copyPermitted 0 for the first
  // track, false gives 1 for the second.
  a->CdTrackInfo().copyProtected = true;
  b->CdTrackInfo().copyProtected = false;
  b->CdTrackInfo().emphasis = true;
  // Comes back as the second track's layoutValue; the first track, where it is not set, reports
  // -1.
  b->CdTrackInfo().digitalMute = -2;
  b->CdTrackInfo().isrc = QStringLiteral("DEA1200000010123456789"); // longer than the field
  b->CdTrackInfo().comment = QString(200, 'c');
  m.montage.CdData().wizardSettings.ean = "4006381333931";

  TDiscLayout layout;
  QStringList names;
  BuildDiscLayout(m.montage, layout, &names);
  ASSERT_EQ(layout.trackCount, 2);
  ASSERT_EQ(layout.tracks.size(), 2u);
  EXPECT_EQ(names, QStringList({"Intro", "Song"}));
  const TDiscLayoutTrack& first = layout.tracks[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.startFlag, 1) << "the first track starts always";
  EXPECT_EQ(first.copyPermitted, 0);
  EXPECT_EQ(first.layoutValue, -1);
  const TDiscLayoutTrack& second = layout.tracks[1];
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(second.start, 132300);
  EXPECT_EQ(second.lengthSamples, 44100);
  EXPECT_EQ(second.lengthFrames, 75);
  // The gap runs from sample 44100 to 132300, so 88200 samples; at 588 samples per CD frame that
  // is 150 frames.
  EXPECT_EQ(second.pauseSamples, 88200);
  EXPECT_EQ(second.pauseFrames, 150);
  EXPECT_EQ(second.copyPermitted, 1);
  EXPECT_EQ(second.emphasis, 1);
  EXPECT_EQ(second.startFlag, 0);
  EXPECT_EQ(second.layoutValue, -2);
  EXPECT_EQ(FixedTextOf(second.isrc), QByteArray("DEA120000001012")) << "cut to 15 and its terminator";
  EXPECT_EQ(FixedTextOf(second.comment).size(), 127);
  // The totals add up the tracks without the pause, 75 + 75 frames, while the end position
  // includes it: 176400 / 588 = 300.
  EXPECT_EQ(layout.totalFrames, 150);
  EXPECT_EQ(layout.totalSamples, 88200);
  EXPECT_EQ(layout.endFrame, 300);
  EXPECT_EQ(layout.endSample, 176400);
  EXPECT_EQ(FixedTextOf(layout.ean), QByteArray("4006381333931"));
  EXPECT_EQ(layout.document, &m.montage);
}

TEST(DiscLayout, CdTextOnlyWhenItIsWritten)
{
  CdMontage m;
  TClip* clip = m.Place(0, 44099);
  clip->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Song");
  // A disc ID belongs to the album only, so it must stay out of the track's texts even when
  // CD-Text is written.
  clip->CdTrackInfo().cdText.texts[kCdTextDiscId] = QStringLiteral("not a track text");
  m.montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
  m.montage.CdData().album.languageCode = 4;

  m.montage.CdData().cdTextEnabled = false;
  TDiscLayout off;
  BuildDiscLayout(m.montage, off);
  EXPECT_EQ(off.hasCdText, 0);
  EXPECT_TRUE(FixedTextOf(off.albumTexts[kCdTextTitle]).isEmpty());
  EXPECT_TRUE(FixedTextOf(off.tracks[0].texts[kCdTextTitle]).isEmpty());
  // The album's language code 4 is ignored along with its texts, and the layout reports 9 instead.
  EXPECT_EQ(off.languageCode, 9);

  m.montage.CdData().cdTextEnabled = true;
  TDiscLayout on;
  BuildDiscLayout(m.montage, on);
  EXPECT_EQ(on.hasCdText, 1);
  EXPECT_EQ(FixedTextOf(on.albumTexts[kCdTextTitle]), QByteArray("Album"));
  EXPECT_EQ(FixedTextOf(on.tracks[0].texts[kCdTextTitle]), QByteArray("Song"));
  EXPECT_TRUE(FixedTextOf(on.tracks[0].texts[kCdTextDiscId]).isEmpty());
  EXPECT_EQ(on.languageCode, 4);

  // Texts with variables are written with their values, each track's its own.
  TClip* second = m.Place(88200, 132299);
  second->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("@TrackIndex0X@ of @CdTextTitle@");
  // Only names between @ signs are variables, so %Nobody% has to come through unchanged.
  m.montage.CdData().album.texts[kCdTextPerformer] = QStringLiteral("%Nobody% @SonmiraVersion@");
  TDiscLayout resolved;
  BuildDiscLayout(m.montage, resolved);
  EXPECT_EQ(FixedTextOf(resolved.tracks[0].texts[kCdTextTitle]), QByteArray("Song"));
  EXPECT_EQ(FixedTextOf(resolved.tracks[1].texts[kCdTextTitle]), QByteArray("2 of Album"));
  EXPECT_EQ(FixedTextOf(resolved.albumTexts[kCdTextPerformer]), QByteArray("%Nobody% 9.0.35"));

  // A cue sheet's disc lines carry the same values, also without CD-Text.
  m.montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album @SonmiraVersion@");
  for (bool cdText : {true, false}) {
    m.montage.CdData().cdTextEnabled = cdText;
    const TCueSheetDisc disc = MontageCueSheetDisc(m.montage, TFileName("/out/disc.wav"), 0, false, true);
    EXPECT_EQ(disc.album.texts[kCdTextTitle], "Album 9.0.35") << cdText;
    EXPECT_EQ(disc.album.texts[kCdTextPerformer], "%Nobody% 9.0.35") << cdText;
  }
  m.montage.CdData().cdTextEnabled = true;

  // A disc ID alone, with no title on album or track, is enough for the layout to count as having
  // CD-Text.
  CdMontage onlyDiscId;
  onlyDiscId.Place(0, 44099);
  onlyDiscId.montage.CdData().cdTextEnabled = true;
  onlyDiscId.montage.CdData().album.texts[kCdTextDiscId] = QStringLiteral("ID");
  TDiscLayout idLayout;
  BuildDiscLayout(onlyDiscId.montage, idLayout);
  EXPECT_EQ(idLayout.hasCdText, 1);
}

TEST(DiscLayout, AMontageWithoutTracksGivesAnEmptyLayout)
{
  CdMontage m;
  TDiscLayout layout;
  BuildDiscLayout(m.montage, layout);
  EXPECT_EQ(layout.trackCount, 0);
  EXPECT_TRUE(layout.tracks.empty());
  EXPECT_EQ(layout.endFrame, 0);
  EXPECT_EQ(layout.endSample, 0);
}

} // namespace
