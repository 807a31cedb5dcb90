/*
 * Checks how the montage preferences go to and from a tagged stream: what a missing key reads as,
 * which keys are written and in what order, and what a mode number out of range becomes. The
 * streams are built in memory, so no settings file is involved. The tests work on the one object
 * that MontageSettings() returns, and the fixture therefore resets it around each of them.
 */
#include "model/montage/MontageGlobalSettings.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Lets the caller write keys into a binary group and returns its bytes, ready for an input stream.
// A callback that writes nothing gives a group that exists but has no keys.
QByteArray StoredGroup(const std::function<void(TTaggedOutputStream&)>& fill)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("MontagePref"));
  fill(out);
  return out.GetAsByteArray();
}

// The preferences as a fresh program holds them before the settings are read.
struct MontagePreferences : ::testing::Test
{
  // The settings are shared by the whole program, so they are reset before a test, against what
  // ran earlier, and again after it, for what runs later.
  MontagePreferences() { MontageSettings() = TMontageGlobalSettings(); }
  ~MontagePreferences() override { MontageSettings() = TMontageGlobalSettings(); }
};

} // namespace

TEST_F(MontagePreferences, AMissingGroupGivesTheDefaultsAndTheClipOptionsKeepTheirValues)
{
  TMontageGlobalSettings& settings = MontageSettings();
  EXPECT_EQ(settings.unmodifiedClosingMode, kWriteKeepingDate) << "before any read, as after one";
  // These are moved away from their defaults first, so that a default found after the read must
  // have been set by the read.
  settings.scrollOnPlay = kSteadyView;
  settings.unmodifiedClosingMode = kWriteOnClosing;
  settings.clearUndoOnSave = true;
  settings.undoGrouping = false;
  settings.infoLine = false;
  settings.autoRippleOnResizedMedia = false;
  settings.selectClipWhenItBecomesActive = false;
  settings.clipRulerRelativeToClipStart = true;
  // The empty callback makes a group in which each key is missing.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, StoredGroup([](TTaggedOutputStream&) {}));
  settings.ReadPreferences(in);
  EXPECT_EQ(settings.scrollOnPlay, kViewFollowsPlayback);
  EXPECT_EQ(settings.unmodifiedClosingMode, kWriteKeepingDate);
  EXPECT_FALSE(settings.clearUndoOnSave);
  EXPECT_TRUE(settings.undoGrouping);
  EXPECT_TRUE(settings.infoLine);
  EXPECT_TRUE(settings.envelopeFlyingTips);
  EXPECT_FALSE(settings.cueSheetNoPath);
  EXPECT_TRUE(settings.autoResizeOnResizedMedia);
  EXPECT_TRUE(settings.autoRippleOnResizedMedia);
  EXPECT_FALSE(settings.selectClipWhenItBecomesActive) << "a missing key keeps the current value";
  EXPECT_TRUE(settings.clipRulerRelativeToClipStart) << "a missing key keeps the current value";
  // Not touched before the read, so this shows that a missing key doesn't switch it off.
  EXPECT_TRUE(settings.autoActivateClipWithSelection);
}

