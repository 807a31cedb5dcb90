/*
 * Tests EvaluateRedBook, which decides whether a montage can be written as a CD or DVD, together
 * with the texts and burning settings around it. Most tests build a CdMontage that breaks a single
 * rule, run it through Check and let ExpectFinding compare the error type and track. Limits are
 * tried on both sides where it matters, and several cases are repeated without strict to show
 * which rules are then dropped. The last test changes the global montage settings and puts them
 * back.
 */
#include "model/cd/RedBookCheck.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/tests/CdMontageFixture.h"
#include "model/montage/MontageGlobalSettings.h"

#include <gtest/gtest.h>

namespace {

// Sample frames in one second at the CD rate; the DVD cases spell out 48000 instead.
constexpr frame_t kSecond = 44100;
const QString kHeading = QStringLiteral("The CD cannot be created because of the following error:\n");

// The defaults apply the full set of checks, so a test names a flag only to switch a check off.
// The request is filled by position: checkRate first, then strict.
TRedBookOutcome Check(const TMontage& montage, bool checkRate = true, bool strict = true)
{
  return EvaluateRedBook(montage, TRedBookRequest{checkRate, strict});
}

// The track is a 0-based index, or -1 when the finding concerns the whole disc. The ASSERT keeps
// the empty optional from being dereferenced, but it leaves only this helper. The message is
// searched for the part of the heading that CD and DVD share.
void ExpectFinding(const TRedBookOutcome& outcome, ERedBookError type, int track)
{
  EXPECT_FALSE(outcome.passed);
  ASSERT_TRUE(outcome.error.has_value()) << outcome.message.toStdString();
  EXPECT_EQ(outcome.error->type, type);
  EXPECT_EQ(outcome.error->trackIndex, track);
  EXPECT_NE(outcome.message.indexOf(QStringLiteral(" cannot be created because of the following error:\n")),
            -1)
      << outcome.message.toStdString();
}

// Clips of five seconds with two-second pauses.
void FillCd(CdMontage& m, int tracks)
{
  m.PlaceRow(tracks, 5 * kSecond, 2 * kSecond);
}

TEST(RedBookCheck, AValidCdPassesWithItsLength)
{
  CdMontage m;
  FillCd(m, 3);
  const TRedBookOutcome outcome = Check(m.montage);
  ASSERT_TRUE(outcome.passed) << outcome.message.toStdString();
  // Three tracks of 5 s with two pauses of 2 s: 19 s.
  EXPECT_TRUE(outcome.summary.startsWith(QStringLiteral("The CD track list is valid.\nCD length is ")))
      << outcome.summary.toStdString();
  EXPECT_TRUE(outcome.summary.contains(QStringLiteral("19 s"))) << outcome.summary.toStdString();
  EXPECT_TRUE(outcome.duplicateIsrcs.isEmpty());
}

TEST(RedBookCheck, TheChecksBeforeTheRules)
{
  // This montage is mono and also has no clips; the stereo message shows that the channel check
  // comes before the search for tracks.
  CdMontage mono(44100, 1);
  const TRedBookOutcome m1 = Check(mono.montage);
  EXPECT_FALSE(m1.passed);
  EXPECT_EQ(m1.message, QStringLiteral("The Audio Montage should be set in stereo mode!"))
      << "even without clips";

  CdMontage empty;
  EXPECT_EQ(Check(empty.montage).message, QStringLiteral("The Audio Montage does not contain any CD track."));
  // The third constructor argument, 1, makes this a DVD montage, so the message speaks of DVD
  // tracks.
  CdMontage emptyDvd(48000, 2, 1);
  EXPECT_EQ(Check(emptyDvd.montage).message,
            QStringLiteral("The Audio Montage does not contain any DVD track."));

  CdMontage at48(48000);
  at48.PlaceRow(2, 5 * 48000, 2 * 48000);
  EXPECT_TRUE(Check(at48.montage, false).passed) << "no rate rule without checkRate";
  EXPECT_EQ(
      Check(at48.montage).message,
      QStringLiteral("The Audio Montage does not have a sample rate of 44100 Hz. This value is required to "
                     "burn a CD."));
  CdMontage rateless(0);
  rateless.Place(0, 1000);
  EXPECT_NE(Check(rateless.montage, false).message.indexOf(QStringLiteral("sample rate")), -1)
      << "a montage without a rate is refused, not divided by";
  // checkRate is off here as well, yet the rate is refused: the list of DVD rates applies
  // regardless of that flag.
  CdMontage dvd(22050, 2, 1);
  dvd.PlaceRow(1, 5 * 22050, 0);
  EXPECT_EQ(Check(dvd.montage, false).message,
            QStringLiteral("The Audio Montage does not have a sample rate of 44100 / 48000 / 88200 / 96000 / "
                           "176400 / 192000 Hz. This value is required to burn a DVD."));
}

TEST(RedBookCheck, EveryRuleOfTheTableFails)
{
  {
    SCOPED_TRACE("more than 99 tracks");
    CdMontage m;
    // At 5 s each the 100 tracks last only 500 s, so the count is the only rule broken. The
    // missing pauses are no error, because all tracks have the same flags.
    m.PlaceRow(100, 5 * kSecond, 0);
    ExpectFinding(Check(m.montage), ERedBookError::kTooManyTracks, -1);
    EXPECT_TRUE(Check(m.montage, true, false).passed) << "not without strict";
  }
  {
    SCOPED_TRACE("UPC/EAN");
    // The first code is one digit short; the second has the right length of 13 but ends in a
    // letter.
    for (const char* bad : {"400638133393", "400638133393A"}) {
      CdMontage m;
      FillCd(m, 1);
      m.montage.CdData().wizardSettings.ean = bad;
      ExpectFinding(Check(m.montage), ERedBookError::kBadUpcEan, -1);
    }
    CdMontage good;
    FillCd(good, 1);
    good.montage.CdData().wizardSettings.ean = "4006381333931";
    EXPECT_TRUE(Check(good.montage).passed);
  }
  {
    SCOPED_TRACE("a track too short");
    CdMontage m;
    m.Place(0, 5 * kSecond - 1);
    m.Place(7 * kSecond, 7 * kSecond + 39 * kSecond / 10 - 1); // 3.9 s
    ExpectFinding(Check(m.montage), ERedBookError::kTrackTooShort, 1);
    EXPECT_NE(Check(m.montage).message.indexOf("Track 2 is too short"), -1);
    EXPECT_TRUE(Check(m.montage, true, false).passed) << "not without strict";
    // Exactly four seconds is long enough; the end given to Place is inclusive, hence the - 1.
    CdMontage four;
    four.Place(0, 4 * kSecond - 1);
    EXPECT_TRUE(Check(four.montage).passed);
  }
  {
    SCOPED_TRACE("the CD too long");
    CdMontage m;
    // With its inclusive end this track lasts 75 minutes and one sample.
    m.Place(0, 75 * 60 * kSecond);
    ExpectFinding(Check(m.montage), ERedBookError::kTooLong, -1);
    EXPECT_TRUE(Check(m.montage, true, false).passed);
  }
  {
    SCOPED_TRACE("a short pause between tracks of different flags");
    // The second pause is one CD frame of 588 samples, 1/75 s, under two seconds. The tracks
    // differ in emphasis, which is what makes the pause length count.
    for (const frame_t pause : {2 * kSecond, 2 * kSecond - 588}) {
      CdMontage m;
      m.Place(0, 5 * kSecond - 1);
      TClip* later = m.Place(5 * kSecond + pause, 10 * kSecond + pause - 1);
      later->CdTrackInfo().emphasis = true;
      const TRedBookOutcome outcome = Check(m.montage);
      if (pause == 2 * kSecond)
        EXPECT_TRUE(outcome.passed) << "exactly two seconds";
      else
        ExpectFinding(outcome, ERedBookError::kPauseTooShort, 1);
    }
    // Differing copy protection triggers the rule just as emphasis does. It also holds without
    // strict, unlike the limits on track count, track length and disc length above.
    CdMontage copy;
    copy.Place(0, 5 * kSecond - 1);
    copy.Place(5 * kSecond, 10 * kSecond - 1)->CdTrackInfo().copyProtected = false;
    ExpectFinding(Check(copy.montage, true, false), ERedBookError::kPauseTooShort, 1);
  }
  {
    SCOPED_TRACE("ISRC");
    struct TCase
    {
      const char* code;
      bool valid;
    };
    // A valid code has two capital letters, three capitals or digits, then seven digits, 12
    // characters in all. The bad ones have a lower-case country, a letter among the digits and
    // only 11 characters.
    for (const TCase c :
         {TCase{"DEA120000001", true}, TCase{"DE1230000001", true}, TCase{"deA120000001", false},
          TCase{"DEA1200A0001", false}, TCase{"DEA12000000", false}}) {
      CdMontage m;
      FillCd(m, 2);
      // Set on the last of two tracks, so a finding has to carry index 1.
      m.montage.Clips().Last()->CdTrackInfo().isrc = QString::fromLatin1(c.code);
      const TRedBookOutcome outcome = Check(m.montage);
      if (c.valid)
        EXPECT_TRUE(outcome.passed) << c.code;
      else
        ExpectFinding(outcome, ERedBookError::kBadIsrc, 1);
    }
  }
}

// Repeated codes do not fail the check; they are reported in the outcome and added to its summary.
TEST(RedBookCheck, DuplicateIsrcsAreWarnedAboutInOrder)
{
  CdMontage m;
  FillCd(m, 4);
  const char* codes[] = {"DEA120000002", "DEA120000001", "DEA120000002", "DEA120000001"};
  int i = 0;
  for (TClip* clip : m.montage.Clips())
    clip->CdTrackInfo().isrc = QString::fromLatin1(codes[i++]);
  const TRedBookOutcome outcome = Check(m.montage);
  ASSERT_TRUE(outcome.passed);
  // Each code is listed once and sorted by its text, not by track: the one ending in 2 occurs
  // first on the disc but comes second here.
  EXPECT_EQ(outcome.duplicateIsrcs, QStringList({"DEA120000001", "DEA120000002"}));
  EXPECT_TRUE(outcome.summary.endsWith(
      QStringLiteral("\n\n$WARNING$ The following ISRC codes were found more than once!\n\nDEA120000001, "
                     "DEA120000002")));
}

TEST(RedBookCheck, CdTextMustTitleAllOrNothing)
{
  CdMontage m;
  FillCd(m, 2);
  m.montage.CdData().cdTextEnabled = true;
  EXPECT_TRUE(Check(m.montage).passed) << "no titles and no texts";
  m.montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
  // The second track is still without a title, so the disc is only partly titled.
  m.montage.Clips().First()->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("One");
  const TRedBookOutcome missing = Check(m.montage);
  EXPECT_FALSE(missing.passed);
  EXPECT_EQ(missing.message, CdTextConsistencyMessage());
  m.montage.Clips().Last()->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Two");
  EXPECT_TRUE(Check(m.montage).passed);
  m.montage.Clips().Last()->CdTrackInfo().cdText.texts[kCdTextTitle].clear();
  m.montage.Clips().Last()->CdTrackInfo().cdText.texts[kCdTextPerformer] = QStringLiteral("Someone");
  EXPECT_FALSE(Check(m.montage).passed) << "a text without its title";
  // The same inconsistent texts are still in place; only the switch changes the result.
  m.montage.CdData().cdTextEnabled = false;
  EXPECT_TRUE(Check(m.montage).passed) << "not written: not checked";
}

// A DVD may have 255 indexes, where each track and each pause counts as one: 200 tracks and 55
// pauses just fit, 56 pauses make 256.
TEST(RedBookCheck, ADvdCountsTracksAndPausesAndItsShortTracks)
{
  for (const int paused : {55, 56}) {
    CdMontage m(48000, 2, 1);
    frame_t at = 0;
    for (int i = 0; i < 200; ++i) {
      // Puts one second of silence before each of the tracks 2 to paused + 1; the first track
      // never gets a pause, and the remaining ones follow without a gap.
      at += i > 0 && i <= paused ? 48000 : 0;
      m.Place(at, at + 48000 - 1);
      at += 48000;
    }
    const TRedBookOutcome outcome = Check(m.montage, true, false);
    if (paused == 55) {
      EXPECT_TRUE(outcome.passed) << "255 indexes";
    } else {
      EXPECT_FALSE(outcome.passed);
      EXPECT_EQ(outcome.report, ERedBookReport::kStop);
      EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("There are too many indexes")));
    }
  }
  CdMontage shortDvd(48000, 2, 1);
  shortDvd.Place(0, 47999);
  // Lasts 47001 samples, just under the 48000 of one second, while the first track has exactly one
  // second and passes.
  shortDvd.Place(48000 * 3, 48000 * 3 + 47000);
  const TRedBookOutcome outcome = Check(shortDvd.montage);
  ExpectFinding(outcome, ERedBookError::kTrackTooShort, 1);
  EXPECT_NE(outcome.message.indexOf("The DVD cannot be created"), -1) << outcome.message.toStdString();
  EXPECT_NE(outcome.message.indexOf("at least 1 seconds"), -1);
}

