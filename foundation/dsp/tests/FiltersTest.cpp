#include "foundation/dsp/Biquad.h"
#include "foundation/dsp/FirFilter.h"
#include "foundation/dsp/VectorOps.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace {
std::vector<float> Noise(int n, unsigned seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> uniform(-1, 1);
  std::vector<float> v(n);
  for (float& x : v)
    x = uniform(random);
  return v;
}
} // namespace

TEST(Biquad, DirectFormInPiecesAndInPlace)
{
  const TBiquadCoefficients c{1.5351249f, -2.6916962f, 1.1983929f, -1.6906593f, 0.73248076f};
  const std::vector<float> x = Noise(1000, 1);
  // The difference equation, sample by sample.
  std::vector<double> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) {
    const auto at = [&](const auto& v, long i) { return i < 0 ? 0.0 : double(v[size_t(i)]); };
    y[n] = c.b0 * at(x, long(n)) + c.b1 * at(x, long(n) - 1) + c.b2 * at(x, long(n) - 2) -
           c.a1 * at(y, long(n) - 1) - c.a2 * at(y, long(n) - 2);
  }
  TBiquadState state;
  std::vector<float> out = x;
  state.Process(c, out.data(), out.data(), 333);
  state.Process(c, out.data() + 333, out.data() + 333, 667);
  for (size_t n = 0; n < x.size(); ++n)
    ASSERT_NEAR(out[n], y[n], 1e-5) << n;
  state.Clear();
  std::vector<float> again(x.size());
  state.Process(c, x.data(), again.data(), int(x.size()));
  EXPECT_EQ(again[999], out[999]);
}

// Two sections in one pass give exactly what running them in turn gives,
// across blocks.
TEST(Biquad, TwoSectionsInOnePassAreTheTwoInTurn)
{
  const TBiquadCoefficients shelf{1.5351249f, -2.6916962f, 1.1983929f, -1.6906593f, 0.73248076f};
  const TBiquadCoefficients highPass{1.0f, -2.0f, 1.0f, -1.9900474f, 0.99007225f};
  const std::vector<float> x = Noise(1000, 4);
  TBiquadState first, second, fusedFirst, fusedSecond;
  std::vector<float> inTurn(x.size()), fused(x.size());
  for (int at : {0, 400}) {
    const int n = at == 0 ? 400 : 600;
    first.Process(shelf, x.data() + at, inTurn.data() + at, n);
    second.Process(highPass, inTurn.data() + at, inTurn.data() + at, n);
    fusedFirst.ProcessThen(shelf, fusedSecond, highPass, x.data() + at, fused.data() + at, n);
  }
  EXPECT_EQ(fused, inTurn);
}

TEST(FirFilter, FilterIsTheConvolutionAcrossBlocks)
{
  const std::vector<float> taps = Noise(81, 2), x = Noise(700, 3);
  TFirState fir(taps.data(), int(taps.size()), 256);
  std::vector<float> out = x;
  for (int at = 0; at < 700; at += 256)
    fir.Filter(out.data() + at, out.data() + at, std::min(256, 700 - at)); // in place
  for (int n = 0; n < 700; ++n) {
    double expected = 0;
    for (int j = 0; j < 81 && j <= n; ++j)
      expected += double(taps[j]) * x[n - j];
    ASSERT_NEAR(out[n], expected, 1e-4) << n;
  }
  fir.Clear();
  std::vector<float> first(10);
  fir.Filter(x.data(), first.data(), 10);
  EXPECT_NEAR(first[0], taps[0] * x[0], 1e-6) << "no history after Clear";
}

TEST(FirFilter, InterpolateEqualsFilteringTheZeroStuffedRun)
{
  // Four is the true peak's factor, with a vector loop of its own; runs of
  // 128 leave it a tail of 12 for the portable loop.
  for (const auto& [factor, avx] : {std::pair{2, true}, {3, true}, {4, true}, {4, false}}) {
    SCOPED_TRACE(testing::Message() << factor << (avx ? " avx" : " portable"));
    AllowAvx2(avx);
    const std::vector<float> taps = Noise(20 * factor + 1, 4), x = Noise(300, 5);
    TFirState plain(taps.data(), int(taps.size()), 300 * factor);
    TFirState stuffed(taps.data(), int(taps.size()), 128, factor);
    std::vector<float> zeros(x.size() * factor, 0.0f);
    for (size_t k = 0; k < x.size(); ++k)
      zeros[k * factor] = x[k];
    std::vector<float> expected(zeros.size()), got(zeros.size());
    plain.Filter(zeros.data(), expected.data(), int(zeros.size()));
    for (int at = 0; at < 300; at += 128)
      stuffed.Interpolate(x.data() + at, got.data() + at * factor, std::min(128, 300 - at));
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_NEAR(got[i], expected[i], 1e-5) << i;
    // However the run is cut, each output is summed the same way.
    TFirState cut(taps.data(), int(taps.size()), 128, factor);
    std::vector<float> again(zeros.size());
    for (int at = 0, n = 1; at < 300; at += n, n = n % 37 + 5)
      cut.Interpolate(x.data() + at, again.data() + at * factor, std::min(n, 300 - at));
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(again[i], got[i]) << i;
  }
  AllowAvx2(true);
}

