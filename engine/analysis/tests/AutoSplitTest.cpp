/*
 * Tests the automatic splitting at silences in layers: the stored preset, the detection of
 * regions, the naming of pieces and the splitting of a clip in a montage. Detection and splitting
 * share one generated signal, three tone bursts at known frames over faint noise, so that results
 * can be held against the truth. Starts and ends are checked with tolerances, because detection is
 * only expected to be right to about a block. The montage tests also undo the split, to show that
 * a single step brings everything back.
 */
#include "engine/analysis/AutoSplit.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "engine/analysis/tests/AnalysisTestSupport.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/LevelMath.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMedia.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace AnalysisTest;

namespace {

constexpr int kRate = 44100;
// The tolerance for region borders, about 46 ms at 44100 frames per second.
constexpr int kBlock = 2048;

// Three bursts of a sine with known silences (of a low noise, so that the
// automatic level detection finds a floor) around them.
struct TBursts
{
  std::vector<std::pair<frame_t, frame_t>> truth; // first, last
  frame_t frames = 0;
  // Depends on nothing but its arguments, so the file comes out the same in whatever order
  // channels and frames are generated.
  float Value(int channel, frame_t frame) const
  {
    for (auto [first, last] : truth)
      if (frame >= first && frame <= last)
        return Sine(0.5, 440 + 110 * channel, frame - first);
    // -70 dB of noise that every call gives the same.
    std::minstd_rand noise(unsigned(frame * 7 + channel));
    // The remainder runs from 0 to 2000, which maps to -1 to 1: 500 gives -0.5. The gain then
    // scales it to about 0.000316 at most.
    return float(DbToGain(-70)) * (float(noise() % 2001) / 1000.0f - 1.0f);
  }
};

TBursts ThreeBursts()
{
  TBursts bursts;
  // In frames: 22050 to 88200, 132300 to 198450 and 242550 to 308700. Each burst lasts 1.5 s, with
  // 0.5 s of noise before the first and 1 s after each.
  bursts.truth = {
      {kRate / 2, 2 * kRate}, {3 * kRate, 4 * kRate + kRate / 2}, {5 * kRate + kRate / 2, 7 * kRate}};
  bursts.frames = 8 * kRate;
  return bursts;
}

std::unique_ptr<TWave> BurstFile(const TBursts& bursts, int channels)
{
  return Fixture(channels, kFormatFloat32LE, bursts.frames,
                 [&bursts](int c, frame_t f) { return bursts.Value(c, f); });
}

// A region's end trails the sound by the slow envelope's decay to the threshold.
frame_t Decay(double threshold)
{
  // 0.5 * 2 / pi is the mean of a rectified sine of amplitude 0.5, and 0.02 s is the time
  // constant. For a threshold of 0.001 this is 882 * ln(636.6), or 5694 frames.
  return frame_t(0.02 * kRate * std::log(2 * 0.5 * 2 / M_PI / threshold));
}

void ExpectRegions(const std::vector<TFrameRange>& got, const TBursts& bursts, double threshold)
{
  ASSERT_EQ(got.size(), bursts.truth.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(double(got[i].first), double(bursts.truth[i].first), kBlock) << i;
    // The end has uneven limits: at most a block early, but late by up to a block plus the decay.
    // At a threshold of 0.001 that is 2048 + 5694 = 7742 frames.
    EXPECT_GE(got[i].last, bursts.truth[i].second - kBlock) << i;
    EXPECT_LE(got[i].last, bursts.truth[i].second + kBlock + Decay(threshold)) << i;
  }
}

} // namespace

