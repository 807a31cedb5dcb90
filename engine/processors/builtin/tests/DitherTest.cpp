/*
 * Checks the dither against a second, independent writing of its arithmetic and against the
 * statistics the noise ought to have. Settings builds a value set, TOpened opens an element with
 * it and pushes a single block through, and the queue fixture does the same over several blocks in
 * a running engine. The random generator starts from a fixed state, which is what allows
 * sample-exact comparison, but it also makes the results depend on block size and channel order.
 * The last tests look at noise power, its spread over frequency and the bit depth that sox
 * reports.
 */
#include "engine/processors/builtin/Dither.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/NoiseShaping.h"
#include "engine/processors/builtin/tests/BuiltInQueueFixture.h"
#include "foundation/dsp/RealFft.h"
#include "foundation/testkit/SoxReading.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// The two sines add up to at most 0.45, which leaves room for noise and shaping, and the phase
// shift of 0.7 per channel makes swapped channels show up.
float Music(int c, int64_t n)
{
  return float(0.4 * std::sin(2 * M_PI * 441.0 * double(n) / 44100.0 + 0.7 * c) +
               0.05 * std::sin(2 * M_PI * 5000.0 * double(n) / 44100.0));
}

// The arithmetic of the dither written out once more, block by block and
// channel by channel as the element goes, from the generator's first state.
class TReference
{
public:
  // One step is 2^-(bits-1), so 16 bits give 1/32768 of full scale. Shaping needs a coefficient
  // table, looked up here for 44100 and 48000 only; at other rates m_taps stays 0 and the noise
  // goes unshaped. Strengths 1 to 3 use 3, 6 or 9 taps, and 9 is the size of the arrays.
  TReference(int bits, int noise, int shaping, int rate, int channels)
      : m_step(std::ldexp(1.0, -(bits - 1))), m_bits(bits), m_noise(noise), m_channels(size_t(channels))
  {
    const int code = rate == 44100 ? 0 : rate == 48000 ? 1 : -1;
    if (shaping > 0 && code >= 0) {
      m_taps = 3 * shaping;
      const float* c = NoiseShapingCoefficients(code, noise == 2, shaping);
      for (int k = 0; k < m_taps; ++k)
        m_c[k] = c[k];
    }
  }
  // The channels draw from one generator, so the order of the loops is part of the result. With
  // plain triangular noise and 300 frames, channel 0 uses up 600 numbers before channel 1 draws
  // its first. Calls must therefore cover the same blocks as the element gets.
  void Block(TChannels& samples, size_t from, size_t count)
  {
    for (size_t c = 0; c < samples.size(); ++c)
      for (size_t i = from; i < from + count; ++i)
        samples[c][i] = One(m_channels[c], samples[c][i]);
  }

private:
  struct TState
  {
    // The last random number, the last rounding error and the past errors, newest first. They are
    // kept per channel, unlike the generator.
    double previous = 0, error = 0, h[9] = {};
  };
  double U()
  {
    // The multiplication wraps at 2^32 by design. State and factor are both odd, so the state
    // stays odd and can never get stuck at zero; the result lies between -0.5 and 0.5.
    m_state *= 663608941u;
    return m_state / 4294967296.0 - 0.5;
  }
  double Round(double v) const
  {
    const double q = v / m_step;
    // The cast cuts toward zero, so adding a half with the sign of q rounds halves away from zero:
    // -2.5 becomes -3.0 and then -3, 0.3 becomes 0.8 and then 0. The quotient must fit 32 bits;
    // Music at 24 bits reaches about 3.8 million.
    return double(int32_t(q > 0 ? q + 0.5 : q - 0.5)) * m_step;
  }
  float One(TState& s, float x)
  {
    double v = x;
    if (m_taps > 0) {
      // The newest error goes in before the weighted sum is taken, and the history moves on
      // afterwards, from the oldest entry down so that none is overwritten before it is copied.
      // Slot 0 is then stale until the next sample fills it.
      s.h[0] = s.error;
      double d = 0;
      for (int k = 0; k < m_taps; ++k)
        d += m_c[k] * s.h[k];
      for (int k = m_taps - 1; k > 0; --k)
        s.h[k] = s.h[k - 1];
      v = x - d;
    }
    double y;
    if (m_noise == 0) {
      // Without noise and shaping, 24 bits hand the sample through unrounded, and the state of the
      // channel is not touched.
      if (m_taps == 0 && m_bits == 24)
        return x;
      y = Round(v);
    } else if (m_noise == 1) {
      const double u1 = U();
      const double u2 = U();
      // Two uniform numbers of half a step either way sum to a triangular distribution reaching
      // one step either way.
      y = Round(v + (u1 + u2) * m_step);
    } else {
      const double u = U();
      // Subtracting the previous number from the new one gives noise that rises with frequency. It
      // takes one draw per sample instead of two and reaches up to two steps either way.
      y = Round(v + 2 * m_step * (u - s.previous));
      s.previous = u;
    }
    // The error is measured from v, after the shaping but before the noise was added, so the added
    // noise is shaped along with the rounding error.
    s.error = y - v;
    return float(y);
  }

