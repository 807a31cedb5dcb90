#include "engine/processors/builtin/TQbxZizuzi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using QbxZizuzi::EDuckerState;
using QbxZizuzi::TQbxZizuzi;

namespace {

// Which of the pins 1 (second input), 2, 3 (side chain) and output 1 the
// host reports as connected.
bool s_pins[4] = {true, true, true, true};

QbxIntPtr host(AEffect*, std::int32_t request, std::int32_t index, QbxIntPtr value, void*, float)
{
  switch (request) {
  case QbxHostRequest::kVersion:
    return 2400;
  case QbxHostRequest::kGetSampleRate:
    return 1000; // round numbers of samples for the times
  case QbxHostRequest::kPinConnected:
    if (value == 0)
      return index >= 1 && index <= 3 && !s_pins[index - 1] ? 1 : 0;
    return index == 1 && !s_pins[3] ? 1 : 0;
  default:
    return 0;
  }
}

struct TDucker
{
  AEffect* effect = QbxZizuziMain(&host);
  TQbxZizuzi& Self() { return *static_cast<TQbxZizuzi*>(AudioEffect::fromDescriptor(effect)); }
  // Parameters in user units.
  void Set(float threshold, float damping, float fall, float rise, float hold, bool mix = false)
  {
    effect->setParameter(effect, 0, (threshold + 90) / 70);
    effect->setParameter(effect, 1, (damping + 60) / 60);
    effect->setParameter(effect, 2, fall);
    effect->setParameter(effect, 3, rise / 5);
    effect->setParameter(effect, 4, hold / 2);
    effect->setParameter(effect, 5, mix ? 1.0f : 0.0f);
    effect->dispatch(effect, QbxOpcode::kSwitch, 0, 1, nullptr, 0);
  }
  // Runs a main signal of 1 with the side chain `side` and answers the
  // gains applied, sample by sample.
  std::vector<float> Gains(const std::vector<float>& side, std::vector<float>* second = nullptr)
  {
    const int n = int(side.size());
    std::vector<float> main1(size_t(n), 1.0f), main2(size_t(n), 1.0f);
    std::vector<float> s1 = side, s2 = second ? *second : side;
    std::vector<float> out1(size_t(n), 0.0f), out2(size_t(n), 0.0f);
    float* inputs[] = {main1.data(), main2.data(), s1.data(), s2.data()};
    float* outputs[] = {out1.data(), out2.data()};
    effect->processFloat(effect, inputs, outputs, n);
    return out1;
  }
  ~TDucker() { effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0); }
};

// A side chain loud for `loud` samples and silent for `quiet` samples.
std::vector<float> Burst(int loud, int quiet, float level = 1.0f)
{
  std::vector<float> side(size_t(loud), level);
  side.resize(size_t(loud + quiet), 0.0f);
  return side;
}

} // namespace

TEST(TQbxZizuziTest, IdentifiesItselfAndMapsItsParameters)
{
  TDucker d;
  EXPECT_EQ(d.effect->inputCount, 4);
  EXPECT_EQ(d.effect->outputCount, 2);
  EXPECT_EQ(d.effect->pluginId, ('K' << 24) | ('v' << 16) | ('D' << 8) | 'k');
  char text[64] = "";
  EXPECT_EQ(d.effect->dispatch(d.effect, QbxOpcode::kGetEffectName, 0, 0, text, 0), 0);
  char feature[] = "4in2out", other[] = "sendQbxEvents";
  EXPECT_EQ(d.effect->dispatch(d.effect, QbxOpcode::kSupportsFeature, 0, 0, feature, 0), 1);
  EXPECT_EQ(d.effect->dispatch(d.effect, QbxOpcode::kSupportsFeature, 0, 0, other, 0), 0);
  struct TCase
  {
    int index;
    float x;
    const char* shown;
  } cases[] = {{0, 0.0f, "-90.00"}, {1, 0.5f, "-30.00"}, {2, 0.25f, "250"}, {3, 0.5f, "2500"},
               {4, 1.0f, "2000"},   {5, 0.4f, "Off"},    {5, 0.6f, "On"}};
  for (const TCase& c : cases) {
    d.effect->setParameter(d.effect, c.index, c.x);
    d.effect->dispatch(d.effect, QbxOpcode::kGetParameterText, c.index, 0, text, 0);
    EXPECT_STREQ(text, c.shown) << c.index;
    const float back = c.index == 5 ? (c.x > 0.5f ? 1.0f : 0.0f) : c.x;
    EXPECT_NEAR(d.effect->getParameter(d.effect, c.index), back, 1e-6) << c.index;
  }
}