TEST(AutoSplitPreset, StoredFormKindsAndOlderNames)
{
  TAutoSplitConfig preset;
  EXPECT_EQ(preset.Kind(), QStringLiteral("AutoSplitClip"));
  preset.minSilenceMs = 700;
  preset.silenceLevel = 0.01f;
  preset.names = QStringList{QStringLiteral("a"), QStringLiteral("b")};
  preset.location.montageId = QStringLiteral("{gone}");
  preset.location.position = 1234;
  preset.ext = QStringLiteral("csv");
  TAutoSplitConfig read;
  ASSERT_TRUE(read.FromBytes(preset.ToBytes()));
  // The location names a montage of this run only: not compared, and cleared.
  EXPECT_FALSE(read.IsDifferent(preset));
  EXPECT_TRUE(read.location.montageId.isEmpty());
  EXPECT_EQ(read.location.position, 1234);
  EXPECT_EQ(read.names, preset.names);
  // One changed field must be enough to make the presets differ, which shows that the equality
  // above was not empty.
  read.ext = QStringLiteral("txt");
  EXPECT_TRUE(read.IsDifferent(preset));

  // Missing tags keep what the preset held; older data names the list "qls".
  TTaggedOutputStream older(TTaggedStream::kBinaryMode, preset.Kind());
  older.SetValue(QStringList{QStringLiteral("old")}, "qls");
  // Only two tags are written. Below, gapMs shows that a value set beforehand survives their
  // absence, and minSilenceMs that an untouched default does.
  older.SetValue(false, "aut");
  TAutoSplitConfig kept;
  kept.gapMs = 250;
  ASSERT_TRUE(kept.FromBytes(older.GetAsByteArray()));
  EXPECT_EQ(kept.names, QStringList{QStringLiteral("old")});
  EXPECT_FALSE(kept.autoLevel);
  EXPECT_EQ(kept.gapMs, 250);
  EXPECT_EQ(kept.minSilenceMs, 500);

  // The argument selects the kind that is not for clips. Resetting goes to the defaults of the
  // object's own kind, hence destination 0 here and 2 for the clip preset.
  TAutoSplitConfig file(false);
  file.destination = 7;
  EXPECT_TRUE(file.ResetToDefaults());
  EXPECT_EQ(file.destination, 0);
  EXPECT_FALSE(file.IsClipKind());
  preset.ResetToDefaults();
  EXPECT_EQ(preset.destination, 2);
}

// Regions of tone bursts with a fixed threshold and with the automatic
// level detection, for one, two and six channels.
TEST(AutoSplitAnalysis, BurstsAreFoundWithinOneBlockOfTheTruth)
{
  const TBursts bursts = ThreeBursts();
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    const std::unique_ptr<TWave> document = BurstFile(bursts, channels);
    ASSERT_TRUE(document);
    const TFrameRange all(0, bursts.frames - 1);
    // Made anew for every channel count, so the automatic level switched on below does not carry
    // over.
    TAutoSplitConfig preset;
    preset.autoLevel = false;
    std::vector<TFrameRange> regions;
    ASSERT_TRUE(DetectSplitRegions(*document, all, preset, regions));
    ExpectRegions(regions, bursts, preset.silenceLevel);
    preset.autoLevel = true;
    ASSERT_TRUE(DetectSplitRegions(*document, all, preset, regions));
    // The threshold chosen automatically is not returned, so the allowance for the decay is worked
    // out for -60 dB, which lies above the -70 dB noise.
    ExpectRegions(regions, bursts, DbToGain(-60));
  }
}