  double m_step;
  int m_bits;
  int m_noise;
  int m_taps = 0;
  double m_c[9] = {};
  uint32_t m_state = 524287;
  std::vector<TState> m_channels;
};

// Active is set to 1 unless told otherwise, because a fresh set has it at 0 and the element would
// then pass audio through untouched.
DitherOpcodes Settings(int bits, int noise, int shaping, int active = 1)
{
  DitherOpcodes set;
  set.SetValue(DitherOpcodes::kBits, bits);
  set.SetValue(DitherOpcodes::kNoise, noise);
  set.SetValue(DitherOpcodes::kShaping, shaping);
  set.SetValue(DitherOpcodes::kActive, active);
  return set;
}

// Opens an element by hand at a rate and runs one block of the signal.
struct TOpened
{
  // Opening has to come before starting, and both before Process. The opening call takes its
  // arguments by reference, hence the local copies. The rate given here decides whether shaping is
  // available.
  TOpened(const DitherOpcodes& set, int rate, int channels) : element(nullptr, nullptr, &set.GetRef())
  {
    qint32 r = rate, c = channels, reserved = 0, flags = 0;
    EXPECT_EQ(element.OnInsertElement(r, c, reserved, flags), 0);
    EXPECT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  }
  // Takes at least one channel, and channels of equal length, since the frame count comes from the
  // first. The element keeps its generator and error state from one call to the next.
  TChannels Run(const TChannels& input)
  {
    const int channels = int(input.size());
    const int frames = int(input[0].size());
    TAudioBlockBuffer block(44100, frames, channels, TAudioBlockBuffer::kInPlace);
    block.SetLength(frames);
    for (int c = 0; c < channels; ++c)
      std::copy(input[size_t(c)].begin(), input[size_t(c)].end(), block.Work()[c]);
    EXPECT_EQ(element.Process(block, 0), frames);
    TChannels out(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
      out[size_t(c)].assign(block.Work()[c], block.Work()[c] + frames);
    return out;
  }
  Dither element;
};

TChannels Constant(int channels, int frames, float value)
{
  return TChannels(size_t(channels), std::vector<float>(size_t(frames), value));
}

TEST(DitherOpcodes, TextsAndTheSnappedResolution)
{
  DitherOpcodes set;
  const struct
  {
    int index;
    double value;
    const char* text;
  } cases[] = {{0, 8, " 8 Bits "},  {0, 3, " 8 Bits "},  {0, 12, "12 Bits "}, {0, 16.9, "16 Bits "},
               {0, 17, "20 Bits "}, {0, 21, "24 Bits "}, {1, -1, "  OFF  "},  {1, 1, " Type 1 "},
               {1, 5, " Type 2 "},  {2, 0, "  OFF  "},   {2, 2, " Type 2 "},  {2, 9, " Type 3 "},
               {3, 0, "  OFF  "},   {3, 1, " ON "}};
  // A resolution is first cut to a whole number and then raised to the next one offered: 16.9
  // shows as 16, 17 as 20 and 3 as 8. The other values are held at the ends of their range, so
  // noise 5 reads as type 2.
  for (const auto& c : cases) {
    set.SetValue(c.index, c.value);
    EXPECT_EQ(set.GetValueText(c.index), c.text) << c.index << " " << c.value;
    EXPECT_FALSE(set.IsChanged(c.index));
  }
  set.SetValue(DitherOpcodes::kBits, 17);
  EXPECT_EQ(set.GetValue(DitherOpcodes::kBits), 17);
  // Reading the text is what snaps the value; the text itself is not looked at.
  (void)set.GetValueText(DitherOpcodes::kBits);
  EXPECT_EQ(set.GetValue(DitherOpcodes::kBits), 20) << "reading the text snaps the stored value";
  TParameterInfo info;
  set.GetParameterInfo(DitherOpcodes::kActive, info);
  EXPECT_TRUE(info.hidden);
  set.GetParameterInfo(DitherOpcodes::kBits, info);
  EXPECT_FALSE(info.hidden);
  EXPECT_EQ(info.kind, 7);
  EXPECT_EQ(info.step, 4);
  const DitherOpcodes defaults;
  EXPECT_EQ(defaults.Value(0), 16);
  EXPECT_EQ(defaults.Value(1), 1);
  EXPECT_EQ(defaults.Value(2), 3);
  EXPECT_EQ(defaults.Value(3), 0);
}

TEST(DitherPlugin, ChoosesTheKernelByNoiseShapingRateAndActive)
{
  using K = Dither::EKernel;
  const struct
  {
    int rate, noise, shaping, active;
    K kernel;
  } cases[] = {{44100, 0, 0, 1, K::kQuantise},     {44100, 1, 0, 1, K::kTpdf},
               {44100, 2, 0, 1, K::kHighPassTpdf}, {44100, 0, 1, 1, K::kShapedQuantise},
               {48000, 1, 3, 1, K::kShapedTpdf},   {48000, 2, 2, 1, K::kShapedHighPassTpdf},
               {96000, 1, 3, 1, K::kTpdf},         {88200, 2, 1, 1, K::kHighPassTpdf},
               {44100, 1, 3, 0, K::kPassThrough},  {44100, 7, 3, 1, K::kPassThrough}};
  // Shaping drops out at 96000 and 88200 while the noise stays. An unknown noise type such as 7
  // passes audio through, just as an inactive element does.
  for (const auto& c : cases) {
    const DitherOpcodes set = Settings(16, c.noise, c.shaping, c.active);
    TOpened opened(set, c.rate, 2);
    EXPECT_EQ(opened.element.Kernel(), c.kernel)
        << c.rate << " Hz, noise " << c.noise << ", shaping " << c.shaping << ", active " << c.active;
  }
}

TEST(DitherPlugin, ChangingOnlyTheNoiseKeepsTheLoadedWeights)
{
  TOpened opened(Settings(16, 1, 2), 44100, 2);
  const float* plain = NoiseShapingCoefficients(0, false, 2);
  const float* highPass = NoiseShapingCoefficients(0, true, 2);
  ASSERT_EQ(opened.element.Taps(), 6);
  EXPECT_EQ(opened.element.Coefficients()[0], double(plain[0]));
  DitherOpcodes edit = Settings(16, 2, 2);
  // Selecting one index applies that value alone. The set also carries shaping 2, but it is not
  // acted on until it is selected further down, and only then are the high-pass weights loaded.
  edit.SetSelection(DitherOpcodes::kNoise);
  opened.element.SetParameters(edit.GetRef());
  EXPECT_EQ(opened.element.Kernel(), Dither::EKernel::kShapedHighPassTpdf);
  EXPECT_EQ(opened.element.Coefficients()[0], double(plain[0])) << "until the shaping is applied again";
  edit.SetSelection(DitherOpcodes::kShaping);
  opened.element.SetParameters(edit.GetRef());
  EXPECT_EQ(opened.element.Coefficients()[0], double(highPass[0]));
}

TEST(DitherPlugin, PassesAudioUnchangedWhereItShould)
{
  // Most of these values lie between the steps of 8 and 16 bits, so rounding of any kind would
  // break the exact comparison.
  const TChannels input = {std::vector<float>{0.1f, -0.3333333f, 0.7654321f, 1e-7f, -1.0f}};
  // 24 bits without noise or shaping, and anything while not active.
  for (const DitherOpcodes& set : {Settings(24, 0, 0), Settings(16, 1, 3, 0), Settings(8, 2, 3, 0)}) {
    TOpened opened(set, 44100, 1);
    EXPECT_EQ(opened.Run(input), input);
  }
  // The master section's bypass opcode.
  TOpened opened(Settings(8, 1, 0), 44100, 1);
  // The settings are active with noise at 8 bits, so only the bypass can explain an unchanged
  // output.
  opened.element.Dispatcher(Dither::kOpSetBypassFlag, nullptr, 1, nullptr);
  EXPECT_TRUE(opened.element.Handle().IsBypassed());
  EXPECT_EQ(opened.Run(input), input);
  EXPECT_EQ(opened.element.ProcessFinal(*std::make_unique<TAudioBlockBuffer>(44100, 4, 1, 1)), -1011);
}

TEST(DitherPlugin, AResolutionOf17QuantisesWith17Bits)
{
  const double step = std::ldexp(1.0, -16);
  // No text is read from the set, so 17 is not snapped to 20. With 20 bits the step would be an
  // eighth as large, and 0.3 of a step here would round to 2 of those instead of to 0.
  TOpened opened(Settings(17, 0, 0), 44100, 1);
  const TChannels out =
      opened.Run({std::vector<float>{float(0.3 * step), float(0.6 * step), float(-2.5 * step)}});
  EXPECT_EQ(out[0][0], 0.0f);
  EXPECT_EQ(out[0][1], float(step));
  EXPECT_EQ(out[0][2], float(-3 * step)) << "half away from zero";
}

TEST(DitherPlugin, SamplesFarBeyondFullScaleStayAtTheEndsOfTheRange)
{
  TOpened opened(Settings(24, 1, 0), 44100, 1);
  const TChannels out = opened.Run({std::vector<float>{1e6f, -1e6f, 0.5f}});
  // In steps of 2^-23, 1e6 is about 8.4e12 and far outside 32 bits, so the result is held at the
  // largest integer, which scales back to about 256.
  const double limit = 2147483647.0 * std::ldexp(1.0, -23);
  EXPECT_NEAR(out[0][0], limit, 1) << "held, not wrapped to a negative value";
  EXPECT_NEAR(out[0][1], -limit, 1);
  // Noise of up to one step plus rounding of half a step moves the sample by at most about 1.8e-7.
  EXPECT_NEAR(out[0][2], 0.5f, 1e-6);
}

class TDitherQueue : public TBuiltInQueueTest
{
protected:
  TDitherQueue()
  {
    TPluginRegistry registry;
    RegisterDither(registry);
    Enter(registry, m_ref);
  }
  const TPluginRef m_ref = DitherOpcodes().GetRef().ref;
};

// The exact output of every kernel from the fixed seed, for every channel
// count and every resolution offered, over several blocks.
TEST_F(TDitherQueue, EveryKernelGivesTheExactSeededOutput)
{
  const struct
  {
    int noise, shaping;
  } kernels[] = {{0, 0}, {1, 0}, {2, 0}, {0, 3}, {1, 1}, {1, 3}, {2, 2}};
  int run = 0;
  for (int channels = 1; channels <= 8; ++channels) {
    for (int bits : {8, 12, 16, 20, 24}) {
      // Every kernel for stereo; a rotating one keeps the other counts short.
      for (size_t k = 0; k < std::size(kernels); ++k) {
        // The run number advances once per pair of channel count and resolution. Three channels at
        // 8 bits is run 10, which picks kernel 10 % 7 = 3, shaping without noise.
        if (channels != 2 && k != size_t(run % int(std::size(kernels))))
          continue;
        SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(bits) + " bits, noise " +
                     std::to_string(kernels[k].noise) + ", shaping " + std::to_string(kernels[k].shaping));
        DitherOpcodes set = Settings(bits, kernels[k].noise, kernels[k].shaping);
        const int blockSize = 300;
        const TChannels out = Run({.processor = m_ref,
                                   .initial = &set,
                                   .channels = channels,
                                   .outputChannels = channels,
                                   .blocks = 3,
                                   .blockSize = blockSize,
                                   .signal = Music});
        // Filled with the input first; the reference then replaces it in place.
        TChannels expected(size_t(channels), std::vector<float>(size_t(3 * blockSize)));
        for (int c = 0; c < channels; ++c)
          for (int n = 0; n < 3 * blockSize; ++n)
            expected[size_t(c)][size_t(n)] = Music(c, n);
        // One reference serves the three blocks, so generator and error history carry over from
        // block to block as they do in the element. Its blocks must be as long as those of the
        // queue, or the random numbers would fall on other samples.
        TReference reference(bits, kernels[k].noise, kernels[k].shaping, 44100, channels);
        for (int b = 0; b < 3; ++b)
          reference.Block(expected, size_t(b * blockSize), size_t(blockSize));
        ASSERT_EQ(out, expected);
        // On the grid of the resolution (24 bits without noise is left alone).
        if (bits < 24 || kernels[k].noise != 0 || kernels[k].shaping != 0) {
          const double scale = std::ldexp(1.0, bits - 1);
          // A value on the grid becomes a whole number when scaled: 0.25 at 16 bits is 8192. Float
          // holds up to 24 significant bits, so the test can be exact.
          for (const auto& channel : out)
            for (float v : channel)
              ASSERT_EQ(std::fmod(double(v) * scale, 1.0), 0.0) << v;
        }
      }
      ++run;
    }
  }
}

