/*
 * Checks a limiter core by feeding it synthetic signals and comparing the output sample by sample
 * or by the peak of a half-wave, then checks the layers built on it. The core tests go through
 * Limit(), which runs Init, Process block by block and Flush after the test has called Configure,
 * and returns a signal aligned with its input. One gain covers a whole segment between two sign
 * changes, which is why the signals are built from half-waves. The later tests follow decibels and
 * softness steps through TLimiterOpcodes into TSonmiraLimiter, a queue and the registry.
 */
#include "engine/processors/builtin/TLimiter.h"
#include "engine/processors/builtin/LimiterRegistration.h"
#include "engine/processors/builtin/TLimiterOpcodes.h"
#include "engine/processors/builtin/TSonmiraLimiter.h"
#include "engine/processors/builtin/tests/QueueRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Runs the whole signal through a limiter core in blocks and drains it, so
// the output is exactly as long as the input.
TSignal Limit(TLimiter& limiter, const TSignal& input, int rate, int block = 777)
{
  // The length is taken from channel 0, so the input needs at least one channel and the same
  // number of samples in each.
  const int channels = int(input.size());
  const int frames = int(input[0].size());
  // Callers run Configure() before this, so the settings have to survive Init; the ceiling and
  // release tests depend on that.
  EXPECT_TRUE(limiter.Init(rate, channels));
  TSignal out(static_cast<size_t>(channels));
  std::vector<std::vector<float>> buffer(static_cast<size_t>(channels),
                                         std::vector<float>(static_cast<size_t>(block)));
  std::vector<const float*> in(static_cast<size_t>(channels));
  std::vector<float*> to(static_cast<size_t>(channels));
  for (int at = 0; at < frames; at += block) {
    // The last block may be short: 20000 frames in blocks of 777 make 25 full blocks and one of
    // 575.
    const int n = std::min(block, frames - at);
    for (int c = 0; c < channels; ++c) {
      in[size_t(c)] = input[size_t(c)].data() + at;
      to[size_t(c)] = buffer[size_t(c)].data();
    }
    // With the last argument false the delay is not padded with zeros. The core holds back the
    // first L - 1 frames instead, so `made` can be less than n, even 0, and just that many frames
    // are appended. This keeps output frame i equal in time to input frame i.
    const int made = limiter.Process(in.data(), to.data(), n, false);
    for (int c = 0; c < channels; ++c)
      out[size_t(c)].insert(out[size_t(c)].end(), to[size_t(c)], to[size_t(c)] + made);
  }
  // The look-ahead L is an eighth of a second, 5512 slots at 44100 Hz. At most L - 1 frames are
  // pending at the end, so this room is enough for what Flush hands out.
  const int look = rate / 8;
  std::vector<std::vector<float>> rest(static_cast<size_t>(channels),
                                       std::vector<float>(static_cast<size_t>(look)));
  for (int c = 0; c < channels; ++c)
    to[size_t(c)] = rest[size_t(c)].data();
  int count = -1;
  EXPECT_TRUE(limiter.Flush(true, to.data(), 0, &count, false));
  for (int c = 0; c < channels; ++c)
    out[size_t(c)].insert(out[size_t(c)].end(), to[size_t(c)], to[size_t(c)] + count);
  return out;
}

// One half-wave of a sine of `length` samples with the peak and sign.
void AddHalfWave(std::vector<float>& signal, int length, float peak, float sign)
{
  // Sampling at i + 0.5 keeps every sample off zero and on one side, so the sign changes exactly
  // where two half-waves meet. The largest sample stays a little below `peak`: the factor is
  // 0.99923 for 40 samples and 0.99997 for 200.
  for (int i = 0; i < length; ++i)
    signal.push_back(sign * peak * float(std::sin(M_PI * (i + 0.5) / length)));
}

// Largest absolute value in [from, to). `to` is clamped to the length, so the default covers the
// rest of the signal, and an empty range gives 0.
float PeakOf(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX)
{
  float peak = 0;
  for (size_t i = from; i < std::min(to, v.size()); ++i)
    peak = std::max(peak, std::fabs(v[i]));
  return peak;
}

