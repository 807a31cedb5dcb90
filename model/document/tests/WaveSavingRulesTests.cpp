/*
 * Checks the rules that settle how a document is saved: its titles, the question on closing, the
 * file name and extension, the caption and the kind of save. Plain values go into free functions
 * and the answers are compared, so no document or file is needed. The range plan tests cover the
 * arithmetic that puts a processed result of another length back into its ranges and moves the
 * markers to match. Ranges include their last frame throughout, and the tests share no state.
 */
#include "framework/appkit/TFileWritingOptions.h"
#include "model/document/RenderedRangePlan.h"
#include "model/document/WaveSavingRules.h"

#include "model/audio/TMarkerSequence.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveSavingRulesTest, TitlesOfDualMonoDocuments)
{
  EXPECT_EQ(PairTitle("Take-L", "Take-R"), "Take-L | Take-R");
  // The shared beginning is compared letter by letter, not word by word, so the hyphen stays in
  // "Take-". A title that is itself the beginning of the other is returned whole.
  EXPECT_EQ(CommonTitleBeginning({"Take-L", "Take-R"}), "Take-");
  EXPECT_EQ(CommonTitleBeginning({"Take", "Take-R"}), "Take");
  EXPECT_EQ(CommonTitleBeginning({"Left", "Right"}), "");
  EXPECT_EQ(CommonTitleBeginning({}), "");
}

TEST(WaveSavingRulesTest, CloseQuestionTellsWhetherOnlyMarkersChanged)
{
  EXPECT_TRUE(
      SaveQueryMessage(true, "take.wav").contains("The markers in this Audio File have been modified"));
  EXPECT_TRUE(
      SaveQueryMessage(false, "take.wav").endsWith("Do you want to save this Audio File before closing it?"));
  EXPECT_TRUE(SaveQueryMessage(false, "take.wav").startsWith(QString::fromUtf8("\u201ctake.wav\u201d\n")));
}

TEST(WaveSavingRulesTest, MarkersAloneAreSavedOnlyWhenNothingElseNeedsTheFile)
{
  TMarkersOnlySaveFacts facts;
  // These three flags alone must be enough for a yes, which also requires the blocking flags below
  // to start out false.
  facts.audioUnchanged = facts.markersModified = facts.hasFileName = true;
  EXPECT_TRUE(CanSaveMarkersAlone(facts));
  // Pointers to members let one loop set a different field on a fresh copy, so exactly one
  // condition differs from the accepted set and a failure points to that condition.
  bool TMarkersOnlySaveFacts::*blockers[] = {
      &TMarkersOnlySaveFacts::forceWholeSave, &TMarkersOnlySaveFacts::hasLoopFlag,
      &TMarkersOnlySaveFacts::hasLoopMarkers, &TMarkersOnlySaveFacts::markersGoIntoRiff};
  for (auto blocker : blockers) {
    TMarkersOnlySaveFacts blocked = facts;
    blocked.*blocker = true;
    EXPECT_FALSE(CanSaveMarkersAlone(blocked));
  }
  bool TMarkersOnlySaveFacts::*needed[] = {&TMarkersOnlySaveFacts::audioUnchanged,
                                           &TMarkersOnlySaveFacts::markersModified,
                                           &TMarkersOnlySaveFacts::hasFileName};
  for (auto need : needed) {
    TMarkersOnlySaveFacts missing = facts;
    missing.*need = false;
    EXPECT_FALSE(CanSaveMarkersAlone(missing));
  }
}

TEST(WaveSavingRulesTest, ChosenNameTakesTheFormatsExtension)
{
  // The list holds the extensions the format accepts, while the separate extension is the one put
  // in when the name has none of them. So "take.aiff" stays although "aif" is preferred, and
  // without a list it becomes "take.aif". An empty extension leaves the name alone.
  const QString extensions = "aif|aiff;aifc";
  const struct
  {
    const char* name;
    const QString* list;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"/a/take.aiff", &extensions, "aif", "/a/take.aiff"},
      {"/a/take.AIFF", &extensions, "aif", "/a/take.aif"}, // exact comparison
      {"/a/take.wav", &extensions, "aif", "/a/take.aif"},
      {"/a/take.aiff", nullptr, "aif", "/a/take.aif"},
      {"/a/take.wav", nullptr, "", "/a/take.wav"},
  };
  for (const auto& c : cases) {
    TFileName name(c.name);
    ConformSaveExtension(name, c.extension, c.list);
    EXPECT_EQ(name.qString(), c.expected) << c.name;
  }
}

