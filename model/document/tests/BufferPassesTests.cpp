// Block passes over audio in memory: margins, the output's capacity, more
// passes, the call-again protocol, progress and errors.
#include "foundation/core/TException.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/BufferPasses.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Not a multiple of the block size of 2048 that the passes use: the input comes as 2048, 2048 and
// 904 frames, so a short last block is always part of the test.
constexpr int kInputFrames = 5000;

// An input block of the frames, sample = channel + frame / 8192 (exact).
TSampleBlock MakeInput(int channels, int frames)
{
  TSampleBlock block(channels, frames);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      block.channels[size_t(c)][i] = float(c + 1) + float(i) / 8192.0f;
  block.frameCount = frames;
  return block;
}

// Copies only the frames in use; the block may have room for more.
std::vector<float> Channel(const TSampleBlock& block, int c)
{
  return {block.channels[size_t(c)], block.channels[size_t(c)] + block.frameCount};
}

// Silence of the margin's length on both sides of the input: a margin of 100 gives 5200 samples.
// The margin must not be negative here, as it is converted to an unsigned size.
std::vector<float> Expected(const TSampleBlock& input, int c, int margin)
{
  std::vector<float> samples(size_t(margin), 0.0f);
  const std::vector<float> in = Channel(input, c);
  samples.insert(samples.end(), in.begin(), in.end());
  samples.resize(samples.size() + size_t(margin), 0.0f);
  return samples;
}

} // namespace

TEST(BufferPasses, TheInputComesThroughBetweenItsMarginsInEveryWidth)
{
  for (int channels : {1, 2, 6}) {
    for (int margin : {0, 100, 3000}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, margin " << margin);
      const TSampleBlock input = MakeInput(channels, kInputFrames);
      // Ten frames more than needed, so the frame count checked below has to come from the pass
      // and not from the capacity.
      TSampleBlock output(channels, kInputFrames + 2 * margin + 10);
      // Without a callback the input is copied through.
      ASSERT_TRUE(ProcessBufferPasses("Copy", input, output, margin, nullptr, nullptr));
      ASSERT_EQ(output.frameCount, kInputFrames + 2 * margin);
      for (int c = 0; c < channels; ++c)
        EXPECT_EQ(Channel(output, c), Expected(input, c, margin)) << "channel " << c;
    }
  }
  // A negative margin counts as none.
  const TSampleBlock input = MakeInput(1, 10);
  TSampleBlock output(1, 100);
  ASSERT_TRUE(ProcessBufferPasses("Copy", input, output, -5, nullptr, nullptr));
  EXPECT_EQ(output.frameCount, 10);
}

TEST(BufferPasses, TheOutputTakesNoMoreThanItsCapacity)
{
  const TSampleBlock input = MakeInput(2, kInputFrames);
  TSampleBlock output(2, 1000);
  // Too little room is no error: the output keeps 100 frames of margin and the first 900 of the
  // input, and the rest is dropped.
  ASSERT_TRUE(ProcessBufferPasses("Copy", input, output, 100, nullptr, nullptr));
  ASSERT_EQ(output.frameCount, 1000);
  std::vector<float> expected = Expected(input, 1, 100);
  expected.resize(1000);
  EXPECT_EQ(Channel(output, 1), expected);
}

namespace {

// Asks for a second pass at the end of the first; writes every block twice
// through the call-again protocol; records the progress texts.
struct TTwiceInTwoPasses
{
  int pass = 1;
  std::vector<QString> texts;
  static int Callback(void* user, TSampleBlock& input, TSampleBlock& output, int flag)
  {
    auto& self = *static_cast<TTwiceInTwoPasses*>(user);
    // A text is noted only when it differs from the last one, so the list holds one entry per pass
    // and not one per block.
    if (TScopedProgress* bar = TScopedProgress::Innermost())
      if (self.texts.empty() || self.texts.back() != bar->GetText())
        self.texts.push_back(bar->GetText());
    if (flag == TSampleBlock::kEndOfInput) {
      // The first end of input raises pass to 2 and asks for another pass; the second one finds 2
      // and finishes.
      if (self.pass++ == 1)
        return TSampleBlock::kAnotherPass;
      return TSampleBlock::kDone;
    }
    if (flag == TSampleBlock::kNewInput) {
      for (int c = 0; c < input.channelCount; ++c)
        std::copy_n(input.channels[size_t(c)], input.frameCount, output.channels[size_t(c)]);
      output.frameCount = input.frameCount;
      // Kept for the call that follows, which brings an empty input and so could not tell how many
      // frames to write.
      self.last = input.frameCount;
      return TSampleBlock::kOutputCallAgain;
    }
    EXPECT_EQ(input.frameCount, 0) << "a call again brings no input";
    for (int c = 0; c < output.channelCount; ++c)
      std::fill_n(output.channels[size_t(c)], self.last, -1.0f);
    output.frameCount = self.last;
    return TSampleBlock::kOutputReady;
  }
  int last = 0;
};

} // namespace

