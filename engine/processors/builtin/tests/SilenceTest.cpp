// The built-in "Silence": its two parameters, the zeros it puts before and
// after the audio of an offline pass, and that it adds nothing elsewhere.
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/TSilencePlugin.h"
#include "engine/processors/builtin/tests/QueueRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Both parameters share one description: whole milliseconds from 0 to 60000, in steps of 1.
TEST(SilenceOpcodes, DescribesItsTwoParametersAndTruncatesIntoTheirRange)
{
  TSilenceOpcodes set;
  EXPECT_EQ(set.GetValue(TSilenceOpcodes::kStart), 0);
  EXPECT_EQ(set.GetValue(TSilenceOpcodes::kEnd), 0);
  EXPECT_EQ(set.GetParameterName(0), "Start");
  EXPECT_EQ(set.GetParameterName(1), "End");
  EXPECT_STREQ(set.GetParameterTag(0), "Before");
  EXPECT_STREQ(set.GetParameterTag(1), "After");
  EXPECT_EQ(set.GetParameterTag(2), nullptr);
  for (int index : {0, 1}) {
    TParameterInfo info;
    set.GetParameterInfo(index, info);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(info.minimum, 0);
    EXPECT_EQ(info.maximum, 60000);
    EXPECT_EQ(info.step, 1);
    EXPECT_EQ(info.unit, "ms");
  }
  // Fractions are cut, not rounded, so 500.9 becomes 500. Values beyond the range stop at its
  // ends, and not-a-number becomes 0. Converting infinity or 1e12 straight to int is undefined in
  // C++, so the limits have to apply before the conversion.
  const struct
  {
    double given;
    int stored;
  } cases[] = {{500.9, 500},
               {0.4, 0},
               {60000, 60000},
               {-5, 0},
               {1e12, 60000},
               {std::numeric_limits<double>::infinity(), 60000},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    set.SetValue(TSilenceOpcodes::kEnd, c.given);
    EXPECT_TRUE(set.IsChanged(TSilenceOpcodes::kEnd)) << c.given;
    EXPECT_EQ(set.GetValue(TSilenceOpcodes::kEnd), c.stored) << c.given;
  }
}

TEST(SilenceRegistration, IsListedInTheSpecialGroupAndCreatesItsElement)
{
  TPluginRegistry registry;
  RegisterSilence(registry);
  const TPluginRef ref = TSilenceOpcodes().GetRef().ref;
  EXPECT_EQ(ref.GetName(), "Silence");
  EXPECT_EQ(ref.GetType(), kPluginTypeBuiltIn);
  TPluginInfo entry;
  ASSERT_TRUE(registry.Lookup(ref.GetKey(), entry));
  EXPECT_EQ(entry.Vendor, "Vantorell");
  EXPECT_EQ(entry.SpecialGroup, "Special");
  TRefOpcodes* set = entry.CreateOpcodes();
  ASSERT_TRUE(set && set->opcodes);
  // Set before the element is created, since the element takes its starting values from this set
  // at that moment.
  set->opcodes->SetValue(TSilenceOpcodes::kStart, 250);
  TPlugin* handle = entry.CreateElement(nullptr, nullptr, set);
  ASSERT_TRUE(handle && handle->element);
  auto* element = dynamic_cast<TSilencePlugin*>(handle->element);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->Parameters().StartMs(), 250) << "the initial values are copied in";
  EXPECT_TRUE(entry.CreateUi) << "the generic editor shows it";
  delete element;
  // The set still belongs to the test after the element is gone.
  set->opcodes->Release();
}

// Without an offline queue around it (here: no queue at all), a block
// passes as it is.
TEST(SilencePlugin, AddsNothingOutsideAnOfflineQueue)
{
  TSilenceOpcodes initial;
  // In an offline queue at 44100 Hz this would put 22050 zeros in front, so an unchanged first
  // sample shows that nothing was inserted.
  initial.SetValue(TSilenceOpcodes::kStart, 500);
  TSilencePlugin element(nullptr, nullptr, &initial.GetRef());
  // Reserved starts at a nonzero value to show that the element clears it, while rate and channel
  // count must come back as given.
  qint32 rate = 44100, channels = 2, reserved = 7, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(reserved, 0);
  ASSERT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  TAudioBlockBuffer block(44100, 256, 2, TAudioBlockBuffer::kInPlace);
  block.frames = 256;
  block.Work()[0][0] = 0.5f;
  EXPECT_EQ(element.Process(block, 0), 256);
  EXPECT_EQ(block.frames, 256);
  EXPECT_EQ(block.Work()[0][0], 0.5f);
}

