#include "gui/waveview/SampleExtremes.h"
#include "foundation/core/float16.h"
#include "foundation/dsp/VectorUnits.h"
#include "gui/waveview/TPeakReduction.h"
#include "gui/waveview/tests/FakePeakDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using TDoc = TFakePeakDocument;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A run of samples and how it is laid out.
struct TRunCase
{
  std::string name;
  std::vector<float> samples;
};

std::vector<float> Filled(int n, float value)
{
  return std::vector<float>(size_t(n), value);
}

// Runs of every length around the register widths and the read chunk, and
// the values whose order matters: NaNs, zeros of both signs, infinities.
std::vector<TRunCase> RunCases()
{
  std::vector<TRunCase> cases;
  for (int n :
       {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 237, 256, 1000, 4096, 4097, 9001}) {
    const std::string length = std::to_string(n);
    std::vector<float> noise = TDoc::Noise(n, unsigned(n), 0.9f);
    cases.push_back({"noise of " + length, noise});
    std::vector<float> nan = noise;
    for (int i = 0; i < n; i += 5)
      nan[size_t(i)] = kNaN;
    nan[size_t(n - 1)] = kNaN;
    cases.push_back({"noise with NaNs of " + length, nan});
    cases.push_back({"NaNs alone of " + length, Filled(n, kNaN)});
    std::vector<float> zeros = Filled(n, 0.0f);
    for (int i = 0; i < n; i += 3)
      zeros[size_t(i)] = -0.0f;
    cases.push_back({"-0 first, then +0, of " + length, zeros});
    std::vector<float> plusFirst = Filled(n, -0.0f);
    plusFirst[0] = 0.0f;
    cases.push_back({"+0 first, then -0, of " + length, plusFirst});
    // Below zero but for a zero at the end: the last part's register.
    std::vector<float> negative = Filled(n, -0.25f);
    negative[size_t(n - 1)] = -0.0f;
    cases.push_back({"below zero, -0 last, of " + length, negative});
    std::vector<float> positive = Filled(n, 0.5f);
    positive[size_t(n / 2)] = 0.0f;
    positive[size_t(n - 1)] = -0.0f;
    cases.push_back({"above zero, +0 then -0, of " + length, positive});
    std::vector<float> extreme = noise;
    extreme[size_t(n - 1)] = -kInf;
    extreme[size_t(n / 3)] = kInf;
    extreme[size_t(n / 2)] = 40.0f; // beyond the largest half once scaled
    cases.push_back({"infinities and a large value of " + length, extreme});
  }
  return cases;
}

// The pair as taking the samples one by one in order gives it.
TPeakValue OneByOne(const std::vector<float>& samples)
{
  float high = -65504.0f, low = 65504.0f;
  for (float s : samples) {
    high = std::max(high, s * kPeakScale);
    low = std::min(low, s * kPeakScale);
  }
  return TPeakValue{float16(high), float16(low)};
}

class TVectorUnits : public ::testing::TestWithParam<bool>
{
protected:
  void SetUp() override { AllowAvx2(GetParam()); }
  void TearDown() override { AllowAvx2(true); }
};

TEST_P(TVectorUnits, ExtremesAreThoseOfTheSamplesWithoutNaN)
{
  for (const TRunCase& run : RunCases()) {
    SCOPED_TRACE(run.name);
    float high = -kInf, low = kInf;
    for (float s : run.samples)
      if (!std::isnan(s)) {
        high = std::max(high, s);
        low = std::min(low, s);
      }
    const TSampleExtremes extremes = VectorSampleExtremes(run.samples.data(), int(run.samples.size()));
    EXPECT_EQ(extremes.highest, high); // either zero for a zero
    EXPECT_EQ(extremes.lowest, low);
  }
}

// The column of samples as the reduction reads it equals the one-by-one
// pair bit for bit: the sign of the first zero, NaNs left out.
TEST_P(TVectorUnits, SampleColumnsEqualTheOneByOnePair)
{
  for (const TRunCase& run : RunCases()) {
    SCOPED_TRACE(run.name);
    TDoc doc;
    doc.UseWhole(doc.AddFile({run.samples}));
    TPeakReduction reduction(doc, frame_t(run.samples.size()));
    const TPeakValue got = reduction.ReadSamples(TPeakReduction::kFirst, 0, frame_t(run.samples.size()));
    const TPeakValue want = OneByOne(run.samples);
    EXPECT_EQ(got.max.Bits(), want.max.Bits());
    EXPECT_EQ(got.min.Bits(), want.min.Bits());
    // Below the finest peak block whole columns come from the samples too,
    // their pairs turned into halves together: three columns of the run.
    if (run.samples.size() < 256) {
      std::vector<float> three;
      for (int i = 0; i < 3; ++i)
        three.insert(three.end(), run.samples.begin(), run.samples.end());
      TDoc columnsDoc;
      columnsDoc.UseWhole(columnsDoc.AddFile({three}));
      TPeakReduction columns(columnsDoc, frame_t(run.samples.size()));
      TPeakValue pairs[3];
      columns.ReduceColumns(TPeakReduction::kFirst, 0, 3, pairs);
      for (const TPeakValue& pair : pairs) {
        EXPECT_EQ(pair.max.Bits(), want.max.Bits());
        EXPECT_EQ(pair.min.Bits(), want.min.Bits());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SampleExtremes, TVectorUnits, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Avx2" : "Sse2");
                         });

} // namespace