// Levels of 0.9 and 0.5 need no gain change, so the samples are compared for exact equality, not
// within a tolerance. Each channel has its own frequency, from 220 Hz up in steps of 50, so
// swapped channels would show.
TEST(Limiter, SignalsUnderFullScalePassDelayedByTheLookAheadInEveryChannelCount)
{
  for (int channels : {1, 2, 3, 4, 5, 6, 7, 8}) {
    TSignal input(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < 20000; ++i)
        input[size_t(c)].push_back(float(0.9 * std::sin(2 * M_PI * (220.0 + 50 * c) * i / 44100.0)));
    TLimiter limiter;
    const TSignal out = Limit(limiter, input, 44100);
    for (int c = 0; c < channels; ++c) {
      ASSERT_EQ(out[size_t(c)].size(), input[size_t(c)].size()) << channels;
      EXPECT_EQ(out[size_t(c)], input[size_t(c)]) << channels << " channels, channel " << c;
    }
  }
  // The delay itself: pad on gives zeros for the first L - 1 samples.
  TLimiter limiter;
  ASSERT_TRUE(limiter.Init(44100, 1));
  EXPECT_EQ(limiter.GetLookAhead(), 5512);
  // The output starts at -1, so a zero found later was written by Process. The input starts at
  // sin(0.01), not 0, so its first sample can be told from the padding.
  std::vector<float> in(6000), out(6000, -1.0f);
  for (int i = 0; i < 6000; ++i)
    in[size_t(i)] = float(0.5 * std::sin(0.01 * (i + 1)));
  const float* ip = in.data();
  float* op = out.data();
  // With padding on, Process returns as many frames as it got. Of these, 5511 are padding and the
  // last 489 are the first input samples; the other 5511 input samples remain pending.
  EXPECT_EQ(limiter.Process(&ip, &op, 6000, true), 6000);
  for (int i = 0; i < 5511; ++i)
    ASSERT_EQ(out[size_t(i)], 0.0f) << i;
  for (int i = 5511; i < 6000; ++i)
    ASSERT_EQ(out[size_t(i)], in[size_t(i - 5511)]) << i;
  EXPECT_EQ(limiter.PendingSamples(), 5511);
}

// The gain is taken from the largest sample of the segment, so the loud half-wave lands on the
// ceiling itself. With -1 dB ceiling and 12 dB input gain, a peak of 2.0 rises to about 7.96 and
// comes out at 10^(-1/20) = 0.891251.
TEST(Limiter, AHalfWaveOverFullScaleComesOutAtFullScaleOrTheCeiling)
{
  const struct
  {
    float ceilingDb;
    float inputDb;
    float expected;
  } cases[] = {{0, 0, 1.0f}, {-6, 0, 0.501187f}, {0, 6, 1.0f}, {-1, 12, 0.891251f}};
  for (const auto& c : cases) {
    std::vector<float> signal;
    AddHalfWave(signal, 200, 2.0f, 1);
    // The quiet half-wave of opposite sign ends the loud segment at sample 200. All 400 samples
    // fit into the look-ahead of 1000 slots at 8000 Hz, so the whole output comes from Flush.
    AddHalfWave(signal, 200, 0.001f, -1);
    TLimiter limiter;
    limiter.Configure(0, false, false, float(LimiterToInternal(0, c.inputDb)),
                      float(LimiterToInternal(1, c.ceilingDb)));
    const TSignal out = Limit(limiter, {signal}, 8000);
    EXPECT_NEAR(PeakOf(out[0], 0, 200), c.expected, 1e-5) << c.ceilingDb << " dB ceiling";
  }
}

