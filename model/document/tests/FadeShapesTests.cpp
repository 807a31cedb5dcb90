/*
 * Checks the fade shapes from four sides: the gain curves with their names, the fading of audio
 * blocks, the outlines drawn for icons, and the shape remembered for each direction. The block
 * tests feed constant ones through Faded, so each output sample is the gain itself. A TFadeState
 * carries the position from one block to the next, and the result must therefore not depend on how
 * the frames are divided. The remembered shapes live outside the tests, and the test that changes
 * them sets both to linear at its end.
 */
#include "model/document/FadeShapes.h"

#include "model/audio/TChannelBuffers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FadeShapesTest, GainsAndNamesOfEveryShape)
{
  // The halves follow from each formula: Exponential+ gives (10 - 1) / 99, about 0.091, since
  // exp(2.3025851) is about 10, and Log gives about 0.9. The last two rows, 7 and -1, are no known
  // shapes and must fall back to linear in both name and gain.
  const struct
  {
    qint32 shape;
    const char* name;
    double half; // the gain at x = 0.5
  } cases[] = {
      {kFadeLinear, "Linear", 0.5},
      {kFadeSinus, "Sinus (*)", std::sin(M_PI / 4)},
      {kFadeSquareRoot, "Square-Root (*)", std::sqrt(0.5)},
      {kFadeSinusoid, "Sinusoid", 0.5},
      {kFadeLog, "Log", std::log(501.0) / 6.9087548},
      {kFadeExponential, "Exponential", 0.25},
      {kFadeExponentialPlus, "Exponential+", (std::exp(4.6051702 * 0.5) - 1) / 99},
      {7, "Linear", 0.5},
      {-1, "Linear", 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFadeShapeName(c.shape), c.name) << c.shape;
    EXPECT_FLOAT_EQ(GetFadeGain(c.shape, 0.5), float(c.half)) << c.shape;
    EXPECT_NEAR(GetFadeGain(c.shape, 0.0), 0.0f, 1e-7) << c.shape;
    const float end = GetFadeGain(c.shape, 1.0);
    EXPECT_NEAR(end, 1.0f, 1e-6) << c.shape;
    // The tolerance above would let a gain slightly over 1 pass; this bound does not, because such
    // a gain would lift a full-scale sample beyond full scale.
    EXPECT_LE(end, 1.0f) << c.shape;
  }
  EXPECT_EQ(FadeShapeList().size(), 7);
  EXPECT_EQ(FadeShapeList().front(), kFadeLinear);
  EXPECT_EQ(FadeShapeList().back(), kFadeExponentialPlus);
}

// Runs a fade over the frames in blocks of the given size.
std::vector<float> Faded(bool fadeIn, qint32 shape, qint64 length, qint64 blockFrames)
{
  // The second value is the position, starting at 0. The state is made once, outside the loop, so
  // that every block continues where the one before it stopped.
  TFadeState state{length, 0, shape, fadeIn};
  TChannelBuffers input, output;
  input.Resize(2, blockFrames);
  std::vector<float> result;
  for (qint64 done = 0; done < length; done += blockFrames) {
    // The last block may be short: 1000 frames in blocks of 7 make 142 full blocks and one of 6.
    const qint64 frames = std::min(blockFrames, length - done);
    for (qint64 j = 0; j < frames; ++j)
      input[0][j] = input[1][j] = 1.0f;
    qint64 outputFrames = 0;
    EXPECT_EQ(FadeBlock(state, input, frames, output, outputFrames, 0), 1);
    EXPECT_EQ(outputFrames, frames);
    EXPECT_EQ(output.GetChannelCount(), 2);
    for (qint64 j = 0; j < frames; ++j) {
      EXPECT_EQ(output[0][j], output[1][j]);
      result.push_back(output[0][j]);
    }
  }
  EXPECT_TRUE(output.CheckGuards());
  return result;
}

