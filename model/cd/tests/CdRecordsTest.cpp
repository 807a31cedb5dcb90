/*
 * Checks how the CD records of a montage are stored and compared: CD-Text, track information,
 * write targets and the wizard's settings. Most tests follow one path: Written hands a callback an
 * output stream and returns its bytes, Input opens them for reading, and RestoreState fills a
 * second record for comparison. Other streams are written tag by tag, to stand for older files or
 * for sections with tags left out. RestoreState returns false for a section that isn't there and
 * leaves the record as it was.
 */
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TCdWizardSettings.h"

#include "model/cd/tests/TaggedStreamBytes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CdTest;

namespace {

TEST(CdTextInfo, RoundTripsTextsAndCodesButNotTheOwner)
{
  TCdTextInfo text;
  // Each text is different, so a mix-up of fields would show, and each holds a letter outside
  // ASCII, to test the encoding too.
  for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
    text.texts[size_t(i)] = QStringLiteral("t%1 é").arg(i);
  text.genreCode = 12;
  text.characterCode = TCdTextInfo::kShiftJis;
  text.languageCode = 8;
  text.copyright = 1;
  text.clipId = 77;
  TTaggedInputStream in = Input(Written([&](TTaggedOutputStream& out) { text.WriteState(out, "cdt", 0); }));
  TCdTextInfo read;
  // The reader gets an owner of its own. The records still compare equal with owners 5 and 77, and
  // the 5 must survive, because the owner is not stored.
  read.clipId = 5;
  ASSERT_TRUE(read.RestoreState(in, "cdt", 0));
  EXPECT_EQ(read, text);
  // The code is a signed 8-bit value: the byte 0x80 reads as -128.
  EXPECT_EQ(read.characterCode, -128);
  EXPECT_EQ(read.clipId, 5);

  TCdTextInfo untouched;
  untouched.texts[0] = QStringLiteral("kept");
  EXPECT_FALSE(untouched.RestoreState(in, "none", 0));
  EXPECT_EQ(untouched.texts[0], QStringLiteral("kept"));
}

// Texts may be stored in two ways: under one named tag each, for the first six fields, or under
// "txt" with the field's index. Both must end up in the same fields.
TEST(CdTextInfo, ReadsTheOlderTextTagsAndKeepsMissingCodes)
{
  const QByteArray old = Written([](TTaggedOutputStream& out) {
    TTaggedSectionScope section(out, "cdt");
    const char* tags[] = {"tit", "per", "swr", "com", "arr", "mes"};
    for (int i = 0; i < 6; ++i)
      out.SetValue(QStringLiteral("old %1").arg(i), tags[i]);
  });
  TTaggedInputStream in = Input(old);
  TCdTextInfo read;
  // The section written above holds no codes, so these two values have to be there unchanged after
  // the read.
  read.genreCode = 3;
  read.languageCode = 4;
  ASSERT_TRUE(read.RestoreState(in, "cdt", 0));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(read.texts[size_t(i)], QStringLiteral("old %1").arg(i));
  EXPECT_EQ(read.genreCode, 3);
  EXPECT_EQ(read.languageCode, 4);

  const QByteArray indexed = Written([](TTaggedOutputStream& out) {
    TTaggedSectionScope section(out, "cdt");
    // Just the fields 0 and 8 are written, to show that gaps between the indexes are allowed.
    out.SetValue(QStringLiteral("first"), "txt", 0);
    out.SetValue(QStringLiteral("provider"), "txt", 8);
  });
  TTaggedInputStream first = Input(indexed);
  TCdTextInfo early;
  ASSERT_TRUE(early.RestoreState(first, "cdt", 0));
  EXPECT_EQ(early.texts[kCdTextTitle], QStringLiteral("first"));
  EXPECT_EQ(early.texts[kCdTextProvider], QStringLiteral("provider"));
}

TEST(CdTextInfo, EqualityContentAndSummary)
{
  TCdTextInfo a;
  TCdTextInfo b;
  b.clipId = 9;
  EXPECT_EQ(a, b) << "the owner key takes no part";
  a.genreCode = 5;
  // A record counts as empty when it has no texts, and yet a differing code makes two records
  // unequal: IsEmpty and the comparison answer different questions.
  EXPECT_TRUE(a.IsEmpty()) << "codes do not count";
  EXPECT_TRUE(a.GetSummary(28).isEmpty());
  EXPECT_NE(a, b);
  // Copies texts and codes but leaves the target's owner, so b still has owner 9.
  b.AssignContent(a);
  EXPECT_EQ(b, a);
  EXPECT_EQ(b.clipId, 9);

  TCdTextInfo s;
  s.texts[kCdTextTitle] = QStringLiteral("A");
  s.texts[kCdTextSongwriter] = QStringLiteral("B");
  // The summary joins the texts that are filled and passes over the empty ones without leaving a
  // separator for them.
  EXPECT_EQ(s.GetSummary(28), QStringLiteral("A / B"));
  s.texts[kCdTextTitle] = QString(20, 'x');
  s.texts[kCdTextSongwriter] = QString(12, 'y');
  // 20 + 3 + 12 = 35 > 28 + 4: cut.
  EXPECT_EQ(s.GetSummary(28), QString(20, 'x') + " / " + QString(5, 'y') + "...");
  // 20 + 3 + 9 = 32 is just within the tolerance of 4 and stays uncut. In the case above, the text
  // is cut to 28 characters and the three dots are added, which makes 31.
  s.texts[kCdTextSongwriter] = QString(9, 'y');
  EXPECT_EQ(s.GetSummary(28).size(), 32) << "32 characters are not longer than 28 + 4";
}

// A field without its terminating zero keeps the bytes before the one where
// the zero belongs: no text is longer than a field can hold with it.
TEST(CdTextInfo, ReadsARawBlockFieldByFieldEvenWithoutTerminators)
{
  // The block holds nine text fields of 160 bytes, so field i starts at i * 160 and the codes
  // follow at 9 * 160 = 1440.
  QByteArray block(TCdTextInfo::kRawBlockSize, '\0');
  block.replace(0, 5, "Title");
  block.replace(160, 160, QByteArray(160, 'P')); // no terminator: ends before the field's last byte
  block.replace(320, 3, "\xe9t\xe9");            // not UTF-8: Latin-1
  // The genre code is stored low byte first: 0x02 followed by 0x01 gives 0x0102.
  block[1440] = 0x02;
  block[1441] = 0x01;
  block[1442] = char(0x80);
  block[1443] = 9;
  block[1444] = 1;
  const TCdTextInfo info = TCdTextInfo::FromRawBlock(block);
  EXPECT_EQ(info.texts[0], QStringLiteral("Title"));
  EXPECT_EQ(info.texts[1], QString(159, 'P'));
  EXPECT_EQ(info.texts[2], QStringLiteral("été"));
  EXPECT_EQ(info.genreCode, 0x0102);
  EXPECT_EQ(info.characterCode, TCdTextInfo::kShiftJis);
  EXPECT_EQ(info.copyright, 1);
  EXPECT_TRUE(TCdTextInfo::FromRawBlock(QByteArray(10, 'x')).IsEmpty()) << "a short block gives nothing";
}

TEST(CdTrackInfo, RoundTripsAndReadsMissingTagsAsThePartSays)
{
  // The flags and the layout value are set away from the defaults checked at the end of this test,
  // so a value that was lost on the way could not pass for a stored one.
  TCdTrackInfo info;
  info.comment = QStringLiteral("note");
  info.copyProtected = false;
  info.emphasis = true;
  info.autoStart = true;
  info.volume = -3;
  info.digitalMute = 4;
  info.isrc = QStringLiteral("DEA120000001");
  info.cdText.texts[kCdTextTitle] = QStringLiteral("Song");
  TTaggedInputStream in = Input(Written([&](TTaggedOutputStream& out) { info.WriteState(out, "cdi", 0); }));
  TCdTrackInfo read;
  ASSERT_TRUE(read.RestoreState(in, "cdi", 0));
  EXPECT_EQ(read, info);

  // A section with none of the tags: copy protection comes back on, the
  // start flag, volume and layout value keep what the record held.
  TTaggedInputStream bare =
      Input(Written([](TTaggedOutputStream& out) { TTaggedSectionScope s(out, "cdi"); }));
  // Each of these differs from what a new record holds or from what the read should give, so a
  // value that was kept can be told from one that was reset.
  TCdTrackInfo kept;
  kept.copyProtected = false;
  kept.autoStart = true;
  kept.volume = 7;
  kept.digitalMute = 2;
  ASSERT_TRUE(kept.RestoreState(bare, "cdi", 0));
  EXPECT_TRUE(kept.copyProtected);
  EXPECT_TRUE(kept.autoStart);
  EXPECT_EQ(kept.volume, 7);
  EXPECT_EQ(kept.digitalMute, 2);
  EXPECT_FALSE(kept.RestoreState(bare, "none", 0));

  TCdTrackInfo defaults;
  EXPECT_TRUE(defaults.copyProtected);
  EXPECT_EQ(defaults.digitalMute, -1);
  EXPECT_EQ(defaults.cdText.languageCode, 9);
}

TEST(CdWriteTarget, AMissingEntryLeavesItAsItWas)
{
  TCdWriteTarget target{QStringLiteral("disc"), 3, 4, QStringLiteral("ddp")};
  // The entry is written under index 2. Asking for index 0 with the same tag finds nothing, and
  // the target passed in keeps its name.
  TTaggedInputStream in = Input(Written([&](TTaggedOutputStream& out) { target.WriteState(out, "E", 2); }));
  TCdWriteTarget read;
  ASSERT_TRUE(read.RestoreState(in, "E", 2));
  EXPECT_EQ(read, target);
  TCdWriteTarget other{QStringLiteral("x"), 1, 1, QStringLiteral("y")};
  EXPECT_FALSE(other.RestoreState(in, "E", 0));
  EXPECT_EQ(other.name, QStringLiteral("x"));
}

// --- the CD wizard's settings ------------------------------------------------

TCdWizardSettings Changed()
{
  // These values differ from the defaults checked in the next test wherever both name a field, so
  // a field that fails to make the trip is noticed. Naming mode 8 also makes the renaming preset
  // count in comparisons.
  TCdWizardSettings s;
  s.trackOption = false;
  s.previewOption = true;
  s.textOption = false;
  s.textExtraOption = true;
  s.keepMarkersOption = false;
  s.renameOption = false;
  s.namingMode = 8;
  s.secondNamingMode = 3;
  s.baseName = QStringLiteral("Piste");
  s.separator = QStringLiteral("-");
  s.firstNumber = 5;
  s.pqOption = false;
  s.sizes = {1, 2, 3, 4};
  s.sizesAlt = {5, 6, 7, 8};
  s.adjustPauses = false;
  s.keepJoinedTracks = false;
  s.firstPauseOption = true;
  s.quantizeOption = false;
  s.markersOption = false;
  s.pauseMode = 1;
  s.pauseMs = 3000;
  s.isrcOption = true;
  s.isrc = "FRZ039800212";
  s.ean = "4006381333931";
  return s;
}

TEST(CdWizardSettings, DefaultsAreThoseOfTheWizard)
{
  const TCdWizardSettings s;
  EXPECT_EQ(s.Kind(), QStringLiteral("CdWizardSettings"));
  EXPECT_EQ(s.Folder(), QStringLiteral("Presets/CD Wizard"));
  EXPECT_EQ(s.baseName, QStringLiteral("Track"));
  EXPECT_EQ(s.separator, QStringLiteral(" "));
  EXPECT_TRUE(s.adjustPauses);
  EXPECT_TRUE(s.keepJoinedTracks);
  EXPECT_EQ(s.pauseMode, 0);
  EXPECT_EQ(s.pauseMs, 2000);
  EXPECT_EQ(s.sizes, (std::array<int, 4>{32, 15, 3, 60}));
  EXPECT_EQ(s.sizesAlt, (std::array<int, 4>{20, 20, 20, 20}));
  EXPECT_TRUE(s.ean.isEmpty());
}

// The same settings can be stored as a tagged section inside another file or, without a tag, as a
// preset file of their own. Both ways have to give back equal settings.
TEST(CdWizardSettings, EveryFieldRoundTripsInASectionAndAsAPresetFile)
{
  const TCdWizardSettings changed = Changed();
  TTaggedInputStream in = Input(Written([&](TTaggedOutputStream& out) { changed.WriteState(out, "cws"); }));
  TCdWizardSettings read;
  ASSERT_TRUE(read.RestoreState(in, "cws"));
  EXPECT_FALSE(read.Differs(changed));
  EXPECT_EQ(read.ean, changed.ean);
  EXPECT_EQ(read.sizesAlt, changed.sizesAlt) << "the second set under index 1";

  TTaggedInputStream file = Input(Written([&](TTaggedOutputStream& out) { changed.WriteState(out); }));
  TCdWizardSettings fromFile;
  fromFile.RestoreState(file);
  EXPECT_EQ(fromFile.Compare(changed), 0);

  // Starts from the changed values, because a failed read that wrongly fell back to the defaults
  // would go unnoticed in a new object.
  TCdWizardSettings untouched = changed;
  EXPECT_FALSE(untouched.RestoreState(in, "missing"));
  EXPECT_FALSE(untouched.Differs(changed));
  EXPECT_TRUE(untouched.ResetToDefaults());
  EXPECT_FALSE(untouched.Differs(TCdWizardSettings()));
}

// Frames count 75 to the second, so the pause in milliseconds is frames * 1000 / 75 with the
// fraction dropped: 150 frames give 2000 and 1 frame gives 13.
TEST(CdWizardSettings, AnOldPauseInFramesBecomesMilliseconds)
{
  struct TCase
  {
    // A negative number means that the tag for frames is not written at all.
    int frames;
    bool withMs;
    int expected;
  };
  // If both tags are present, the milliseconds win: 4500 and not 2000. If both are missing, the
  // default of 2000 stays.
  for (const TCase c : {TCase{150, false, 2000}, TCase{75, false, 1000}, TCase{1, false, 13},
                        TCase{150, true, 4500}, TCase{-1, false, 2000}}) {
    const QByteArray bytes = Written([&](TTaggedOutputStream& out) {
      TTaggedSectionScope s(out, "cws");
      if (c.frames >= 0)
        out.SetValue(c.frames, "pti");
      if (c.withMs)
        out.SetValue(4500, "ptm");
    });
    TTaggedInputStream in = Input(bytes);
    TCdWizardSettings read;
    ASSERT_TRUE(read.RestoreState(in, "cws"));
    EXPECT_EQ(read.pauseMs, c.expected) << c.frames << " frames";
  }
}

TEST(CdWizardSettings, ARenamingPresetCountsOnlyWhileItsNamingModeUsesIt)
{
  const QByteArray withRenaming = Written([](TTaggedOutputStream& out) {
    TTaggedSectionScope s(out, "cws");
    // The renaming preset is a section nested in that of the settings, so this scope has to be
    // opened while the outer one is still open.
    TTaggedSectionScope r(out, "rcf");
    out.SetValue(QStringLiteral("aif"), "fex");
  });
  TTaggedInputStream in = Input(withRenaming);
  TCdWizardSettings a;
  ASSERT_TRUE(a.RestoreState(in, "cws"));
  const TCdWizardSettings b;
  EXPECT_FALSE(a.Differs(b)) << "naming mode 0 does not use it";
  a.namingMode = 8;
  TCdWizardSettings c = b;
  // Both sides now have the same naming mode, so the preset is what is left to make them differ.
  c.namingMode = 8;
  EXPECT_TRUE(a.Differs(c));

  // What was read comes back out as it was.
  TTaggedInputStream again = Input(Written([&](TTaggedOutputStream& out) { a.WriteState(out, "cws"); }));
  TCdWizardSettings d;
  ASSERT_TRUE(d.RestoreState(again, "cws"));
  EXPECT_FALSE(d.Differs(a));
  EXPECT_EQ(d.renaming.fex, QStringLiteral("aif"));
}

} // namespace
