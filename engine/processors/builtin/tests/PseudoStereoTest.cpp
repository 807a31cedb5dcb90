/*
 * Tests the pseudo stereo effect from its parts upwards: the delay line, the band-pass filter,
 * then the whole processor in a background queue and as a single element. Noise, sines and an
 * impulse serve as input. For mono input the expected side signal is rebuilt with the element's
 * own delay length and filter, and for stereo input a mid/side formula is evaluated for each
 * frame. The registration has to reach the engine before a queue is launched with the processor's
 * reference.
 */
#include "engine/processors/builtin/PseudoStereo.h"
#include "engine/processors/builtin/DelayClass.h"
#include "engine/processors/builtin/IirButterworthSynthese.h"
#include "engine/processors/builtin/PseudoStereoRegistration.h"
#include "engine/processors/builtin/tests/QueueRun.h"
#include "foundation/dsp/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Taken from the element, so expected values follow it. The width 0 check below needs k * k to be
// one half.
constexpr float k = PseudoStereo::kMix;

// The phase starts at zero, so the onset excites a filter's transient; a measurement has to skip
// the beginning.
std::vector<float> Sine(double frequency, int rate, int frames, double amplitude = 0.5)
{
  std::vector<float> v(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    v[size_t(i)] = float(amplitude * std::sin(2 * M_PI * frequency * i / rate));
  return v;
}

std::vector<float> Noise(int frames, unsigned seed)
{
  // A fixed seed repeats the same samples on every run with a given standard library, so a failing
  // frame can be reproduced.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
  std::vector<float> v(static_cast<size_t>(frames));
  for (float& s : v)
    s = uniform(random);
  return v;
}

// The amplitude of the steady part of a sine response.
double Amplitude(const std::vector<float>& v, size_t from)
{
  // Samples before `from` are skipped to leave out the settling time. The result is the largest
  // sample, which may lie slightly under the true crest, and 0 if nothing is left to scan.
  double peak = 0;
  for (size_t i = from; i < v.size(); ++i)
    peak = std::max(peak, std::fabs(double(v[i])));
  return peak;
}

TEST(DelayClass, DelaysExactlyOnEitherPathAndAcrossCalls)
{
  const std::vector<float> input = Noise(3000, 1);
  // The block lengths lie below, at and above the delay of 308 frames, so output comes from
  // earlier calls, from the current call or from both. The last block may be shorter: with 308 it
  // has 3000 - 9 * 308 = 228 frames.
  for (int block : {100, 308, 1000, 3000}) {
    for (bool inPlace : {false, true}) {
      DelayClass delay(1, 1024, 2048);
      delay.SetDelay(308);
      ASSERT_TRUE(delay.IsValid());
      std::vector<float> out;
      for (int at = 0; at < 3000; at += block) {
        const int n = std::min(block, 3000 - at);
        std::vector<float> in(input.begin() + at, input.begin() + at + n);
        std::vector<float> piece(static_cast<size_t>(n));
        const float* from = in.data();
        // In place, writing the output destroys the input, so the delay has to save each sample
        // before overwriting it.
        float* to = inPlace ? in.data() : piece.data();
        delay.Process(&from, &to, n);
        out.insert(out.end(), to, to + n);
      }
      // The first 308 frames are silent, and frame 308 is the first input sample, bit for bit.
      for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(out[size_t(i)], i < 308 ? 0.0f : input[size_t(i - 308)])
            << "blocks of " << block << (inPlace ? " in place" : "") << ", frame " << i;
    }
  }
  DelayClass delay(2, 10, 4);
  std::vector<float> a(20, 1.0f), b(20, 2.0f);
  float* both[] = {a.data(), b.data()};
  // One pointer array serves as input and output. These 20 frames leave ones and twos in the
  // history, which would come out at the start of the next call without Clear.
  delay.Process(both, both, 20);
  delay.Clear();
  delay.Process(both, both, 10);
  EXPECT_EQ(a[0], 0.0f) << "the history was cleared";
  EXPECT_EQ(b[9], 0.0f);
}

TEST(IirButterworthSynthese, TheBandPassHasUnitGainAtItsCentreAndHalfPowerAtItsEdges)
{
  for (int rate : {22050, 44100, 48000, 96000}) {
    IirButterworthSynthese filter(1, IirButterworthSynthese::kBandPass, 4, rate, 3000, 1000);
    ASSERT_EQ(filter.Sections().size(), 2u);
    EXPECT_EQ(filter.LowerEdge(), 1000) << "edges given in falling order are swapped";
    // A band-pass with its zeros at 0 Hz and at half the rate has a numerator with even powers
    // only, so the odd coefficients must be exactly zero.
    for (const auto& section : filter.Sections()) {
      EXPECT_EQ(section.b[1], 0.0);
      EXPECT_EQ(section.b[3], 0.0);
    }
    // The analogue centre sits at the geometric mean of the pre-warped
    // edges; measured on sines once the filter has settled.
    const double centre =
        rate / M_PI * std::atan(std::sqrt(std::tan(M_PI * 1000 / rate) * std::tan(M_PI * 3000 / rate)));
    // M_SQRT1_2 is the amplitude at half power. The gains of 0 are limits for the stop band, where
    // the filter only attenuates, hence the tolerances.
    const struct
    {
      double frequency;
      double gain;
      double tolerance;
    } cases[] = {{centre, 1.0, 0.01},
                 {1000, M_SQRT1_2, 0.01},
                 {3000, M_SQRT1_2, 0.01},
                 {100, 0.0, 0.01},
                 {rate * 0.45, 0.0, 0.03}};
    for (const auto& c : cases) {
      // Each sine gets a new filter, because state left by the previous one would disturb the
      // measurement. Half a second is processed and only its second half measured.
      IirButterworthSynthese fresh(1, 3, 4, rate, 1000, 3000);
      std::vector<float> v = Sine(c.frequency, rate, rate / 2, 1.0);
      float* p = v.data();
      fresh.Process(&p, &p, int(v.size()));
      EXPECT_NEAR(Amplitude(v, v.size() / 2), c.gain, c.tolerance) << rate << " Hz, " << c.frequency << " Hz";
    }
  }
  // Orders are made even; at low rates the upper edge stays under half the
  // rate, so the output stays finite.
  EXPECT_EQ(IirButterworthSynthese(1, 3, 3, 44100, 1000, 3000).GetOrder(), 4);
  // An order of 0 is raised to 2, not left without any section.
  EXPECT_EQ(IirButterworthSynthese(1, 3, 0, 44100, 1000, 3000).GetOrder(), 2);
  // At 6000 Hz the requested upper edge of 3000 equals half the rate, and at 4000 Hz it lies above
  // it. The pre-warping tangent has no finite value at half the rate, so the edge must be pulled
  // down first.
  for (int rate : {6000, 4000}) {
    IirButterworthSynthese low(1, 3, 4, rate, 1000, 3000);
    EXPECT_LT(low.UpperEdge(), rate / 2.0);
    std::vector<float> v = Noise(rate, 3);
    float* p = v.data();
    low.Process(&p, &p, int(v.size()));
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](float s) {
      return std::isfinite(s) && std::fabs(s) < 10;
    })) << rate;
  }
}