// Triangular dither makes the requantised signal unbiased, with a total
// error power that does not depend on where the signal lies between two
// steps: a quarter step squared for plain dither, three quarters for the
// high-pass kind (its noise spans four steps). Without noise the error is
// the fixed rounding error.
TEST(DitherStatistics, TriangularNoiseMeanAndPower)
{
  // With 65536 frames the mean of plain dither strays by about 0.002 of a step, well within the
  // tolerance of 0.02.
  const int frames = 1 << 16;
  for (double offset : {0.0, 0.25, 0.5, 0.8}) {
    for (int noise : {0, 1, 2}) {
      TOpened opened(Settings(16, noise, 0), 44100, 1);
      const double step = std::ldexp(1.0, -15);
      const float x = float((100 + offset) * step);
      const TChannels out = opened.Run(Constant(1, frames, x));
      double sum = 0, power = 0;
      for (float y : out[0]) {
        sum += double(y) - x;
        power += (double(y) - x) * (double(y) - x);
      }
      // Both figures are in units of one step, so the limits below do not depend on the
      // resolution.
      const double mean = sum / frames / step;
      const double variance = power / frames / (step * step) - mean * mean;
      SCOPED_TRACE("offset " + std::to_string(offset) + ", noise " + std::to_string(noise));
      if (noise == 0) {
        const double at = double(x) / step;
        // Computed from x as stored in float. At 100.25 steps the result is 100 and the error
        // -0.25; at 100.5 it is 101 and the error +0.5.
        const double fixed = (at > 0 ? std::floor(at + 0.5) : std::ceil(at - 0.5)) - at;
        EXPECT_NEAR(mean, fixed, 1e-9);
        EXPECT_NEAR(variance, 0, 1e-9);
      } else {
        EXPECT_NEAR(mean, 0, 0.02);
        EXPECT_NEAR(variance, noise == 1 ? 0.25 : 0.75, 0.03);
      }
    }
  }
}