// The envelope after an attack falls as the limiter defines it: the n-th
// half-wave after the attack is divided by exp(ln A / (n F + 1)) until the
// envelope is within 0.005 of 1.
TEST(Limiter, ReleaseFollowsTheEnvelopeOfEachSoftness)
{
  for (int softness : {-5, 0, 5}) {
    // The table is indexed from 0 for softness -5 to 10 for softness 5. A larger factor releases
    // faster: -5 gives 0.1 and 5 gives 0.002.
    const double factor = TLimiter::kReleaseTable[softness + 5];
    std::vector<float> signal;
    AddHalfWave(signal, 40, 2.0f, 1);
    // The first of these is negative, because the attack before it is positive; with equal signs
    // the two would merge into one segment and share a gain.
    for (int n = 0; n < 400; ++n)
      AddHalfWave(signal, 40, 0.5f, n % 2 ? 1.0f : -1.0f);
    TLimiter limiter;
    limiter.Configure(softness, false, false, 1.0f, 1.0f);
    const TSignal out = Limit(limiter, {signal}, 8000);
    // The attack: envelope 0.5 + 0.5 * 2 = 1.5, the half-wave at 1.0.
    EXPECT_NEAR(PeakOf(out[0], 0, 40), 1.0f, 1e-6);
    float envelope = 1.5f;
    bool releasing = true;
    for (int n = 1; n <= 400; ++n) {
      if (releasing) {
        // For softness -5 the first half-wave after the attack has the envelope exp(ln 2 / 1.1) =
        // 1.878, so its peak of 0.5 comes out near 0.266. The 2 is the peak of the attack, not the
        // envelope of 1.5 reached there.
        envelope = float(std::exp(std::log(2.0) / (n * factor + 1)));
        if (std::fabs(envelope - 1.0f) < 0.005f)
          releasing = false, envelope = 1.0f;
      }
      const float expected = 0.5f / std::max(0.5f, releasing ? envelope : 1.0f);
      // The tolerance is relative and leaves room for the sampled peak, which lies about 0.0008
      // below the nominal one for 40 samples.
      ASSERT_NEAR(PeakOf(out[0], size_t(40 * n), size_t(40 * n + 40)), expected, 2e-3 * expected)
          << "softness " << softness << ", half-wave " << n;
    }
  }
}

// Tries the bound with gains up to 24 dB, ceilings down to -18 dB and softness steps -4, -3, 1 and
// 3, derived from the channel counts. The fixed seed makes a failure repeatable.
TEST(Limiter, NoOutputSampleExceedsTheCeilingForAnyInput)
{
  std::mt19937 random(7);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  for (int channels : {1, 2, 6, 8}) {
    for (const auto& [gainDb, ceilingDb] :
         {std::pair{0.0, 0.0}, std::pair{24.0, -0.1}, std::pair{12.0, -18.0}}) {
      TSignal input(static_cast<size_t>(channels));
      for (int c = 0; c < channels; ++c) {
        std::vector<float>& v = input[size_t(c)];
        // Noise of growing level, lone spikes, steps and a long DC run
        // (a segment longer than the delay line).
        for (int i = 0; i < 8000; ++i)
          v.push_back(uniform(random) * (1 + i / 1000.0f));
        // Spikes stand at multiples of 700. Those at 0, 1400 and 2800 are +30, those at 700 and
        // 2100 are -30, with noise of at most 0.01 between them.
        for (int i = 0; i < 3000; ++i)
          v.push_back(i % 700 == 0 ? 30.0f * (i % 1400 ? -1 : 1) : 0.01f * uniform(random));
        // The run fills frames 11000 to 12999, twice the look-ahead of 1000. The negative stretch
        // after it ends the segment at frame 13000.
        v.insert(v.end(), 2000, 4.0f);
        v.insert(v.end(), 700, -0.2f);
        // A single loud sample as the very last frame opens a segment that no sign change closes,
        // so it is left to Flush to limit it.
        v.push_back(50.0f);
      }
      TLimiter limiter;
      const float ceiling = float(LimiterToInternal(1, ceilingDb));
      limiter.Configure(channels % 11 - 5, false, false, float(LimiterToInternal(0, gainDb)), ceiling);
      const TSignal out = Limit(limiter, input, 8000, 333);
      for (int c = 0; c < channels; ++c) {
        ASSERT_EQ(out[size_t(c)].size(), input[size_t(c)].size());
        // The part of an over-long segment that already left the ring
        // cannot be scaled any more: the half-wave that holds the DC run
        // is limited only in its last L - 1 samples.
        size_t start = 11000;
        // Positive noise samples just before frame 11000 belong to the same segment as the run, so
        // the exempt range has to start at the first of them. It ends before frame 12001, from
        // where the bound applies again.
        while (input[size_t(c)][start - 1] > 0)
          --start;
        for (size_t i = 0; i < out[size_t(c)].size(); ++i) {
          if (i >= start && i < 13000 - 999)
            continue;
          ASSERT_LE(std::fabs(out[size_t(c)][i]), ceiling * 1.000001f)
              << channels << " channels, gain " << gainDb << ", ceiling " << ceilingDb << ", frame " << i;
        }
      }
    }
  }
}