// The magnitude response from the FFT of the impulse response: the -3 dB
// points are the band's edges and the peak lies between them.
TEST(IirButterworthSynthese, TheHalfPowerPointsOfTheImpulseResponseAreTheEdges)
{
  for (int rate : {44100, 48000, 96000}) {
    // The transform length gives bins of 44100 / 65536, about 0.67 Hz, at the lowest rate tested.
    constexpr int n = 1 << 16;
    std::vector<float> impulse(n, 0.0f);
    impulse[0] = 1.0f;
    IirButterworthSynthese filter(1, 3, 4, rate, 1000, 3000);
    float* p = impulse.data();
    filter.Process(&p, &p, n);
    fftr(impulse.data(), n);
    // The transform is packed: bin k has its real part at k and its imaginary part at n - k. This
    // holds for k from 1 to n / 2 - 1; k = 0 would read one past the end. The parameter hides the
    // mix constant of the same name.
    const auto magnitude = [&](int k) {
      return std::hypot(double(impulse[size_t(k)]), double(impulse[size_t(n - k)]));
    };
    double peak = 0;
    int peakBin = 0;
    for (int k = 1; k < n / 2; ++k)
      if (magnitude(k) > peak)
        peak = magnitude(k), peakBin = k;
    EXPECT_NEAR(peak, 1.0, 1e-3) << rate;
    // Where the magnitude first rises over and last falls under 1/sqrt(2).
    int lower = 1, upper = n / 2 - 1;
    // Each walk moves inwards from its end of the spectrum and stops at the latest at the peak
    // bin, which lies near 1.
    while (magnitude(lower) < M_SQRT1_2)
      ++lower;
    while (magnitude(upper) < M_SQRT1_2)
      --upper;
    const double bin = double(rate) / n;
    EXPECT_NEAR(lower * bin, 1000.0, 2 * bin) << rate;
    EXPECT_NEAR(upper * bin, 3000.0, 2 * bin) << rate;
    EXPECT_GT(peakBin * bin, 1000.0);
    EXPECT_LT(peakBin * bin, 3000.0);
    // Two orders of band-pass: 24 dB per octave on either side, far out.
    EXPECT_LT(magnitude(int(125 / bin)), 0.01) << rate;
    // This is two octaves above the upper edge, while 125 Hz is three below the lower one, hence
    // the looser limit.
    EXPECT_LT(magnitude(int(12000 / bin)), 0.03) << rate;
  }
}

