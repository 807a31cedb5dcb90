/*
 * Checks float and int16 buffer kernels and the stereo mid/side transforms on small hand-computed
 * inputs; the tests share no state. The arithmetic kernels use values that float holds exactly, so
 * results are compared for equality, while the mid/side round trips allow a small tolerance.
 */
#include "foundation/dsp/VectorOps.h"
#include "foundation/dsp/MidSide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(VectorOps, FindMaxAbsAndMinMax)
{
  const std::vector<float> v{0.25f, -0.75f, 0.5f, 0.75f};
  int index = 99;
  EXPECT_EQ(VectorFindMaxAbs(v.data(), 4, &index), 0.75f);
  EXPECT_EQ(index, 1); // first of equal magnitudes
  EXPECT_EQ(VectorFindMaxAbs(v.data(), 4), 0.75f);
  EXPECT_EQ(VectorFindMaxAbs(v.data(), 0, &index), 0.0f);
  EXPECT_EQ(index, -1);
  // A value that is not a number never becomes the largest, in the vector
  // part or in the rest.
  for (size_t at : {3u, 17u, 18u}) {
    // Nineteen values leave three over for lanes of 4, 8 or 16, so index 3 falls in a full block
    // while 17 and 18 fall in the remainder.
    std::vector<float> withNan(19, 0.5f);
    withNan[at] = std::nanf("");
    EXPECT_EQ(VectorFindMaxAbs(withNan.data(), int(withNan.size())), 0.5f) << at;
  }

  // Running values are merged, not reset.
  float lo = -0.9f, hi = 0.1f;
  VectorFindMinMax(v.data(), 4, &lo, &hi);
  EXPECT_EQ(lo, -0.9f);
  EXPECT_EQ(hi, 0.75f);
}

TEST(VectorOps, ArithmeticKernels)
{
  const std::vector<float> a{1, 2, 3}, b{4, 5, 6};
  std::vector<float> out(3);
  VectorMulExt(a.data(), out.data(), 3, 2.0f);
  EXPECT_EQ(out, (std::vector<float>{2, 4, 6}));
  VectorMulToVectorExt(a.data(), b.data(), out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{4, 10, 18}));
  // From here each call works in place on the previous result, so the order matters: the first
  // element goes 4, -4, 0, 4, 3, 2.5.
  VectorMul(-1.0f, out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{-4, -10, -18}));
  VectorAddToVector(b.data(), out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{0, -5, -12}));
  VectorAddToVectorExt(a.data(), out.data(), 3, 4.0f);
  EXPECT_EQ(out, (std::vector<float>{4, 3, 0}));
  VectorSubFromVector(a.data(), out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{3, 1, -3}));
  VectorSubFromVectorExt(a.data(), out.data(), 3, 0.5f);
  EXPECT_EQ(out, (std::vector<float>{2.5f, 0, -4.5f}));

  EXPECT_EQ(VectorNorm(a.data(), a.data(), 3), 0.0f);
  // Three differences of 3 add up to 9; a Euclidean distance would be about 5.2.
  EXPECT_EQ(VectorNorm(a.data(), b.data(), 3), 9.0f);
}

TEST(VectorOps, FloatToInt16RoundsAndClips)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The sixth value is 1.5 steps of 1/32768 and must give 2, which truncation would miss. 1.0
  // scales to 32768, one past the int16 range, and becomes 32767; NaN becomes 0.
  const std::vector<float> in{0.0f, 1.0f, -1.0f, 1.5f, -1.5f, 0.5f / 32768.0f * 3.0f, nan, inf, -inf};
  std::vector<int16_t> out(in.size());
  VectorFloatToInt16(in.data(), out.data(), static_cast<int>(in.size()));
  EXPECT_EQ(out, (std::vector<int16_t>{0, 32767, -32768, 32767, -32768, 2, 0, 32767, -32768}));
}

TEST(VectorOps, ResizeInt16BufferKeepsContentsAndOnlyGrows)
{
  std::vector<int16_t> buffer{7, 8};
  ResizeInt16Buffer(buffer, 4);
  EXPECT_EQ(buffer, (std::vector<int16_t>{7, 8, 0, 0}));
  ResizeInt16Buffer(buffer, 1);
  EXPECT_EQ(buffer.size(), 4u);
}

TEST(VectorOps, BlankMeansExactlyZero)
{
  std::vector<float> v(64, 0.0f);
  EXPECT_TRUE(IsVectorBlank(v.data(), 64));
  // Tiny but not zero, so a threshold would wrongly call it blank. It is the last element, and a
  // length of 63 leaves it out again.
  v[63] = 1e-30f;
  EXPECT_FALSE(IsVectorBlank(v.data(), 64));
  EXPECT_TRUE(IsVectorBlank(v.data(), 63));
}

TEST(MidSide, RoundTripAndFoldDowns)
{
  std::vector<float> l{0.5f, -0.25f, 1.0f}, r{0.1f, 0.75f, -1.0f};
  std::vector<float> a = l, b = r;
  // Mid is half the sum and side half the difference: 0.5 and 0.1 give 0.3 and 0.2. Decoding adds
  // and subtracts them to get 0.5 and 0.1 back.
  StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideInput), a.data(), b.data(), 3);
  EXPECT_NEAR(a[0], 0.3f, 1e-7);
  EXPECT_NEAR(b[0], 0.2f, 1e-7);
  StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideOutput), a.data(), b.data(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(a[i], l[i], 4 * std::numeric_limits<float>::epsilon());
    EXPECT_NEAR(b[i], r[i], 4 * std::numeric_limits<float>::epsilon());
  }

  std::vector<float> m(3), s(3), o1(3), o2(3);
  LeftRightToMid(l.data(), r.data(), m.data(), 3);
  LeftRightToSide(l.data(), r.data(), s.data(), 3);
  StereoMidSideTransform(2, m.data(), s.data(), o1.data(), o2.data(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(o1[i], l[i], 1e-7);
    EXPECT_NEAR(o2[i], r[i], 1e-7);
  }
  for (int code : {4, 5}) {
    StereoMidSideTransform(code, l.data(), r.data(), o1.data(), o2.data(), 3);
    EXPECT_EQ(o1, code == 4 ? m : s);
    EXPECT_EQ(o2, o1);
  }
}

TEST(MidSide, EffectiveTransformTable)
{
  struct Case
  {
    int code, direction, expected;
  };
  // Codes 1 and 2 give 3 and 2 in opposite directions, 3 behaves as 1, and 4 and 5 apply in
  // direction 1 only, giving 0 in direction 2.
  for (const Case& c :
       {Case{0, 1, 0}, Case{1, 1, 3}, Case{1, 2, 2}, Case{2, 1, 2}, Case{2, 2, 3}, Case{3, 1, 3},
        Case{3, 2, 2}, Case{4, 1, 4}, Case{4, 2, 0}, Case{5, 1, 5}, Case{5, 2, 0}, Case{6, 1, 0}})
    EXPECT_EQ(ActualMidSizeTransform(c.code, c.direction), c.expected) << c.code << "/" << c.direction;
}
