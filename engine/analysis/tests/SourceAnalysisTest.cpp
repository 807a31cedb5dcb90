// The analyses read what they measure through the source of the document's
// playable kind: a montage is measured as it plays, exactly as a file of its
// mix is, and a document of no registered kind is refused by its name.
#include "engine/analysis/AutoSplit.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "engine/analysis/tests/AnalysisTestSupport.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "model/audio/TSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace AnalysisTest;
using StreamFixture::TGeneratedMedia;

constexpr int kRate = 48000;

// Two clips on two tracks that overlap, then a second of silence and a
// third clip: a mix that no single clip gives, with a quiet gap to split at.
struct TMixedMontage
{
  TMixedMontage()
      : first(0.05f, 2, 2 * kRate, kRate), second(-0.3f, 2, 2 * kRate, kRate), third(0.4f, 2, kRate, kRate),
        montage(nullptr, TSamplePattern(kFormatFloat32LE, 2, true, kRate), 0, QStringLiteral("Mix"))
  {
    StreamFixture::AddTracks(montage, 2);
    StreamFixture::AddClip(montage, first, 0, 0, 0, 2 * kRate);
    StreamFixture::AddClip(montage, second, 1, kRate / 2, 100, 2 * kRate - 100);
    StreamFixture::AddClip(montage, third, 0, 4 * kRate, 0, kRate);
    montage.UpdateRangeFromClips();
  }

  // What the montage plays, written to a float file.
  std::unique_ptr<TWave> MixFile()
  {
    TMontageStreamOptions options;
    options.rendering = true;
    mix = StreamFixture::Pull(montage, options, 0, montage.GetLength(), 2048);
    if (mix.Length() != montage.GetLength())
      return nullptr;
    return Fixture(
        2, kFormatFloat32LE, mix.Length(),
        [this](int channel, frame_t frame) { return mix.channels[size_t(channel)][size_t(frame)]; }, kRate);
  }

  TGeneratedMedia first, second, third; // outlive the clips
  TMontage montage;
  StreamFixture::TPulled mix;
};

TGlobalAnalysisConfig EveryMeasure()
{
  TGlobalAnalysisConfig preset;
  preset.ErrDoGlitch = true;
  preset.PitchOn = true;
  preset.cursor = 70000;
  return preset;
}

} // namespace

TEST(SourceAnalysis, AMontageIsMeasuredAsTheFileOfItsMix)
{
  TMixedMontage mixed;
  const std::unique_ptr<TWave> file = mixed.MixFile();
  ASSERT_TRUE(file);
  const StreamFixture::TMontageKindInstalled montages;
  for (EAnalysisThreads threads : {EAnalysisThreads::kCaller, EAnalysisThreads::kPool}) {
    SCOPED_TRACE(threads == EAnalysisThreads::kPool ? "pool" : "caller");
    TGlobalAnalysisConfig ofMontage = EveryMeasure(), ofFile = EveryMeasure();
    ASSERT_TRUE(RunGlobalAnalysis(mixed.montage, 0, ofMontage, nullptr, nullptr, threads));
    ASSERT_TRUE(RunGlobalAnalysis(*file, 0, ofFile, nullptr, nullptr, threads));
    EXPECT_EQ(ofMontage.documentId, mixed.montage.GetId());
    float peak = 0;
    for (float x : mixed.mix.channels[0])
      peak = std::max(peak, std::fabs(x));
    EXPECT_EQ(ofMontage.channels[0].peak, peak);
    ExpectSameResults(ofMontage, ofFile, 2);
  }

  TAutoSplitConfig preset;
  preset.autoLevel = false;
  std::vector<TFrameRange> ofMontage, ofFile;
  const TFrameRange all(0, mixed.montage.GetLength() - 1);
  ASSERT_TRUE(DetectSplitRegions(mixed.montage, all, preset, ofMontage));
  ASSERT_TRUE(DetectSplitRegions(*file, all, preset, ofFile));
  ASSERT_EQ(ofMontage.size(), 2u) << "the overlapping clips, then the third";
  ASSERT_EQ(ofMontage.size(), ofFile.size());
  for (size_t i = 0; i < ofMontage.size(); ++i) {
    EXPECT_EQ(ofMontage[i].first, ofFile[i].first) << i;
    EXPECT_EQ(ofMontage[i].last, ofFile[i].last) << i;
  }
}

TEST(SourceAnalysis, ADocumentOfNoRegisteredKindIsRefusedByItsName)
{
  TMixedMontage mixed;
  const TFrameRange all(0, mixed.montage.GetLength() - 1);
  struct TAnalysis
  {
    const char* name;
    std::function<TStatus()> run;
  };
  const TAnalysis analyses[] = {
      {"global analysis",
       [&] {
         TGlobalAnalysisConfig preset;
         return RunGlobalAnalysis(mixed.montage, 0, preset);
       }},
      {"split regions",
       [&] {
         std::vector<TFrameRange> regions;
         return DetectSplitRegions(mixed.montage, all, TAutoSplitConfig(), regions);
       }},
      {"peak and floor",
       [&] {
         float gain = 0, floor = 0;
         return MeasurePeakAndFloor(mixed.montage, all, 0, gain, floor);
       }},
  };
  for (const TAnalysis& analysis : analyses) {
    SCOPED_TRACE(analysis.name);
    const TStatus refused = analysis.run();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.Error().text.contains(QStringLiteral("Mix"))) << qPrintable(refused.Error().text);
  }
}