TEST(BufferPasses, AnotherPassStartsAfreshAndCallAgainBringsMoreOutput)
{
  const TSampleBlock input = MakeInput(2, kInputFrames);
  // Room for the 10000 frames of both passes, so output left over from the first pass would show
  // as 20000 frames instead of being cut off.
  TSampleBlock output(2, 4 * kInputFrames);
  TTwiceInTwoPasses callback;
  ASSERT_TRUE(ProcessBufferPasses("Twice", input, output, 0, &TTwiceInTwoPasses::Callback, &callback));
  EXPECT_EQ(callback.texts, (std::vector<QString>{"Twice", "Twice (pass #2)"}));
  // Only the second pass is in the output: each block, then as many -1.
  ASSERT_EQ(output.frameCount, 2 * kInputFrames);
  const std::vector<float> got = Channel(output, 0);
  const std::vector<float> in = Channel(input, 0);
  EXPECT_EQ(std::vector<float>(got.begin(), got.begin() + 2048),
            std::vector<float>(in.begin(), in.begin() + 2048));
  // The second output of the first block follows it directly, before the next input block.
  EXPECT_EQ(std::vector<float>(got.begin() + 2048, got.begin() + 4096), std::vector<float>(2048, -1.0f));
}

namespace {
int Fails(void*, TSampleBlock&, TSampleBlock&, int)
{
  return TSampleBlock::kFailed;
}
int ThrowsApplicationError(void*, TSampleBlock&, TSampleBlock&, int)
{
  throw TException("The plug-in stopped.");
}
int ThrowsOther(void*, TSampleBlock&, TSampleBlock&, int)
{
  throw std::runtime_error("other");
}
// Takes blocks and never finishes, even at the end of the input.
int NeverDone(void*, TSampleBlock&, TSampleBlock& output, int)
{
  // Delivers nothing but asks to go on, so neither a full output nor a finished callback can end
  // the pass.
  output.frameCount = 0;
  return TSampleBlock::kOutputReady;
}
bool CancelAtHalf(void* user, qint64 sourceBytes, qint64 writtenBytes, double fraction)
{
  auto& reports = *static_cast<std::vector<double>*>(user);
  // A pass over memory reports -1 for both byte counts; only the fraction tells how far it is.
  EXPECT_EQ(sourceBytes, -1);
  EXPECT_EQ(writtenBytes, -1);
  reports.push_back(fraction);
  return fraction < 0.5;
}
} // namespace

TEST(BufferPasses, FailuresCancelsAndErrors)
{
  const TSampleBlock input = MakeInput(2, kInputFrames);
  TSampleBlock output(2, kInputFrames);
  EXPECT_FALSE(ProcessBufferPasses("x", input, output, 0, Fails, nullptr));
  // The application's own exception reaches the caller, while any other standard exception, as in
  // the next call, comes back as a failed status.
  EXPECT_THROW(ProcessBufferPasses("x", input, output, 0, ThrowsApplicationError, nullptr), TException);
  EXPECT_FALSE(ProcessBufferPasses("x", input, output, 0, ThrowsOther, nullptr));
  EXPECT_FALSE(ProcessBufferPasses("x", input, output, 0, NeverDone, nullptr)) << "no endless pass";

  std::vector<double> reports;
  EXPECT_FALSE(ProcessBufferPasses("x", input, output, 0, nullptr, nullptr, CancelAtHalf, &reports));
  ASSERT_FALSE(reports.empty());
  // The report that cancelled is the last one: no progress call follows once the function has
  // returned false.
  EXPECT_GE(reports.back(), 0.5);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

  // Without a bar of its own, to the end.
  EXPECT_TRUE(ProcessBufferPasses("x", input, output, 0, nullptr, nullptr, AlwaysContinueProgress, nullptr));
  EXPECT_EQ(output.frameCount, kInputFrames);
}