// Band powers of the requantisation error of silence, from averaged FFTs.
struct TBands
{
  double low = 0;  // up to 4 kHz
  double high = 0; // 15 to 20 kHz
};

// Returns the mean power per bin, not the total, so that bands of different width compare directly
// and flat noise gives a ratio near 1. The element runs once over the whole length, which is then
// cut into 32 pieces for averaging.
TBands ErrorBands(const DitherOpcodes& set, int rate)
{
  const int n = 4096;
  const int pieces = 32;
  TOpened opened(set, rate, 1);
  // A signal far below one step: the output is the shaped noise itself.
  const TChannels out = opened.Run(Constant(1, n * pieces, 1e-9f));
  TBands bands;
  int lowBins = 0, highBins = 0;
  std::vector<float> piece(static_cast<size_t>(n));
  for (int p = 0; p < pieces; ++p) {
    std::copy_n(out[0].begin() + p * n, n, piece.begin());
    // The window must be applied before the transform; it keeps strong high bands from leaking
    // into the weak low one.
    VectorApplyBlackmanHarris(piece.data(), n);
    fftr(piece.data(), n);
    for (int k = 1; k < n / 2; ++k) {
      const double hz = double(k) * rate / n;
      // The transform packs its result in place, the two parts of bin k at k and n - k. Bins 0 and
      // n/2 have no such pair and are left out by the loop bounds.
      const double power =
          double(piece[size_t(k)]) * piece[size_t(k)] + double(piece[size_t(n - k)]) * piece[size_t(n - k)];
      if (hz > 100 && hz < 4000) {
        bands.low += power;
        ++lowBins;
      } else if (hz > 15000 && hz < 20000) {
        bands.high += power;
        ++highBins;
      }
    }
  }
  bands.low /= lowBins;
  bands.high /= highBins;
  return bands;
}