TEST(FadeShapesTest, LinearFadesOverFourFrames)
{
  // The gain is taken at position / length, so frame 3 of 4 fades in to 0.75. A gain of 1 would
  // belong to the frame after the fade; the fade out mirrors this and ends at 0.25, not 0.
  EXPECT_EQ(Faded(true, kFadeLinear, 4, 4), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(Faded(false, kFadeLinear, 4, 4), (std::vector<float>{1, 0.75f, 0.5f, 0.25f}));
}

TEST(FadeShapesTest, BlockSizeDoesNotChangeTheFade)
{
  // The vectors are compared for exact equality, so even a rounding difference that builds up from
  // block to block would fail.
  const std::vector<float> whole = Faded(false, kFadeSinusoid, 1000, 1000);
  EXPECT_EQ(Faded(false, kFadeSinusoid, 1000, 7), whole);
  EXPECT_EQ(Faded(false, kFadeSinusoid, 1000, 1), whole);
}

TEST(FadeShapesTest, EndOfProcessingAndEmptyBlocksTouchNothing)
{
  TFadeState state{10, 3, kFadeLinear, true};
  TChannelBuffers input, output;
  input.Resize(1, 4);
  // The value -1 is no possible frame count, so any write to it by the two calls below shows.
  qint64 outputFrames = -1;
  // With 2 as the last argument the call answers 3 and ignores the 4 frames offered. An empty
  // block answers 1 like an ordinary one, yet must also leave the position and the output alone.
  EXPECT_EQ(FadeBlock(state, input, 4, output, outputFrames, 2), 3);
  EXPECT_EQ(FadeBlock(state, input, 0, output, outputFrames, 0), 1);
  EXPECT_EQ(outputFrames, -1);
  EXPECT_EQ(state.position, 3);
  EXPECT_EQ(output.GetChannelCount(), 0);
}

TEST(FadeShapesTest, IconCurves)
{
  // Size 32: 113 points, t = i / 112, of the complementary sine mirrored.
  const QPolygonF out = FadeShapeIconPoints("@fade_out_sinus_ep", 32);
  // Points lie a quarter pixel apart between margins of 2, which gives 4 * (size - 4) + 1 of them:
  // 113 for 32, 49 for 16, a single one for 4, and none for 3.
  ASSERT_EQ(out.size(), 113);
  const int curve = FadeShapeToEnvelopeBits(kFadeSinus) | kEnvelopeCurveOptionPower;
  for (int i : {0, 40, 112}) {
    EXPECT_DOUBLE_EQ(out[i].x(), i * 0.25 + 2);
    // The curve is read at 1 - t because it is a fade out. Values 0 to 1 map to y from 30 up to 2,
    // as y grows downwards.
    EXPECT_DOUBLE_EQ(out[i].y(), 30 - EnvelopeCurveValue(curve, 1 - i / 112.0) * 28);
  }
  // A fade in rises from the bottom (large y) to the top.
  const QPolygonF in = FadeShapeIconPoints("@fade_in_exp_plus", 16);
  ASSERT_EQ(in.size(), 49);
  EXPECT_GT(in.first().y(), in.last().y());
  // Unknown parts are linear; tiny icons have no line.
  EXPECT_EQ(FadeShapeIconPoints("@fade_in_nonsense", 16), FadeShapeIconPoints("@fade_in_linear", 16));
  EXPECT_EQ(FadeShapeIconPoints("@fade_in_linear", 4).size(), 1);
  EXPECT_TRUE(FadeShapeIconPoints("@fade_in_linear", 3).isEmpty());
}

TEST(FadeShapesTest, LastChosenShapeIsKeptPerDirection)
{
  SetLastFadeShape(true, kFadeLog);
  SetLastFadeShape(false, kFadeSinus);
  EXPECT_EQ(LastFadeShape(true), kFadeLog);
  EXPECT_EQ(LastFadeShape(false), kFadeSinus);
  // Both directions go back to linear, since the choice outlasts this test and others in the same
  // process would see it.
  SetLastFadeShape(true, kFadeLinear);
  SetLastFadeShape(false, kFadeLinear);
}

} // namespace