TEST(CdTexts, MessagesAreAdaptedToTheMedium)
{
  TRedBookError error;
  error.type = ERedBookError::kTrackTooShort;
  // Texts count tracks from 1, so index 2 reads as Track 3.
  error.trackIndex = 2;
  EXPECT_EQ(RedBookErrorText(error, false),
            kHeading +
                QStringLiteral("Track 3 is too short.\nRule: A track must be at least 4 seconds long."));
  EXPECT_EQ(RedBookErrorText(error, true),
            QStringLiteral("The DVD cannot be created because of the following error:\nTrack 3 is too "
                           "short.\nRule: A track must be at least 1 seconds long."));
  // An error type without a text gives an empty string, not a bare heading.
  error.type = ERedBookError(15);
  EXPECT_TRUE(RedBookErrorText(error, false).isEmpty());
  EXPECT_EQ(AdaptCdText(QStringLiteral("Two CDs"), true), QStringLiteral("Two DVDs"));
  // For a CD the marker $CD$ becomes plain CD, and the choice CD/DVD shrinks to the medium in use.
  EXPECT_EQ(AdaptCdText(QStringLiteral("A $CD$ or CD/DVD"), false), QStringLiteral("A CD or CD"));
}

TEST(CdBurningSettings, DefaultsAndTheLongestCd)
{
  struct TCase
  {
    int stored; // -1: not stored
    int expected;
  };
  // A missing value falls back to 74 minutes and 120 is limited to 99, but 0 is kept as stored and
  // not replaced by the default.
  for (const TCase c : {TCase{-1, 74}, TCase{120, 99}, TCase{0, 0}, TCase{80, 80}}) {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
    if (c.stored >= 0)
      out.SetValue(c.stored, "MacAudioCdSize");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TCdBurningSettings settings;
    settings.Read(in);
    EXPECT_EQ(settings.maxAudioCdMinutes, c.expected) << c.stored;
    EXPECT_TRUE(settings.burnProof);
    EXPECT_TRUE(settings.ejectAfterWrite);
    EXPECT_TRUE(settings.ejectBeforeVerify);
  }
  TCdBurningSettings changed;
  changed.verifyAfterWrite = true;
  // The leading zero byte shows that the id is stored as binary data: handled as a zero-terminated
  // string it would come back empty.
  changed.recorderId = QByteArray::fromHex("00ff10");
  changed.maxAudioCdMinutes = 80;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  changed.Write(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TCdBurningSettings read;
  read.Read(in);
  EXPECT_TRUE(read.verifyAfterWrite);
  EXPECT_EQ(read.recorderId, changed.recorderId);
  EXPECT_EQ(read.maxAudioCdMinutes, 80);
}

TEST(RedBookCheck, TheCdLengthCountsFromTheFirstTrackWhenTheMontageSaysSo)
{
  CdMontage m;
  m.Place(10 * kSecond, 15 * kSecond - 1);
  // The setting is global and shared with every other test in the process, so it is saved here and
  // restored at the end. The checks between are EXPECTs, which do not return early and skip the
  // restore.
  const bool saved = MontageSettings().displayFromCdTrack1;
  MontageSettings().displayFromCdTrack1 = false;
  EXPECT_TRUE(Check(m.montage).summary.contains(QStringLiteral("15 s")));
  MontageSettings().displayFromCdTrack1 = true;
  // The single track runs from 10 s to 15 s: counted from the montage start the length is 15 s,
  // from the first track only 5 s.
  EXPECT_TRUE(Check(m.montage).summary.contains(QStringLiteral("05 s")));
  MontageSettings().displayFromCdTrack1 = saved;
}

} // namespace