using PseudoStereoInAQueue = TQueueRunFixture;

TEST_F(PseudoStereoInAQueue, MonoBecomesTheSumAndDifferenceOfTheSignalAndItsDelayedBand)
{
  engine.AddInternalPlugIn(PseudoStereoOpcodes().GetRef().ref, QString(), QString(), PseudoStereoFactories());
  const TPluginRef ref = PseudoStereoOpcodes().GetRef().ref;
  for (int rate : {44100, 48000}) {
    for (double width : {0.0, 0.25, 1.0}) {
      const std::vector<float> x = Noise(20000, 5);
      PseudoStereoOpcodes initial;
      initial.SetValue(PseudoStereoOpcodes::kWidth, width);
      // The last argument makes the sink keep two channels; by default it would keep as many as
      // the input has, here one.
      const TSignal out = RunThrough(ref, {x}, rate, 1024, &initial.GetRef(), 2);
      ASSERT_EQ(out[0].size(), x.size());
      // The side copy as the element makes it: the signal delayed by 7 ms,
      // then band-passed.
      const int delay = PseudoStereo::DelayFrames(rate);
      // 7 ms are 308.7 frames at 44100 Hz, cut to 308, and exactly 336 at 48000 Hz.
      EXPECT_EQ(delay, rate == 44100 ? 308 : 336);
      std::vector<float> d(x.size(), 0.0f);
      // The last `delay` samples are dropped so that the copy stays as long as the signal; its
      // first frames remain zero.
      std::copy(x.begin(), x.end() - delay, d.begin() + delay);
      auto filter = PseudoStereo::MakeFilter(rate);
      float* p = d.data();
      filter->Process(&p, &p, int(d.size()));
      // The filter ran here over the whole signal but in the queue block by block, so its state
      // has to carry over between blocks. At width 0 both outputs are just x * k.
      for (size_t i = 0; i < x.size(); ++i) {
        const float side = float(width) * d[i];
        ASSERT_FLOAT_EQ(out[0][i], (x[i] + side) * k) << rate << " Hz, width " << width << ", frame " << i;
        ASSERT_FLOAT_EQ(out[1][i], (x[i] - side) * k) << rate << " Hz, width " << width << ", frame " << i;
      }
    }
  }
}