TEST(FirFilter, ThePeakOfAnInterpolationIsTheLargestOutputBitForBit)
{
  // Runs cut at every length around the vector loops' 16 and 32, with a
  // loud sample whose ringing is the peak and a value that is not a number,
  // which never becomes it.
  std::vector<float> x = Noise(700, 6);
  x[333] = 0.99f;
  x[334] = -0.99f;
  x[500] = std::nanf("");
  for (const auto& [factor, avx, wide] :
       {std::tuple{4, true, true}, {4, true, false}, {4, false, false}, {2, true, true}}) {
    SCOPED_TRACE(testing::Message() << factor << (avx ? (wide ? " avx-512" : " avx2") : " portable"));
    AllowAvx2(avx);
    AllowAvx512(wide);
    const std::vector<float> taps = Noise(20 * factor + 1, 7);
    TFirState full(taps.data(), int(taps.size()), 128, factor), peaks(full);
    std::vector<float> out(size_t(128 * factor)), scratch(out.size());
    for (int at = 0, n = 1; at < int(x.size()); at += n, n = n % 71 + 13) {
      n = std::min({n, 128, int(x.size()) - at});
      full.Interpolate(x.data() + at, out.data(), n);
      float expected = 0.0f;
      for (int i = 0; i < n * factor; ++i)
        expected = std::fmax(expected, std::fabs(out[size_t(i)]));
      ASSERT_EQ(peaks.InterpolatePeak(x.data() + at, n, scratch.data()), expected) << at;
    }
  }
  AllowAvx2(true);
  AllowAvx512(true);
}

namespace {

// A factor-4 interpolation kernel whose first phase all but copies its
// centre input, as a windowed sinc's does, with that phase's other taps far
// larger than a sinc's (but still below a millionth), so that they often
// change how its outputs round.
std::vector<float> AlmostCopyingKernel()
{
  std::vector<float> taps(81);
  const std::vector<float> wobble = Noise(81, 9);
  for (int j = 0; j < 81; ++j) {
    const double x = (j - 40) / 4.0,
                 window = 0.42 - 0.5 * std::cos(M_PI * j / 40) + 0.08 * std::cos(M_PI * j / 20);
    taps[size_t(j)] = j % 4 ? float(std::sin(M_PI * x) / (M_PI * x) * window) : wobble[size_t(j)] * 0x1p-24f;
  }
  taps[40] = 0.99999994f;
  return taps;
}

// Signals in which the first phase's outputs are, or are close to, the
// peak: with the rounding its small taps cause, and with every kind of
// value the vector loops must treat as the plain sums do.
std::vector<std::vector<float>> CopyPhaseSignals()
{
  std::vector<std::vector<float>> runs;
  // Every twelfth sample is loud, with a mantissa just above a power of
  // two, where the small taps over the quiet samples around it (and the
  // run's history) decide how its output rounds.
  std::vector<float> edges = Noise(1200, 10);
  for (size_t i = 0; i < edges.size(); ++i)
    edges[i] = i % 12 ? 0.05f * edges[i] : 0.5f * (1.0f + 0x1p-23f);
  runs.push_back(edges);
  runs.push_back(std::vector<float>(1200, 0.25f * (1.0f + 3 * 0x1p-23f)));
  runs.push_back(Noise(1200, 11));
  runs.push_back(std::vector<float>(1200, 0.0f));
  std::vector<float> tiny = Noise(1200, 12);
  for (float& v : tiny)
    v *= 1e-39f;
  runs.push_back(tiny);
  std::vector<float> odd = edges;
  odd[500] = std::numeric_limits<float>::infinity();
  odd[900] = std::nanf("");
  runs.push_back(odd);
  return runs;
}

} // namespace