// Registers the processor with the engine before each test, so that Run can launch a queue by its
// reference alone.
class SilenceInAQueue : public TQueueRunFixture
{
protected:
  void SetUp() override
  {
    // The engine gets the callbacks the registration gives.
    TPluginRegistry registry;
    RegisterSilence(registry);
    const TPluginRef ref = TSilenceOpcodes().GetRef().ref;
    TPluginFactories factories;
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs with empty
    // callbacks.
    ASSERT_TRUE(registry.GetCallbacks(ref, factories));
    engine.AddInternalPlugIn(ref, QString(), QString(), factories);
  }

  // The silences are given in milliseconds and reach the processor as initial values; the answer
  // includes the inserted frames.
  TSignal Run(const TSignal& input, int rate, int startMs, int endMs, int blockSize = 1024)
  {
    TSilenceOpcodes initial;
    initial.SetValue(TSilenceOpcodes::kStart, startMs);
    initial.SetValue(TSilenceOpcodes::kEnd, endMs);
    return RunThrough(TSilenceOpcodes().GetRef().ref, input, rate, blockSize, &initial.GetRef());
  }
};

// No sample is zero, because the ramp starts at 1 / frames, so audio can't be mistaken for
// inserted silence. Odd channels are negated to tell neighbours apart. With 0 frames the channels
// stay empty and the division is never reached.
TSignal Ramp(int channels, int frames)
{
  TSignal signal(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      signal[size_t(c)][size_t(i)] = float(i + 1) / float(frames) * (c % 2 ? -1.0f : 1.0f);
  return signal;
}

// Zeros before, the audio unchanged, zeros after, on every channel.
TEST_F(SilenceInAQueue, PutsTheStartInFrontAndTheEndBehind)
{
  // The expected counts are milliseconds times rate / 1000: 500 ms at 44100 Hz are 22050 frames,
  // and 60000 ms at 48000 Hz are 2880000, far more than one block holds. The case with 0 frames
  // requires both silences even when no audio arrives.
  const struct
  {
    int rate, channels, frames, startMs, endMs, before, after;
  } cases[] = {
      {44100, 2, 5000, 500, 0, 22050, 0},     {44100, 1, 3000, 0, 100, 0, 4410},
      {48000, 6, 2500, 10, 20, 480, 960},     {44100, 2, 0, 500, 100, 22050, 4410},
      {48000, 2, 1000, 0, 60000, 0, 2880000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.frames << " frames, "
                                    << c.startMs << " / " << c.endMs << " ms");
    const TSignal input = Ramp(c.channels, c.frames);
    const TSignal out = Run(input, c.rate, c.startMs, c.endMs);
    ASSERT_EQ(out.size(), size_t(c.channels));
    for (int ch = 0; ch < c.channels; ++ch) {
      const std::vector<float>& got = out[size_t(ch)];
      // Checked before the samples, so a missing or extra stretch of silence is reported as a
      // wrong length.
      ASSERT_EQ(got.size(), size_t(c.before + c.frames + c.after));
      // Mismatches are counted and reported once per channel; a check per frame could print
      // millions of lines in the longest case.
      size_t wrong = 0;
      for (size_t i = 0; i < got.size(); ++i) {
        // The position within the input: negative in the leading silence, and c.frames or more in
        // the trailing one. With 480 frames before, output frame 480 is input frame 0.
        const int at = int(i) - c.before;
        const float expected = at >= 0 && at < c.frames ? input[size_t(ch)][size_t(at)] : 0.0f;
        wrong += got[i] != expected;
      }
      EXPECT_EQ(wrong, 0u) << "channel " << ch;
    }
  }
}

} // namespace
