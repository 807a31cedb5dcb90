/*
 * Drives the limiter plug-in through its AEffect descriptor, as a host would, with a small
 * callback standing in for that host. Create() sets the callback's answers and calls the entry
 * point; the tests then use dispatch, setParameter and processFloat and end with kClose, which
 * deletes the effect. The callback reads its answers from variables shared by the tests, so they
 * must be set before the effect is created.
 */
#include "engine/processors/builtin/TQbxLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The callback gets no pointer to a test object from these tests, so its answers live at file
// level.
QbxIntPtr s_versionAnswer = 0;
QbxIntPtr s_rate = 0;
bool s_input2Connected = true;

QbxIntPtr host(AEffect*, std::int32_t request, std::int32_t index, QbxIntPtr, void*, float)
{
  switch (request) {
  case QbxHostRequest::kVersion:
    return s_versionAnswer;
  case QbxHostRequest::kGetSampleRate:
    return s_rate;
  case QbxHostRequest::kPinConnected:
    // Zero means connected, so the answer is 1 just when input 2 is to look unplugged. Index 1 is
    // the second pin, counted from 0.
    return index == 1 && !s_input2Connected ? 1 : 0;
  default:
    return 0;
  }
}

AEffect* Create(QbxIntPtr rate)
{
  // The version has to be in place before the entry point runs, since a 0 makes it return null.
  // Setting it here also makes a test independent of one that left 0 behind.
  s_versionAnswer = 2400;
  s_rate = rate;
  return QbxLimiterMain(&host);
}

std::string Text(AEffect* effect, int opcode, int index)
{
  // The buffer is cleared first, so an opcode that writes nothing yields an empty string.
  char text[64] = {0};
  effect->dispatch(effect, opcode, index, 0, text, 0);
  return text;
}

} // namespace

TEST(TQbxLimiterTest, EntryAnswersNullForAHostWithoutVersion)
{
  s_versionAnswer = 0;
  EXPECT_EQ(QbxLimiterMain(&host), nullptr);
  EXPECT_EQ(QbxLimiterMain(nullptr), nullptr);
}

TEST(TQbxLimiterTest, IdentifiesItselfAsTheBuiltInLimiter)
{
  AEffect* effect = Create(44100);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->magic, kQbxEffectMagic);
  EXPECT_EQ(effect->programCount, 16);
  EXPECT_EQ(effect->parameterCount, 3);
  EXPECT_EQ(effect->inputCount, 2);
  EXPECT_EQ(effect->outputCount, 2);
  EXPECT_EQ(effect->pluginId, ('K' << 24) | ('v' << 16) | ('P' << 8) | 'M');
  // Both bits of 0x18 must be set; other flags are not looked at.
  EXPECT_EQ(effect->flags & 0x18, 0x18);
  EXPECT_EQ(Text(effect, QbxOpcode::kGetEffectName, 0), "Vivu Dedozi");
  EXPECT_EQ(Text(effect, QbxOpcode::kGetVendorText, 0), "Vantorell");
  EXPECT_EQ(effect->dispatch(effect, QbxOpcode::kGetCategory, 0, 0, nullptr, 0), 4);
  auto* limiter = static_cast<TQbxLimiter*>(AudioEffect::fromDescriptor(effect));
  EXPECT_STREQ(limiter->program(15).name, "Init");
  EXPECT_EQ(limiter->program(0).releaseFactor, 0.007f);
  // After this call neither `effect` nor `limiter` may be used.
  EXPECT_EQ(effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0), 1); // deletes; a leak would fail
}

// The range 0 to 1 is spread over the user range: 0.5 for the ceiling gives -18 + 0.5 * 18 = -9.
// Softness has eleven steps, so 0.62 becomes step 6, shown as -5 + 6 = 1 and read back as 0.6.
TEST(TQbxLimiterTest, ParametersMapAndReadBack)
{
  AEffect* effect = Create(44100);
  struct TCase
  {
    int index;
    float x;
    const char* text;
  } cases[] = {{0, 0.0f, "-12.00"}, {0, 1.0f, "24.00"}, {1, 0.5f, "-9.00"},
               {1, 1.0f, "0.00"},   {2, 0.62f, "1"},    {2, 0.0f, "-5"}};
  for (const TCase& c : cases) {
    effect->setParameter(effect, c.index, c.x);
    EXPECT_EQ(Text(effect, QbxOpcode::kGetParameterText, c.index), c.text) << c.index << " " << c.x;
    const float expected = c.index == 2 ? float(std::lround(10 * c.x)) / 10.0f : c.x;
    EXPECT_NEAR(effect->getParameter(effect, c.index), expected, 1e-5) << c.index;
  }
  EXPECT_EQ(Text(effect, QbxOpcode::kGetParameterName, 1), "Out Ceiling");
  EXPECT_EQ(Text(effect, QbxOpcode::kGetParameterLabel, 0), "dB");
  EXPECT_EQ(Text(effect, QbxOpcode::kGetParameterLabel, 2), "");

  // Programs: out of range is ignored, names are cut to the field.
  effect->dispatch(effect, QbxOpcode::kSetProgram, 0, 3, nullptr, 0);
  // Sixteen programs are numbered 0 to 15, so 16 leaves program 3 selected.
  effect->dispatch(effect, QbxOpcode::kSetProgram, 0, 16, nullptr, 0);
  EXPECT_EQ(effect->dispatch(effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0), 3);
  char longName[] = "A program name that is longer than the field";
  effect->dispatch(effect, QbxOpcode::kSetProgramName, 0, 0, longName, 0);
  EXPECT_EQ(Text(effect, QbxOpcode::kGetProgramName, 0), std::string(longName, 31));
  effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
}

// The look-ahead is 48000 / 8 = 6000 slots, which makes the delay 5999 frames. Frame 6000 then
// carries input frame 1, unchanged because 0.25 is under full scale.
TEST(TQbxLimiterTest, At48kHzTheLookAheadComesOutAsSilence)
{
  for (bool stereo : {true, false}) {
    s_input2Connected = stereo;
    AEffect* effect = Create(48000);
    effect->dispatch(effect, QbxOpcode::kSwitch, 0, 1, nullptr, 0);
    EXPECT_EQ(effect->latencyFrames, 5999);
    const int frames = 8000;
    std::vector<float> left(frames, 0.25f), right(frames, -0.25f);
    float* channels[] = {left.data(), right.data()};
    // Input and output are the same buffers, so this also covers processing in place.
    effect->processFloat(effect, channels, channels, frames);
    for (int i = 0; i < 5999; ++i)
      ASSERT_EQ(left[size_t(i)], 0.0f) << i;
    EXPECT_NEAR(left[6000], 0.25f, 1e-6);
    if (stereo) {
      EXPECT_NEAR(right[6000], -0.25f, 1e-6);
    }
    effect->dispatch(effect, QbxOpcode::kSwitch, 0, 0, nullptr, 0);
    effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  }
  // Later tests share this answer, so it goes back to connected.
  s_input2Connected = true;
}