TEST_F(MontagePreferences, EveryKeyIsStoredInItsOrderAndReadBackButTheTipsAndTheInformationLine)
{
  TMontageGlobalSettings& settings = MontageSettings();
  settings.scrollOnPlay = kScrollingView;
  settings.cueSheetNoPath = true;
  // The tips and the information line are switched off too, though neither may appear in the
  // stored bytes.
  settings.envelopeFlyingTips = false;
  settings.infoLine = false;
  settings.autoResizeOnResizedMedia = false;
  settings.autoRippleOnResizedMedia = false;
  settings.unmodifiedClosingMode = kNoWriteOnClosing;
  settings.clearUndoOnSave = true;
  settings.undoGrouping = false;
  settings.selectClipWhenItBecomesActive = false;
  settings.autoActivateClipWithSelection = false;
  settings.clipRulerRelativeToClipStart = true;
  const QByteArray stored = StoredGroup([&](TTaggedOutputStream& out) { settings.WritePreferences(out); });

  // The stored form: the ten keys in their order, with their types.
  TTaggedOutputStream expected(TTaggedStream::kBinaryMode, QStringLiteral("MontagePref"));
  // The comparison below is of bytes, so the order of these calls, the mixed case of the names and
  // the casts to int are all part of the format. An added, renamed or moved key fails it.
  expected.SetValue(true, "cueSheetNoPath");
  expected.SetValue(int(kScrollingView), "ScrollOnPlay");
  expected.SetValue(false, "AutoResizeOnResizedMedia");
  expected.SetValue(false, "AutoRippleOnResizedMedia");
  expected.SetValue(int(kNoWriteOnClosing), "UnmodifiedClosingMode");
  expected.SetValue(true, "clearUndoOnSave");
  expected.SetValue(false, "undoGrouping");
  expected.SetValue(false, "selectClipWhenItBecomesActive");
  expected.SetValue(false, "autoActivateClipWithSelection");
  expected.SetValue(true, "clipRulerRelativeToClipStart");
  EXPECT_EQ(stored, expected.GetAsByteArray());

  // The next start reads them back; the tips and the information line were
  // switched off for one run only.
  settings = TMontageGlobalSettings();
  // This option keeps its current value when its key is missing. Setting it to true makes the
  // false found below proof that the stored key was read.
  settings.selectClipWhenItBecomesActive = true;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, stored);
  settings.ReadPreferences(in);
  EXPECT_EQ(settings.scrollOnPlay, kScrollingView);
  EXPECT_TRUE(settings.cueSheetNoPath);
  // Both were false when the group was written. They are true now because their keys are missing
  // and the defaults apply.
  EXPECT_TRUE(settings.envelopeFlyingTips);
  EXPECT_TRUE(settings.infoLine);
  EXPECT_FALSE(settings.autoResizeOnResizedMedia);
  EXPECT_FALSE(settings.autoRippleOnResizedMedia);
  EXPECT_EQ(settings.unmodifiedClosingMode, kNoWriteOnClosing);
  EXPECT_TRUE(settings.clearUndoOnSave);
  EXPECT_FALSE(settings.undoGrouping);
  EXPECT_FALSE(settings.selectClipWhenItBecomesActive);
  EXPECT_FALSE(settings.autoActivateClipWithSelection);
  EXPECT_TRUE(settings.clipRulerRelativeToClipStart);

  // A stored "InfoLine" false is honoured for the run.
  TTaggedInputStream off(TTaggedStream::kBinaryMode, StoredGroup([](TTaggedOutputStream& out) {
                           // These two keys are never written by WritePreferences, but a group
                           // that has them is obeyed.
                           out.SetValue(false, "InfoLine");
                           out.SetValue(false, "Envelope-FlyingTips");
                         }));
  settings.ReadPreferences(off);
  EXPECT_FALSE(settings.infoLine);
  EXPECT_FALSE(settings.envelopeFlyingTips);
}

TEST_F(MontagePreferences, StoredModesOutOfTheirRangeReadAsTheDefaults)
{
  struct TCase
  {
    // Each row checks two settings at once: the number stored for a mode and the mode it must read
    // as.
    int scrollStored, scrollRead, closingStored, closingRead;
  };
  // The two modes have different limits. A stored 3 is still a scrolling view for scrollOnPlay,
  // but is already past the end for unmodifiedClosingMode, which falls back to kWriteKeepingDate.
  // Negative numbers and the extremes of int fall back as well.
  const TCase cases[] = {
      {0, kSteadyView, 0, kWriteOnClosing},
      {2, kScrollingView, 2, kNoWriteOnClosing}, // an older settings file's scrolling view
      {3, kScrollingView, 3, kWriteKeepingDate},
      {-1, kViewFollowsPlayback, -1, kWriteKeepingDate},
      {INT_MAX, kViewFollowsPlayback, INT_MIN, kWriteKeepingDate},
  };
  for (const TCase& c : cases) {
    // The stored scroll number differs in each row, so it is enough to tell which one failed.
    SCOPED_TRACE(c.scrollStored);
    TTaggedInputStream in(TTaggedStream::kBinaryMode, StoredGroup([&](TTaggedOutputStream& out) {
                            out.SetValue(c.scrollStored, "ScrollOnPlay");
                            out.SetValue(c.closingStored, "UnmodifiedClosingMode");
                          }));
    // The settings aren't reset between rows. The row with -1 follows one that left the scrolling
    // view, so the default found there comes from this read.
    MontageSettings().ReadPreferences(in);
    EXPECT_EQ(MontageSettings().scrollOnPlay, c.scrollRead);
    EXPECT_EQ(MontageSettings().unmodifiedClosingMode, c.closingRead);
  }
}