TEST(AutoSplitAnalysis, EdgeCases)
{
  TAutoSplitConfig preset;
  std::vector<TFrameRange> regions;
  // Loud throughout: nothing quiet enough to split at.
  const std::unique_ptr<TWave> loud =
      Fixture(2, kFormatFloat32LE, 4 * kRate, [](int, frame_t f) { return Sine(0.5, 440, f); });
  // The refusal is a failed status, but one marked silent, unlike a range with no sound, which
  // succeeds with an empty list.
  const TStatus refused = DetectSplitRegions(*loud, TFrameRange(0, 4 * kRate - 1), preset, regions);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(refused.Error().IsSilent());
  // Digital silence: gain 0, threshold 0, no region.
  const std::unique_ptr<TWave> silent =
      Fixture(1, kFormatFloat32LE, 2 * kRate, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(DetectSplitRegions(*silent, TFrameRange(0, 2 * kRate - 1), preset, regions));
  EXPECT_TRUE(regions.empty());
  // A burst that runs to the end of the range is closed there.
  const TBursts bursts = ThreeBursts();
  const std::unique_ptr<TWave> document = BurstFile(bursts, 2);
  preset.autoLevel = false;
  preset.minRegionMs = 500; // the last burst is a second long here
  // Frame 286650, inside the last burst, which would run on to 308700.
  const frame_t end = 6 * kRate + kRate / 2;
  ASSERT_TRUE(DetectSplitRegions(*document, TFrameRange(0, end), preset, regions));
  ASSERT_EQ(regions.size(), 3u);
  // Exact, unlike the other borders: the region is cut off by the range, not by a falling level,
  // so neither block nor decay plays a part.
  EXPECT_EQ(regions.back().last, end);
}

TEST(AutoSplitNames, NumberedCleanAndUnique)
{
  QStringList names;
  MakeSplitPieceNames(QStringLiteral("Take"), 1, names);
  MakeSplitPieceNames(QStringLiteral("a/b"), 3, names);
  MakeSplitPieceNames(QStringLiteral("TAKE"), 1, names);
  // The list is shared by the three calls, and new names must differ from those already in it. A
  // single piece gets no number unless its name is taken; case does not count, so TAKE clashes
  // with Take. The slash is replaced by a hyphen.
  EXPECT_EQ(names, (QStringList{"Take", "a-b 1", "a-b 2", "a-b 3", "TAKE 1"}));
  QStringList many;
  MakeSplitPieceNames(QStringLiteral("x"), 12, many);
  // Numbers are padded to the width of the highest one, two digits for 12 pieces, so that the
  // names sort in order.
  EXPECT_EQ(many.front(), QStringLiteral("x 01"));
  EXPECT_EQ(many.back(), QStringLiteral("x 12"));
}

namespace {

struct AutoSplitClip : ::testing::Test
{
  AutoSplitClip()
      : bursts(ThreeBursts()), document(BurstFile(bursts, 2)),
        montage(nullptr, TSamplePattern(0x8105, 2, true, kRate), 0, QStringLiteral("Split"))
  {
    TChannelSet channels;
    channels.SetChannelCount(2);
    clip = montage.CreateClip(kStart, TMediaReference(&document->Media(), nullptr), QStringLiteral("Song"),
                              channels, TFrameRange(0, bursts.frames - 1), 0, false, false);
    // A fixed threshold and no fades keep the pieces dependent on the signal alone.
    preset.autoLevel = false;
    preset.clipFades = false;
  }
  std::vector<TClip*> TrackClips(int track) const
  {
    std::vector<TClip*> clips;
    for (TClip* c : montage.Clips())
      if (c->GetTrackIndex() == track)
        clips.push_back(c);
    // Sorted by start, so that the tests can index pieces in time order without relying on the
    // montage's own order.
    std::sort(clips.begin(), clips.end(),
              [](const TClip* a, const TClip* b) { return a->GetClipStart() < b->GetClipStart(); });
    return clips;
  }

  // Not zero, so that a mix-up of montage positions and source positions shows.
  static constexpr frame_t kStart = 10000;
  // The order of these members matters: the constructor generates the document from the bursts,
  // and the montage, whose clips refer to the document's media, is destroyed before the document.
  TBursts bursts;
  std::unique_ptr<TWave> document;
  TMontage montage;
  TClip* clip = nullptr;
  TAutoSplitConfig preset;
};

} // namespace

TEST_F(AutoSplitClip, PiecesLieWhereTheirAudioLayAndUndoInOneStep)
{
  ASSERT_TRUE(clip);
  const auto split = SplitClipAtSilences(montage, *clip, preset);
  ASSERT_TRUE(split);
  EXPECT_EQ(split.Value(), EAutoSplitOutcome::kSplit);
  // However many clips the split creates or removes, the user gets one operation to undo.
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetTemplate().GetUserText(),
            QStringLiteral("Auto split (clip)"));
  const std::vector<TClip*> pieces = TrackClips(0);
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i]->GetName(), QStringLiteral("Song %1").arg(i + 1));
    // Each piece plays its audio at the time it played in the clip.
    EXPECT_EQ(pieces[i]->GetClipStart() - kStart, pieces[i]->GetSourceRange().first);
    // Together with the exact check above, this ties the montage position to the signal: a region
    // found at frame 22050 would give a piece starting at 32050.
    EXPECT_NEAR(double(pieces[i]->GetSourceRange().first), double(bursts.truth[i].first), kBlock);
    EXPECT_TRUE(pieces[i]->Slots().IsEmpty());
  }
  // The leading silence is gone: the first piece starts later than the clip did.
  EXPECT_GT(pieces[0]->GetClipStart(), kStart + kRate / 2 - kBlock);
  ASSERT_TRUE(montage.UndoOperation());
  ASSERT_EQ(TrackClips(0).size(), 1u);
  // Undo must bring back the same object, not an equal copy, so pointers to the clip held from
  // before the split still fit.
  EXPECT_EQ(TrackClips(0)[0], clip);
  EXPECT_EQ(clip->GetClipStart(), kStart);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(TrackClips(0).size(), 3u);
}

