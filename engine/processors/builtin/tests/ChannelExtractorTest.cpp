/*
 * Drives the channel extractor at three levels: its value set alone, an element called by hand,
 * and an element inside a running queue. The first group pins down how a choice is stored and
 * named, the second what the element accepts when opened and what it does with a block, and the
 * last feeds a signal that differs per channel and compares the single output channel with it
 * frame by frame. The expected samples come from the same function that feeds the source, so the
 * comparison can be exact.
 */
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/TChannelExtractorOpcodes.h"
#include "engine/processors/builtin/TChannelExtractorPlugin.h"
#include "engine/processors/builtin/tests/BuiltInQueueFixture.h"

#include <gtest/gtest.h>

namespace {

// Channels sit 0.1 apart and the ramp within one stays below 0.1, so the value tells which channel
// a sample came from: channel 1 at frame 205 gives 0.2 + 0.005.
float Tone(int c, int64_t n)
{
  return float(c + 1) * 0.1f + float(n % 100) * 0.001f;
}

TEST(ChannelExtractorOpcodes, TruncatesTheChoiceAndNamesIt)
{
  const struct
  {
    double given;
    int kept;
    const char* text;
  } cases[] = {{0, 0, "Keep left"},  {0.7, 0, "Keep left"},  {1, 1, "Keep right"},
               {2, 1, "Keep right"}, {-0.9, 0, "Keep left"}, {-1, 1, "Keep right"}};
  // The choice is cut toward zero and anything but zero then means right: -0.9 becomes 0 and keeps
  // left, while -1 and 2 both end up as 1.
  for (const auto& c : cases) {
    TChannelExtractorOpcodes set;
    set.GetValue(0);
    set.SetValue(TChannelExtractorOpcodes::kLeftOrRight, c.given);
    EXPECT_TRUE(set.IsChanged(0));
    EXPECT_EQ(set.GetValueText(0), c.text) << c.given;
    EXPECT_FALSE(set.IsChanged(0)) << "reading the text clears the mark";
    EXPECT_EQ(set.GetValue(0), c.kept) << c.given;
  }
  TChannelExtractorOpcodes set;
  EXPECT_EQ(set.GetParameterName(0), QChar(0x00A0) + QStringLiteral("Channel"));
  EXPECT_STREQ(set.GetParameterTag(0), "LeftOrRight");
  EXPECT_EQ(set.GetParameterTag(1), nullptr);
  EXPECT_TRUE(set.GetParameterName(1).isEmpty());
  EXPECT_EQ(set.GetValue(1), 0.0);
  TParameterInfo info;
  set.GetParameterInfo(0, info);
  EXPECT_EQ(info.kind, 7);
  EXPECT_EQ(info.maximum, 1);
  EXPECT_EQ(info.step, 1);
  EXPECT_EQ(info.flag, 1) << "no typing";
}

TEST(ChannelExtractorPlugin, OpensBehindAnyCountButFollowsOnlyUpToTwo)
{
  TChannelExtractorPlugin element(nullptr, nullptr);
  // Rate and channels are passed by reference: the element gets 3 channels and writes back the 1
  // it delivers.
  qint32 rate = 48000, channels = 3, reserved = 9, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, 48000);
  qint32 out = 0;
  EXPECT_EQ(element.OnFormatChange(3, out, rate, reserved, flags), kErrorInputChannels);
  EXPECT_EQ(element.OnFormatChange(2, out, rate, reserved, flags), 0);
  EXPECT_EQ(out, 1);
}

TEST(ChannelExtractorPlugin, NeverReadsAChannelTheBlockDoesNotCarry)
{
  // Opened for stereo, handed a block of one channel: the right channel is
  // not there, so the block stays as it is.
  TChannelExtractorOpcodes right;
  right.SetValue(0, 1);
  TChannelExtractorPlugin element(nullptr, nullptr, &right.GetRef());
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  TAudioBlockBuffer block(44100, 16, 1, TAudioBlockBuffer::kInPlace);
  block.SetLength(16);
  for (int i = 0; i < 16; ++i)
    block.Work()[0][i] = float(i);
  EXPECT_EQ(element.Process(block, 0), 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(block.Work()[0][i], float(i));
}

TEST(ChannelExtractorPlugin, AppliesAndReadsBackTheValueInForce)
{
  TChannelExtractorPlugin element(nullptr, nullptr);
  TChannelExtractorOpcodes incoming;
  incoming.SetValue(0, 2.0);
  // Only marked values are applied under this selection, and SetValue has just marked this one.
  incoming.SetSelection(TOpcodes::kSelectChanged);
  element.SetParameters(incoming.GetRef());
  EXPECT_EQ(element.Parameters().GetValue(0), 1) << "the own set holds what acts";
  TChannelExtractorOpcodes read;
  read.SetSelection(TOpcodes::kSelectAll);
  element.GetParameters(read.GetRef());
  EXPECT_EQ(read.GetValue(0), 1);
}

class TChannelExtractorQueue : public TBuiltInQueueTest
{
protected:
  TChannelExtractorQueue()
  {
    // The base fixture and m_ref are initialised before this body runs, so both can be used here.
    TPluginRegistry registry;
    RegisterChannelExtractor(registry);
    Enter(registry, m_ref);
  }
  const TPluginRef m_ref = TChannelExtractorOpcodes().GetRef().ref;
};

TEST_F(TChannelExtractorQueue, KeepsTheChosenChannelOfEveryInputCount)
{
  const struct
  {
    int channels;
    double choice;
    int source; // the input channel that comes out
  } cases[] = {{1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 1}, {2, 0.7, 0}, {3, 1, 1}, {6, 0, 0}, {8, 1, 1}};
  // One input channel comes out whichever side is chosen, and with more than two the choice still
  // picks between the first two.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, choice " + std::to_string(c.choice));
    TChannelExtractorOpcodes set;
    set.SetValue(0, c.choice);
    const TChannels out = Run({.processor = m_ref,
                               .initial = &set,
                               .channels = c.channels,
                               .outputChannels = 1,
                               .blocks = 3,
                               .blockSize = 1000,
                               .signal = Tone});
    ASSERT_EQ(out[0].size(), 3000u);
    for (size_t n = 0; n < out[0].size(); ++n)
      ASSERT_EQ(out[0][n], Tone(c.source, int64_t(n))) << "frame " << n;
  }
}

} // namespace