// Parameter 0 and 1 convert between decibels and linear factors, 2 between softness steps and
// release factors; another index returns the value unchanged. Softness is rounded down, 2.7 to 2
// and -2.7 to -3, then limited to -5 to 5. Reading back therefore gives the step in force, not the
// number entered.
TEST(LimiterConversions, DecibelsAndSoftnessStepsToTheProgramAndBack)
{
  EXPECT_NEAR(LimiterToInternal(0, 6.0), 1.9952623, 1e-6);
  EXPECT_NEAR(LimiterToInternal(1, -6.0), 0.5011872, 1e-6);
  EXPECT_NEAR(LimiterFromInternal(0, 0.5011872), -6.0, 1e-5);
  const struct
  {
    double softness;
    float factor;
    double shown;
  } cases[] = {{2.7, 0.005f, 2}, {-2.7, 0.02f, -3}, {9, 0.002f, 5},
               {-9, 0.1f, -5},   {0, 0.007f, 0},    {4, 0.003f, 4}};
  for (const auto& c : cases) {
    const double internal = LimiterToInternal(2, c.softness);
    EXPECT_FLOAT_EQ(float(internal), c.factor) << c.softness;
    EXPECT_EQ(LimiterFromInternal(2, internal), c.shown) << c.softness;
  }
  EXPECT_EQ(LimiterFromInternal(2, 0.123), 5) << "a factor not in the table";
  EXPECT_EQ(LimiterToInternal(7, 3.5), 3.5);
  TLimiter limiter;
  // Configure takes the softness step and stores the factor, with the same limits as the
  // conversion.
  limiter.Configure(-9, false, false, 1, 1);
  EXPECT_FLOAT_EQ(limiter.program.releaseFactor, 0.1f);
  limiter.Configure(9, true, false, 1, 1);
  EXPECT_FLOAT_EQ(limiter.program.releaseFactor, 0.002f);
}

// The arrays follow the parameter index, which is also the index used by the conversions. Index 3
// is the first one past the end and has to answer a null tag and a value of 0.
TEST(LimiterOpcodes, DescribesItsThreeParameters)
{
  TLimiterOpcodes set;
  const char* names[] = {"Input Gain", "Out Ceiling", "Softness"};
  const char* tags[] = {"InputGain", "MaxOutputLevel", "Softness"};
  const double ranges[][3] = {{-12, 24, 0.1}, {-18, 0, 0.1}, {-5, 5, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set.GetParameterName(i), names[i]);
    EXPECT_STREQ(set.GetParameterTag(i), tags[i]);
    EXPECT_EQ(set.GetValue(i), 0.0);
    TParameterInfo info;
    set.GetParameterInfo(i, info);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(info.minimum, ranges[i][0]);
    EXPECT_EQ(info.maximum, ranges[i][1]);
    EXPECT_EQ(info.step, ranges[i][2]);
    EXPECT_EQ(info.unit, i < 2 ? "dB" : "");
  }
  EXPECT_EQ(set.GetParameterTag(3), nullptr);
  EXPECT_EQ(set.GetValue(3), 0.0);
  EXPECT_EQ(set.GetRef().ref.GetName(), "Vivu Dedozi");
}