TEST_F(AutoSplitClip, AFixedGapMovesTheFollowingClipsAndNothingElse)
{
  TChannelSet channels;
  channels.SetChannelCount(2);
  // Frame 583300, five seconds behind the clip on the same track, so any shift comes from the
  // split.
  const frame_t laterStart = kStart + bursts.frames + 5 * kRate;
  TClip* later =
      montage.CreateClip(laterStart, TMediaReference(&document->Media(), nullptr), QStringLiteral("Later"),
                         channels, TFrameRange(0, kRate - 1), 0, false, false);
  ASSERT_TRUE(later);
  preset.fixedGap = true;
  ASSERT_TRUE(SplitClipAtSilences(montage, *clip, preset));
  const frame_t gap = MontageQueries::GetDfmSamples(montage);
  const std::vector<TClip*> pieces = TrackClips(0);
  // Three pieces and the later clip, which sorts last; the loop below therefore stops at 3.
  ASSERT_EQ(pieces.size(), 4u);
  frame_t total = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // A clip's end is its last frame, hence the extra 1: with an end at 999 and the next start
      // at 1100, the gap is 100 frames.
      EXPECT_NEAR(double(pieces[size_t(i)]->GetClipStart() - pieces[size_t(i) - 1]->GetClipEnd() - 1),
                  double(gap), 1);
    }
    // The gap is added for the last piece too, since the later clip follows after one. Being a
    // frame off at each of the three gaps explains the tolerance of 3 below.
    total += pieces[size_t(i)]->GetLength() + gap;
  }
  // The next clip starts at the split clip's old start plus the pieces and a gap each.
  EXPECT_NEAR(double(later->GetClipStart()), double(kStart + total), 3);
  // One undo covers both the split and the move of the later clip.
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(later->GetClipStart(), laterStart);
  EXPECT_EQ(clip->GetClipStart(), kStart);
}

TEST_F(AutoSplitClip, WithoutSilenceNothingChanges)
{
  preset.minSilenceMs = 2000; // longer than every gap
  const auto split = SplitClipAtSilences(montage, *clip, preset);
  ASSERT_TRUE(split);
  // Finding nothing to split is a success with an outcome of its own, and it must leave no empty
  // step in the undo list.
  EXPECT_EQ(split.Value(), EAutoSplitOutcome::kNoSilence);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  EXPECT_EQ(TrackClips(0).size(), 1u);
}