// The ratio of the two bands is judged for each rate and noise type, first without shaping as a
// baseline and then at the three strengths.
TEST(DitherStatistics, ShapedNoiseLiesAboveTheCornerUnshapedIsFlat)
{
  for (int rate : {44100, 48000}) {
    for (int noise : {1, 2}) {
      const TBands flat = ErrorBands(Settings(16, noise, 0), rate);
      if (noise == 1)
        EXPECT_NEAR(flat.high / flat.low, 1.0, 0.25) << rate << ": white without shaping";
      else
        EXPECT_GT(flat.high / flat.low, 3.0) << rate << ": high-pass noise rises by itself";
      for (int shaping = 1; shaping <= 3; ++shaping) {
        const TBands shaped = ErrorBands(Settings(16, noise, shaping), rate);
        SCOPED_TRACE(std::to_string(rate) + " Hz, noise " + std::to_string(noise) + ", shaping " +
                     std::to_string(shaping));
        EXPECT_GT(shaped.high / shaped.low, 10.0);
        EXPECT_LT(shaped.low, flat.low) << "less noise where the ear is most sensitive";
      }
    }
  }
  // At a rate without filters the shaping falls back to the plain noise.
  const TBands at96 = ErrorBands(Settings(16, 1, 3), 96000);
  EXPECT_NEAR(at96.high / at96.low, 1.0, 0.25);
}