TEST(FirFilter, APeakReadInPlaceIsTheInterpolationsPeakBitForBit)
{
  // Every length around the vector loops' 16 and 64, from starts whose
  // history holds the loud samples, on every path the processor offers.
  const std::vector<float> taps = AlmostCopyingKernel();
  for (const auto& [avx, wide] : {std::pair{true, true}, {true, false}, {false, false}}) {
    SCOPED_TRACE(avx ? (wide ? "avx-512" : "avx2") : "portable");
    AllowAvx2(avx);
    AllowAvx512(wide);
    const TFirState shape(taps.data(), int(taps.size()), 256, 4);
    const int history = shape.GetHistory();
    std::vector<float> out(256 * 4), scratch(256);
    int signal = 0;
    for (const std::vector<float>& x : CopyPhaseSignals()) {
      SCOPED_TRACE(signal++);
      for (int at : {20, 21, 33, 50, 60, 80, 121, 380, 490, 760, 880, 1080})
        for (int n = 0; n <= 140 && at + n <= int(x.size()); n += n < 70 ? 1 : 7) {
          TFirState filter(taps.data(), int(taps.size()), 256, 4);
          filter.Interpolate(x.data() + at - history, out.data(), history);
          filter.Interpolate(x.data() + at, out.data(), n);
          float expected = 0.0f;
          for (int i = 0; i < 4 * n; ++i)
            expected = std::fmax(expected, std::fabs(out[size_t(i)]));
          ASSERT_EQ(shape.PeakInPlace(x.data() + at, n, scratch.data()), expected) << at << " " << n;
        }
    }
  }
  AllowAvx2(true);
  AllowAvx512(true);
}

TEST(VectorOps, SumsOfManyRunsAndOfPiecesAreEachRunsSumBitForBit)
{
  // Values over many decades, so that the order of the additions shows;
  // runs that do and do not end in a whole four, more runs than are added
  // together, and pieces that start and end anywhere in a four.
  std::vector<float> values = Noise(40000, 13);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] *= values[i] * std::pow(10.0f, -float(i % 9));
  const std::vector<int> pieces = {1, 3, 2, 5, 4, 8, 13, 64, 7};
  for (const bool avx : {true, false}) {
    SCOPED_TRACE(avx ? "avx2" : "portable");
    AllowAvx2(avx);
    for (const int count : {0, 1, 3, 4, 5, 9, 31, 33, 4410, 4411})
      for (const int n : {1, 2, 7, 8, 9, 17}) {
        SCOPED_TRACE(testing::Message() << count << " samples, " << n << " runs");
        std::vector<const float*> runs(static_cast<size_t>(n));
        std::vector<double> expected(static_cast<size_t>(n)), sums(expected.size());
        for (int r = 0; r < n; ++r) {
          runs[size_t(r)] = values.data() + 1 + 2001 * r;
          expected[size_t(r)] = VectorSum(runs[size_t(r)], count);
        }
        VectorSums(runs.data(), count, sums.data(), n);
        EXPECT_EQ(sums, expected);
        TPieceSums pieceSums;
        pieceSums.SetRuns(n);
        pieceSums.Start(count);
        std::vector<const float*> at = runs;
        for (int i = 0; pieceSums.GetDone() < count; ++i) {
          const int done = pieceSums.GetDone();
          for (int r = 0; r < n; ++r)
            at[size_t(r)] = runs[size_t(r)] + done;
          // The last piece asks for more than is left.
          pieceSums.Add(at.data(), pieces[size_t(i) % pieces.size()] + (i > 100 ? count : 0));
        }
        ASSERT_EQ(pieceSums.GetDone(), count);
        for (int r = 0; r < n; ++r)
          EXPECT_EQ(pieceSums.GetSum(r), expected[size_t(r)]) << r;
      }
  }
  AllowAvx2(true);
}

TEST(VectorOps, SumInDoublePrecision)
{
  // Summed in float, a hundred thousand tenths would be off by about 1.
  std::vector<float> v(100003, 0.1f);
  EXPECT_NEAR(VectorSum(v.data(), int(v.size())), 100003 * double(0.1f), 1e-6);
  EXPECT_EQ(VectorSum(v.data(), 0), 0.0);
  EXPECT_EQ(VectorSum(v.data(), 3), 3 * double(0.1f));
}