// Values go in as user units, act as linear factors and are converted back for reading. The
// softness of 2.7 therefore reads as 2, while the decibel values return within rounding.
TEST(SonmiraLimiter, KeepsItsOwnSetInUserUnitsOfWhatActs)
{
  TLimiterOpcodes incoming;
  incoming.SetValue(TLimiterOpcodes::kInputGain, 6.0);
  incoming.SetValue(TLimiterOpcodes::kCeiling, -3.0);
  incoming.SetValue(TLimiterOpcodes::kSoftness, 2.7);
  TSonmiraLimiter element(nullptr, nullptr);
  element.SetParameters(incoming.GetRef());
  EXPECT_NEAR(element.program.inputGain, 1.9952623f, 1e-6);
  EXPECT_NEAR(element.program.outputCeiling, 0.7079458f, 1e-6);
  EXPECT_FLOAT_EQ(element.program.releaseFactor, 0.005f);
  EXPECT_EQ(element.Parameters().GetValue(TLimiterOpcodes::kSoftness), 2);
  EXPECT_NEAR(element.Parameters().GetValue(TLimiterOpcodes::kInputGain), 6.0, 1e-5);
  TLimiterOpcodes read;
  read.SetSelection(TOpcodes::kSelectAll);
  element.GetParameters(read.GetRef());
  EXPECT_NEAR(read.GetValue(TLimiterOpcodes::kCeiling), -3.0, 1e-5);
  EXPECT_EQ(read.GetValue(TLimiterOpcodes::kSoftness), 2);
  qint32 rate = 44100, channels = 2, reserved = 3, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  // The delay of L - 1 = 5511 frames is reported as tail latency, and the plain latency stays 0.
  EXPECT_EQ(element.GetTailLatency(), 5511);
  EXPECT_EQ(element.GetLatency(), 0);
  qint32 out = 0;
  EXPECT_EQ(element.OnFormatChange(6, out, rate, reserved, flags), 0);
  EXPECT_EQ(out, 6);
  EXPECT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  // A rate too low for a look-ahead of two slots cannot start.
  rate = 8;
  // At 8 Hz the look-ahead is 8 / 8 = 1 slot. Inserting still succeeds; the refusal comes from
  // OnStartProcessing, which leaves the element without channels.
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(element.OnStartProcessing(nullptr, 0), 1012);
  EXPECT_FALSE(element.HasChannels());
}

using LimiterInAQueue = TQueueRunFixture;

TEST_F(LimiterInAQueue, TheQueueGetsEveryFrameBackDelayedAndLimited)
{
  // The reference is copied out, because the temporary set it comes from ends with this statement.
  const TPluginRef ref = TLimiterOpcodes().GetRef().ref;
  engine.AddInternalPlugIn(ref, QString(), QString(), LimiterFactories());
  for (int channels : {1, 2, 8}) {
    TSignal input(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < 30000; ++i)
        input[size_t(c)].push_back(float((1.5 + c) * std::sin(2 * M_PI * 440.0 * i / 44100.0)));
    TLimiterOpcodes initial;
    initial.SetValue(TLimiterOpcodes::kCeiling, -6.0);
    const TSignal out = RunThrough(ref, input, 44100, 2048, &initial.GetRef());
    for (int c = 0; c < channels; ++c) {
      // The offline pass hands the last look-ahead frames on when it stops.
      ASSERT_EQ(out[size_t(c)].size(), input[size_t(c)].size()) << channels;
      EXPECT_NEAR(PeakOf(out[size_t(c)]), 0.501187f, 1e-4) << channels << " channel " << c;
      // Each half-wave keeps its shape: only one gain per segment.
      const size_t mid = 10000 + 50;
      EXPECT_NEAR(out[size_t(c)][mid] / input[size_t(c)][mid],
                  out[size_t(c)][mid + 3] / input[size_t(c)][mid + 3], 1e-5);
    }
  }
}

// The element takes its starting values from the set passed to createElement: softness -4 has to
// arrive as the factor 0.04. The test owns both results, deleting the element and giving up its
// reference to the set with Release.
TEST(LimiterRegistration, TheRegistryCreatesTheElementAndFreshSets)
{
  TPluginRegistry registry;
  RegisterLimiter(registry);
  const TPluginRef ref = TLimiterOpcodes().GetRef().ref;
  TPluginInfo entry;
  ASSERT_TRUE(registry.Lookup(ref.GetKey(), entry));
  EXPECT_EQ(entry.Vendor, "Vantorell");
  EXPECT_EQ(entry.Category, "Mastering");
  TPluginFactories factories;
  ASSERT_TRUE(registry.GetCallbacks(ref, factories));
  TRefOpcodes* set = factories.createOpcodes();
  set->opcodes->SetValue(TLimiterOpcodes::kSoftness, -4);
  TPlugin* handle = factories.createElement(nullptr, nullptr, set);
  // The cast gives null for an element of another type, and the check after it stops the test
  // before the pointer is used.
  auto* element = dynamic_cast<TSonmiraLimiter*>(handle->element);
  ASSERT_TRUE(element);
  EXPECT_FLOAT_EQ(element->program.releaseFactor, 0.04f);
  delete element;
  set->opcodes->Release();
}

} // namespace