TEST_F(PseudoStereoInAQueue, StereoScalesTheSideSignal)
{
  engine.AddInternalPlugIn(PseudoStereoOpcodes().GetRef().ref, QString(), QString(), PseudoStereoFactories());
  const TPluginRef ref = PseudoStereoOpcodes().GetRef().ref;
  const TSignal input{Noise(5000, 8), Sine(440, 44100, 5000)};
  for (double width : {0.0, 0.5, 1.0, 0.3}) {
    PseudoStereoOpcodes initial;
    initial.SetValue(PseudoStereoOpcodes::kWidth, width);
    initial.SetValue(PseudoStereoOpcodes::kDensity, 0.1); // heard nowhere
    const TSignal out = RunThrough(ref, input, 44100, 512, &initial.GetRef());
    ASSERT_EQ(out[0].size(), 5000u);
    for (size_t i = 0; i < 5000; ++i) {
      const float l = input[0][i], r = input[1][i];
      // The factor 2 makes width 0.5 neutral. With l = 0.4, r = 0.2 and width 1, m is 0.6k and s
      // is 0.4k, so the outputs are 0.5 and 0.1: the middle stays at 0.3 and the side doubles from
      // 0.1 to 0.2.
      const float m = (l + r) * k, s = 2 * float(width) * ((l - r) * k);
      ASSERT_EQ(out[0][i], (m + s) * k) << width << " " << i;
      ASSERT_EQ(out[1][i], (m - s) * k) << width << " " << i;
      if (width == 0.5) {
        ASSERT_NEAR(out[0][i], l * 2 * k * k, 1e-6);
      }
      if (width == 0.0) {
        ASSERT_NEAR(out[1][i], (l + r) / 2, 1e-6);
      }
    }
  }
}

TEST(PseudoStereo, RefusesMoreThanTwoChannelsAndCopiesMonoWhenBypassed)
{
  PseudoStereo element(nullptr, nullptr);
  qint32 rate = 44100, channels = 3, reserved = 0, flags = 0;
  // Three channels are refused with one code on insertion and another on a format change. Mono is
  // accepted, and the count comes back as 2.
  EXPECT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 1002);
  channels = 1;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(channels, 2);
  qint32 out = 0;
  EXPECT_EQ(element.OnFormatChange(3, out, rate, reserved, flags), 1006);
  EXPECT_EQ(element.OnFormatChange(1, out, rate, reserved, flags), 0);
  EXPECT_EQ(out, 2);

  ASSERT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  element.Handle().bypass = 1;
  // The block is made for one channel, yet the element delivers two. Even when bypassed it must
  // widen the block, so the channel count is asserted before the second channel is read.
  TAudioBlockBuffer block(44100, 64, 1, TAudioBlockBuffer::kInPlace);
  for (int i = 0; i < 64; ++i)
    block.Work()[0][i] = float(i);
  block.SetLength(64);
  EXPECT_EQ(element.Process(block, 0), 64);
  ASSERT_GE(block.channels, 2);
  for (int i = 0; i < 64; ++i)
    ASSERT_EQ(block.Work()[1][i], float(i));
}

TEST(PseudoStereoOpcodes, DescribesDensityAndWidth)
{
  PseudoStereoOpcodes set;
  EXPECT_EQ(set.GetValue(0), 1.0);
  EXPECT_EQ(set.GetValue(1), 0.25);
  EXPECT_EQ(set.GetParameterName(0), "Density");
  EXPECT_STREQ(set.GetParameterTag(1), "width");
  EXPECT_FALSE(set.IsDefaultSelected(0));
  EXPECT_TRUE(set.IsDefaultSelected(1));
  TParameterInfo info;
  set.GetParameterInfo(0, info);
  EXPECT_EQ(info.minimum, 0.1);
  EXPECT_EQ(info.unit, "%");
  // One past the last parameter gives a null tag, which marks the end of the list.
  EXPECT_EQ(set.GetParameterTag(2), nullptr);
  PseudoStereo element(nullptr, nullptr);
  PseudoStereoOpcodes incoming;
  incoming.SetValue(1, 0.75);
  element.SetParameters(incoming.GetRef());
  PseudoStereoOpcodes read;
  // Selects every parameter before the element is asked to fill the set in.
  read.SetSelection(TOpcodes::kSelectAll);
  element.GetParameters(read.GetRef());
  EXPECT_FLOAT_EQ(float(read.GetValue(1)), 0.75f);
  EXPECT_FLOAT_EQ(float(element.Parameters().GetValue(1)), 0.75f);
}

} // namespace