// sox reads the bit depth the output really uses.
TEST(DitherStatistics, SoxSeesTheBitDepthOfTheOutput)
{
  QTemporaryDir dir;
  for (int bits : {8, 12, 16, 20}) {
    TOpened opened(Settings(bits, 1, 3), 44100, 1);
    TChannels input(1, std::vector<float>(44100));
    for (int i = 0; i < 44100; ++i)
      input[0][size_t(i)] = 1.5f * Music(0, i); // the top bit in use, never clipped
    const TChannels out = opened.Run(input);
    const QString path = dir.filePath(QStringLiteral("d%1.f32").arg(bits));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(out[0].data()), qint64(out[0].size() * sizeof(float)));
    // Closing writes out what is still buffered, so sox finds the whole file.
    file.close();
    QString report;
    // Raw data has no header, so format, byte order, rate and channel count are spelled out. The
    // floats are written as they lie in memory, which matches -L on a little-endian machine.
    ASSERT_TRUE(RunSox({"-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-r", "44100", "-c", "1", path,
                        "-n", "stats"},
                       &report))
        << report.toStdString();
    const QRegularExpressionMatch match = QRegularExpression("Bit-depth\\s+(\\d+)/(\\d+)").match(report);
    ASSERT_TRUE(match.hasMatch()) << report.toStdString();
    // The first number of the pair is the depth in use, the second the depth of the container.
    EXPECT_EQ(match.captured(1).toInt(), bits) << report.toStdString();
  }
}

} // namespace
