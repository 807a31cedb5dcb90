/*
 * Pins the numbers behind fade shapes and curves: shape to envelope bits, shape to curve code and
 * back, curve code to gain, and packed envelope bits to a value. The tests share no state. Most
 * expected gains are worked out by formula and compared to within 1e-6.
 */
#include "model/audio/EFadeShape.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FadeShape, ShapeAndCurveCodeTable)
{
  // Indexed by shape. The bits do not rise with it: shape 4 has 0x600000, while 5 and 6 have
  // 0x400000 and 0x500000.
  const qint32 envelopeBits[] = {0, 0x100000, 0x200000, 0x300000, 0x600000, 0x400000, 0x500000};
  for (qint32 shape = 0; shape <= 6; ++shape) {
    EXPECT_EQ(FadeShapeToEnvelopeBits(shape), envelopeBits[shape]) << shape;
    EXPECT_EQ(CurveCodeToFadeShape(FadeShapeToCurveCode(shape)), shape);
  }
  EXPECT_EQ(FadeShapeToCurveCode(7), kCurveLinear);
  EXPECT_EQ(FadeShapeToCurveCode(-1), kCurveLinear);
}

TEST(FadeShape, CurveGains)
{
  struct Case
  {
    qint32 code;
    double x, gain;
  };
  // Positions outside 0 to 1 are clamped, so the square at -1 gives 0 and not 1. The unknown code
  // 99 acts as linear.
  for (const Case& c :
       {Case{kCurveLinear, 0.25, 0.25}, Case{kCurveSine, 0.5, std::sin(M_PI / 4)},
        Case{kCurveSquareRoot, 0.25, 0.5}, Case{kCurveSinusoid, 0.5, 0.5},
        Case{kCurveSinusoid, 0.25, (std::sin(-M_PI / 4) + 1) / 2}, Case{kCurveSquare, 0.5, 0.25},
        Case{kCurveExponential, 1.0, 1.0}, Case{kCurveExponential, 0.0, 0.0},
        Case{kCurveLogarithmic, 1.0, 1.0}, Case{kCurveLogarithmic, 0.1, std::log(101.0) / 6.9087548},
        Case{kCurveLinear, 1.5, 1.0}, Case{kCurveSquare, -1.0, 0.0}, Case{99, 0.3, 0.3}})
    EXPECT_NEAR(CurveGain(c.code, c.x), c.gain, 1e-6) << c.code << " " << c.x;
}

TEST(FadeShape, EnvelopeCurveValueOptions)
{
  const int square = kCurveSquare << kEnvelopeCurveShift;
  struct Case
  {
    // At 0.5 the square gives c = 0.25: option 0x40000 yields 1 - c = 0.75, 0x80000 yields sqrt(1
    // - c * c), and 0xC0000 the mean of the two.
    int option;
    double position, value;
  };
  // c is x^2; the options take it at 1 - position.
  for (const Case& c : {Case{0, 0.0, 0.0}, Case{0, 0.5, 0.25}, Case{0, 1.0, 1.0}, Case{0x40000, 0.0, 0.0},
                        Case{0x40000, 0.5, 0.75}, Case{0x40000, 1.0, 1.0}, Case{0x80000, 0.0, 0.0},
                        Case{0x80000, 0.5, std::sqrt(1 - 0.0625)}, Case{0x80000, 1.0, 1.0},
                        Case{0xC0000, 0.5, (0.75 + std::sqrt(1 - 0.0625)) / 2}, Case{0xC0000, 1.0, 1.0},
                        Case{0xC0000, 0.0, 0.0}})
    EXPECT_NEAR(EnvelopeCurveValue(square | c.option, c.position), c.value, 1e-6)
        << std::hex << c.option << " " << c.position;
}