TEST(TQbxZizuziTest, WithoutTimesTheGainJumpsWhereTheSmoothedPowerCrosses)
{
  TDucker d;
  d.Set(-20, -12, 0, 0, 0);
  const float level = 0.12f; // a power of 0.0144 against the threshold's 0.01
  const std::vector<float> gains = d.Gains(Burst(200, 200, level));
  const float damped = std::pow(10.0f, -12.0f / 20.0f);
  // The smoothed power of the test's own arithmetic decides the samples.
  const double c = std::exp(-1.0 / 10.0);
  double e = 0;
  int down = -1, up = -1;
  for (int i = 0; i < 400; ++i) {
    e = e * c + (i < 200 ? double(level) * level : 0.0) * (1 - c);
    if (down < 0 && float(e) > 0.01f)
      down = i;
    if (down >= 0 && up < 0 && i >= 200 && float(e) < float(std::pow(std::pow(10.0, -23.0 / 20.0), 2)))
      up = i;
  }
  ASSERT_GT(down, 0);
  ASSERT_GT(up, 200);
  EXPECT_EQ(gains[size_t(down - 1)], 1.0f);
  EXPECT_FLOAT_EQ(gains[size_t(down)], damped);
  EXPECT_FLOAT_EQ(gains[size_t(up - 1)], damped);
  EXPECT_EQ(gains[size_t(up)], 1.0f);
  EXPECT_EQ(d.Self().State(), EDuckerState::kOpen);
}

TEST(TQbxZizuziTest, HysteresisAndHoldKeepTheState)
{
  {
    // Between the thresholds (-21.5 dB against -20 and -23) nothing moves.
    TDucker d;
    d.Set(-20, -12, 0, 0, 0);
    const std::vector<float> gains = d.Gains(Burst(300, 0, std::pow(10.0f, -21.5f / 20.0f)));
    EXPECT_EQ(gains.back(), 1.0f);
    EXPECT_EQ(d.Self().State(), EDuckerState::kOpen);
  }
  {
    // A loud side chain during the hold time does not duck again before it ran out.
    TDucker d;
    d.Set(-20, -12, 0, 0, 0.1f); // 100 samples of hold
    std::vector<float> side = Burst(100, 60);
    const std::vector<float> again = Burst(100, 0);
    side.insert(side.end(), again.begin(), again.end());
    const std::vector<float> gains = d.Gains(side);
    const float damped = std::pow(10.0f, -12.0f / 20.0f);
    EXPECT_FLOAT_EQ(gains[99], damped);
    // Released while quiet, then held: the gain stays until the hold ends.
    int firstOpen = -1;
    for (int i = 100; i < 260; ++i)
      if (firstOpen < 0 && gains[size_t(i)] == 1.0f)
        firstOpen = i;
    ASSERT_GT(firstOpen, 100);
    for (int i = 100; i < firstOpen; ++i)
      EXPECT_FLOAT_EQ(gains[size_t(i)], damped) << i;
  }
}

TEST(TQbxZizuziTest, ZeroDampingKeepsTheGainWhileTheStatesMove)
{
  TDucker d;
  d.Set(-20, 0, 0.01f, 0.01f, 0);
  const std::vector<float> gains = d.Gains(Burst(200, 0));
  for (float g : gains)
    ASSERT_EQ(g, 1.0f);
  EXPECT_EQ(d.Self().State(), EDuckerState::kDucked);
}

TEST(TQbxZizuziTest, SideChainChannelsFollowTheConnectedPinsAndMixAddsThem)
{
  // Input 4 connected: the two side-chain powers are averaged, so a loud
  // channel beside a silent one is 3 dB quieter than alone.
  const float level = std::pow(10.0f, -18.5f / 20.0f); // -18.5 dB alone, -21.5 dB averaged
  {
    TDucker d;
    d.Set(-20, -12, 0, 0, 0);
    std::vector<float> silent(300, 0.0f);
    EXPECT_EQ(d.Gains(Burst(300, 0, level), &silent).back(), 1.0f);
  }
  s_pins[2] = false; // only input 3: a mono side chain
  {
    TDucker d;
    d.Set(-20, -12, 0, 0, 0);
    std::vector<float> silent(300, 0.0f);
    EXPECT_LT(d.Gains(Burst(300, 0, level), &silent).back(), 1.0f);
  }
  {
    // Mix mode with a mono side chain and two outputs adds it to both.
    TDucker d;
    d.Set(-90, 0, 0, 0, 0, true);
    std::vector<float> main1(4, 0.5f), main2(4, 0.25f), s1(4, 0.125f), s2(4, 9.0f), out1(4), out2(4);
    float* inputs[] = {main1.data(), main2.data(), s1.data(), s2.data()};
    float* outputs[] = {out1.data(), out2.data()};
    d.effect->processFloat(d.effect, inputs, outputs, 4);
    EXPECT_FLOAT_EQ(out1[3], 0.625f);
    EXPECT_FLOAT_EQ(out2[3], 0.375f);
  }
  s_pins[2] = true;
  s_pins[1] = s_pins[2] = false; // no side chain: the main signal passes
  {
    TDucker d;
    d.Set(-90, -12, 0, 0, 0);
    EXPECT_EQ(d.Gains(Burst(50, 0)).back(), 1.0f);
  }
  s_pins[1] = s_pins[2] = true;
}