TEST(WaveSavingRulesTest, SaveDialogCaptionAndTitle)
{
  // The selection flag outranks the channel: channel 2 is passed here too, yet the caption speaks
  // of the selection.
  EXPECT_EQ(SaveAsCaption(true, 2, "Take"), "Save selection as...");
  EXPECT_EQ(SaveAsCaption(false, 2, "Take"), "Save RIGHT channel as...");
  EXPECT_EQ(SaveAsCaption(false, 1, "Take"), "Save LEFT channel as...");
  EXPECT_EQ(SaveAsCaption(false, 0, "Take"), "Save Take as");

  const TFileNameFilterSet filters("{wav}Wave (*.wav)|*.wav|{mp3}MP3 (*.mp3)|*.mp3");
  // The same file type 7 gives different titles by its options: "U128" finds the mp3 filter and
  // its extension, while "P" finds no filter in this set and the name is kept.
  const TFileWritingOptions mp3{"U128"}, mp2{"P"};
  EXPECT_EQ(FileTitleForSaving(TFileName("/a/take.wav"), 2, nullptr, filters), "take.wav");
  EXPECT_EQ(FileTitleForSaving(TFileName("/a/take.flac"), 2, nullptr, filters), "take.wav");
  EXPECT_EQ(FileTitleForSaving(TFileName("/a/take.wav"), 7, &mp3, filters), "take.mp3");
  EXPECT_EQ(FileTitleForSaving(TFileName("/a/take.wav"), 7, &mp2, filters), "take.wav")
      << "mp2 is not offered";
  EXPECT_EQ(FileTitleForSaving(TFileName(), 2, nullptr, filters), "");
}

TEST(RenderedRangePlanTest, EachRangeGetsItsShareOfALongerResult)
{
  // The two ranges hold 200 frames and the result has 300, so a range of 100 takes 100 * 300 / 200
  // = 150 frames of it. The target still spans the 100 old frames to be replaced.
  const QVector<TRangeReplacement> plan = PlanRangeReplacements({{0, 99}, {200, 299}}, 200, 300);
  ASSERT_EQ(plan.size(), 2);
  EXPECT_EQ(plan[0].sourceFirst, 0);
  EXPECT_EQ(plan[0].sourceLast, 149);
  EXPECT_EQ(plan[0].targetFirst, 0);
  EXPECT_EQ(plan[0].targetLast, 99);
  // The first range grew by 50: the second one moved.
  EXPECT_EQ(plan[1].sourceFirst, 150);
  EXPECT_EQ(plan[1].sourceLast, 299);
  EXPECT_EQ(plan[1].targetFirst, 250);
  EXPECT_EQ(plan[1].targetLast, 349);

  // With equal lengths nothing moves in the target. The source is packed without gaps: the first
  // range takes frames 0 to 9, so the second starts at 10.
  const QVector<TRangeReplacement> same = PlanRangeReplacements({{10, 19}, {30, 39}}, 20, 20);
  EXPECT_EQ(same[1].sourceFirst, 10);
  EXPECT_EQ(same[1].targetFirst, 30);
  const QVector<TRangeReplacement> unknown = PlanRangeReplacements({{10, 19}}, 0, 50);
  EXPECT_EQ(unknown[0].sourceLast, 9) << "no expected length: no scaling";
}

TEST(RenderedRangePlanTest, MarkersFollowALongerResult)
{
  TMarkerSequence markers;
  for (frame_t position : {500, 1500, 2500})
    markers.InsertSorted(std::make_unique<TMarker>("", "", position));
  TMarkerSequence kept = markers;
  EXPECT_FALSE(StretchMarkersForRendering(kept, {}, 1000, 1999, 1000, 1000));
  EXPECT_EQ(kept.At(1)->GetPosition(), 1500);

  // Frames 1000 to 1999 become 1500 frames. The marker at 1500 lies 500 into the range and goes to
  // 1000 + 500 * 1.5 = 1750; the one at 2500 lies behind it and moves by the 500 added frames.
  ASSERT_TRUE(StretchMarkersForRendering(markers, {}, 1000, 1999, 1000, 1500));
  EXPECT_EQ(markers.At(0)->GetPosition(), 500);
  EXPECT_EQ(markers.At(1)->GetPosition(), 1750);
  EXPECT_EQ(markers.At(2)->GetPosition(), 3000);
}

TEST(WaveSavingRulesTest, SaveCaseByFormatAndFiles)
{
  using E = EWaveSaveCase;
  // Neighbouring rows mostly differ in one or two facts, to show which one decides. Unsupported
  // bits win over an otherwise valid save in place, and rows two and three part only by the
  // document's bits. In the unregistered rows with two files, channel 2 is written alone, 0 means
  // the whole document and 5 is refused.
  const struct
  {
    TWaveSaveFacts facts;
    E expected;
  } cases[] = {
      // registered, unsupported bits, in place (preset bits, document bits), files, mode, channel
      {{true, true, true, true, 1, 2, 0}, E::kUnsupportedResolution},
      {{true, false, true, true, 2, 1, 0}, E::kChangedChannelsInPlace},
      {{true, false, true, false, 2, 1, 0}, E::kNothingToWrite},
      {{true, false, true, true, 2, 2, 0}, E::kWholeDocument},
      {{true, false, true, true, 2, 4, 0}, E::kWholeDocument},
      {{true, false, true, false, 1, 2, 0}, E::kWholeDocument},
      {{true, false, false, false, 2, 2, 0}, E::kEncode},
      {{false, false, false, false, 2, 1, 0}, E::kChangedChannelsInPlace},
      {{false, false, false, false, 2, 2, 2}, E::kOneChannel},
      {{false, false, false, false, 2, 2, 0}, E::kWholeDocument},
      {{false, false, false, false, 2, 2, 5}, E::kRefused},
      {{false, false, false, false, 1, 2, 1}, E::kOneChannel},
      {{false, false, false, false, 1, 1, 0}, E::kWholeDocument},
  };
  int row = 0;
  for (const auto& c : cases)
    EXPECT_EQ(ChooseWaveSaveCase(c.facts), c.expected) << "row " << row++;
}

} // namespace
