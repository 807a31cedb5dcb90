#include "engine/processors/builtin/TQbxLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QbxIntPtr s_versionAnswer = 0;

QbxIntPtr host(AEffect*, std::int32_t request, std::int32_t, QbxIntPtr, void*, float)
{
  return request == QbxHostRequest::kVersion ? s_versionAnswer : 0;
}

} // namespace

TEST(TQbxLimiterTest, EntryAnswersNullForAHostWithoutVersion)
{
  s_versionAnswer = 0;
  EXPECT_EQ(QbxLimiterMain(&host), nullptr);
  EXPECT_EQ(QbxLimiterMain(nullptr), nullptr);
}

TEST(TQbxLimiterTest, EntryCreatesTheEffectAndCloseEndsIt)
{
  s_versionAnswer = 2400;
  AEffect* effect = QbxLimiterMain(&host);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->magic, kQbxEffectMagic);
  EXPECT_EQ(effect->programCount, 16);
  EXPECT_EQ(effect->parameterCount, 3);
  EXPECT_EQ(effect->inputCount, 1);
  EXPECT_EQ(effect->outputCount, 2);
  auto* limiter = static_cast<TQbxLimiter*>(AudioEffect::fromDescriptor(effect));
  EXPECT_STREQ(limiter->program(15).name, "Init");
  EXPECT_EQ(limiter->program(0).releaseFactor, 0.007f);

  std::vector<float> input = {0.1f, -0.2f, 0.3f};
  std::vector<float> left(3), right(3);
  float* inputs[] = {input.data()};
  float* outputs[] = {left.data(), right.data()};
  effect->processFloat(effect, inputs, outputs, 3);
  EXPECT_EQ(left, input);
  EXPECT_EQ(right, input);

  EXPECT_EQ(effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0), 1); // deletes; a leak would fail
}
