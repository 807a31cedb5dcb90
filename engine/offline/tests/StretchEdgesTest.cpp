// The stretch engine's pieces around the kit: the delay lines of its edge
// crossfades, the standard callbacks, the right channel alone, cancel in
// the middle, an envelope on the time factor, and the external engine's
// entry points that nothing installs.
#include "engine/offline/StretchEngine.h"
#include "engine/offline/TMultiChannelSampleDelayLine.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/TSampleCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

using namespace OfflineTest;

// Tests the delay line directly, then the engine by running whole jobs whose output lands in
// memory, and at the end the hooks for an external engine. An engine test links three objects by
// pointer: a job points at its I/O context, and the context points at the wave and the output
// collector, so they must all outlive the run. The progress callbacks, the progress offset and the
// external hook are globals; a test that changes an offset or hook puts it back before it ends.
std::vector<float> Frames(std::initializer_list<float> values)
{
  return std::vector<float>(values);
}

TEST(TMultiChannelSampleDelayLine, EachWayOfFillingKeepsWhatItSays)
{
  const std::vector<float> in = Frames({1, 2, 3, 4, 5, 6});
  const float* buffers[] = {in.data()};
  struct TCase
  {
    const char* name;
    int length;
    std::function<void(TMultiChannelSampleDelayLine&)> fill;
    // The frames expected in the line after filling, oldest first.
    std::vector<float> held;
  };
  const TCase cases[] = {
      {"ring keeps the newest", 4, [&](auto& line) { line.PushFramesRing(buffers, 0, 6); }, {3, 4, 5, 6}},
      {"ring in two steps",
       4,
       [&](auto& line) {
         // The second argument is the offset into the source. After the first call the line holds
         // 1 2 3; the second adds 4 5 6, and 1 and 2 fall out because only four fit.
         line.PushFramesRing(buffers, 0, 3);
         line.PushFramesRing(buffers, 3, 3);
       },
       {3, 4, 5, 6}},
      {"fill once keeps the first",
       4,
       [&](auto& line) {
         // The first call leaves one place free, so the second takes only frame 4 and ignores 5
         // and 6.
         line.FillOnce(buffers, 0, 3);
         line.FillOnce(buffers, 3, 3);
       },
       {1, 2, 3, 4}},
      {"short ring", 8, [&](auto& line) { line.PushFramesRing(buffers, 2, 3); }, {3, 4, 5}},
      {"newest dropped",
       4,
       [&](auto& line) {
         // The ring holds 3 4 5 6 here; dropping the newest three leaves the oldest, 3.
         line.PushFramesRing(buffers, 0, 6);
         line.DropNewest(3);
       },
       {3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMultiChannelSampleDelayLine line(1, c.length, true);
    c.fill(line);
    // This has to stop the test on a mismatch: out has room for exactly the expected frames while
    // TakeOldest is asked for 99, so a fuller line would write past the vector.
    ASSERT_EQ(line.GetHeld(), int(c.held.size()));
    std::vector<float> out(c.held.size());
    float* into[] = {out.data()};
    EXPECT_EQ(line.TakeOldest(into, 99), int(c.held.size()));
    EXPECT_EQ(out, c.held);
    EXPECT_EQ(line.GetHeld(), 0);
  }
}

TEST(TMultiChannelSampleDelayLine, FramesPassThroughLateByItsLengthAndResetStopsIt)
{
  const std::vector<float> left = Frames({1, 2, 3, 4, 5}), right = Frames({-1, -2, -3, -4, -5});
  const float* in[] = {left.data(), right.data()};
  TMultiChannelSampleDelayLine line(2, 3, true);
  std::vector<float> outLeft(5), outRight(5);
  float* out[] = {outLeft.data(), outRight.data()};
  // With a length of 3, two frames only fill the line and nothing comes out. Three more make five,
  // of which three stay, so the next call returns 2 and writes the oldest two, 1 and 2, to the
  // start of out.
  EXPECT_EQ(line.PushThrough(in, 0, 2, out), 0);
  EXPECT_EQ(line.PushThrough(in, 2, 3, out), 2);
  EXPECT_EQ(outLeft[0], 1);
  EXPECT_EQ(outLeft[1], 2);
  EXPECT_EQ(outRight[1], -2);
  EXPECT_TRUE(line.IsFull());
  line.Reset();
  EXPECT_FALSE(line.HasStorage());
  // Without storage the line neither passes frames on nor keeps them: five go in, none come out
  // and none are held.
  EXPECT_EQ(line.PushThrough(in, 0, 5, out), 0);
  EXPECT_EQ(line.GetHeld(), 0);
}

// A sine per channel, peaking at 0.25 on the left and 0.75 on the right, so a peak above 0.7 can
// only come from the right channel.
float Ramp(int channel, frame_t frame)
{
  return channel == 0 ? 0.25f * float(std::sin(double(frame) / 40.0))
                      : 0.75f * float(std::sin(double(frame) / 9.0));
}

TEST(StretchEngine, TheStandardCallbacksResetTheScalarsButKeepTheEnvelopesAndTheChannelMode)
{
  TStretchIoContext io;
  TTimeStretchJob job;
  job.timeFactor = 3;
  job.engine = 1;
  job.channelMode = 2;
  job.envelopes.resize(1);
  job.UseStandardCallbacks(&io);
  EXPECT_EQ(job.timeFactor, 1.0);
  EXPECT_EQ(job.engine, 0);
  EXPECT_EQ(job.mode, 200);
  EXPECT_EQ(job.quality, 1);
  EXPECT_EQ(job.channelMode, 2);
  EXPECT_EQ(job.envelopes.size(), 1u);
  EXPECT_EQ(job.inputContext, &io);
  EXPECT_EQ(job.outputContext, &io);
  EXPECT_EQ(job.output, &StretchWriteOutput);
  EXPECT_EQ(job.input, &StretchReadInput);
  EXPECT_EQ(job.progress, &StretchProgress);
  void* memory = job.allocate(64);
  EXPECT_NE(memory, nullptr);
  job.release(memory);
}

namespace {

// A job of the built-in engine over the context's audio, mono at 44.1 kHz.
TTimeStretchJob MonoJob(TStretchIoContext& io)
{
  TTimeStretchJob job;
  // This must come before the other settings because it puts the scalars back to their defaults;
  // called later, it would return engine to 0, which RunTimeStretch refuses.
  job.UseStandardCallbacks(&io);
  job.engine = 1;
  job.channels = 1;
  job.sampleRate = 44100;
  return job;
}

} // namespace

TEST(StretchEngine, OnlyTheRightChannelIsReadAndProcessed)
{
  auto wave = MakeWave(2, 44100, &Ramp);
  TStretchMemoryOutput output;
  TStretchIoContext io{wave.get(), 0, 44100, 2, &TStretchMemoryOutput::Write, &output};
  // Bit 2 stands for the right channel in both masks. One bit set matches the job's single
  // channel, so the output has one channel too.
  io.outputMask = 2;
  TTimeStretchJob job = MonoJob(io);
  ASSERT_TRUE(RunTimeStretch(job));
  ASSERT_EQ(output.channels.size(), 1u);
  ASSERT_EQ(output.channels[0].size(), 44100u);
  EXPECT_FLOAT_EQ(output.channels[0][0], Ramp(1, 0)) << "it begins like the right channel";
  EXPECT_EQ(io.edgeLines, nullptr) << "the run's lines are gone with it";
}

TScopedProgress* g_barToCancel = nullptr;
int g_blocks = 0;
// The callback receives only the progress value, so the bar and the counter are globals. It
// returns 1 even when it cancels: the stop comes from the bar's state, not from the answer.
int CancelAfterTwoBlocks(float)
{
  if (++g_blocks == 2)
    g_barToCancel->Cancel();
  return 1;
}

TEST(StretchEngine, ACancelInTheMiddleEndsNormallyWithWhatWasWritten)
{
  auto wave = MakeWave(1, 441000, &Ramp);
  TStretchMemoryOutput output;
  TStretchIoContext io{wave.get(), 0, 441000, 1, &TStretchMemoryOutput::Write, &output};
  TTimeStretchJob job = MonoJob(io);
  job.timeFactor = 1.5;
  TScopedProgress bar(1000, QStringLiteral("Stretch"), TScopedProgress::kCanCancel, 1 << 30);
  g_barToCancel = &bar;
  g_blocks = 0;
  job.progress = &CancelAfterTwoBlocks;
  ASSERT_TRUE(RunTimeStretch(job));
  EXPECT_TRUE(UserHasCancelled());
  EXPECT_EQ(g_blocks, 2);
  EXPECT_GT(job.framesWritten, 0);
  // The full result would be 441000 * 1.5 = 661500 frames; a run stopped after two blocks must
  // stay below a tenth of that, 66150.
  EXPECT_LT(job.framesWritten, 441000 * 3 / 2 / 10);
  EXPECT_EQ(qint64(output.channels[0].size()), job.framesWritten);
}

TEST(StretchEngine, ProgressGoesToTheInnermostBarFromTheOffset)
{
  TScopedProgress bar(2000, QStringLiteral("Two steps"), TScopedProgress::kCanCancel, 1 << 30);
  StretchProgressOffset = 1000;
  EXPECT_EQ(StretchProgress(0.5f), 1);
  EXPECT_EQ(bar.Value(), 1500);
  // The offset is global: left at 1000, it would shift the progress of later jobs that use the
  // standard callback.
  StretchProgressOffset = 0;
}

TEST(StretchEngine, AFlatEnvelopeOnTheTimeKeepsTheLengthAndDropsWhatWasReadBehindTheRange)
{
  // The wave is twice as long as the range, so there is real audio behind it to read. The 200 ms
  // are 8820 frames, which would lengthen the output if they were kept.
  auto wave = MakeWave(1, 88200, &Ramp);
  TStretchMemoryOutput output;
  TStretchIoContext io{wave.get(), 0, 44100, 1, &TStretchMemoryOutput::Write, &output};
  TTimeStretchJob job = MonoJob(io);
  job.timeFactor = 2;
  // The envelope takes the place of timeFactor: the result has 44100 frames, not the 88200 that a
  // factor of 2 would give.
  job.useEnvelope = true;
  job.envelopes.resize(1); // an envelope without points is flat at its middle: factor 1
  ASSERT_TRUE(RunTimeStretch(job));
  EXPECT_EQ(output.channels[0].size(), 44100u) << "the 200 ms read behind the range are dropped again";
}

TEST(StretchEngine, TheStandardInputReadsTheMaskedChannelsAndRaisesThePeak)
{
  auto wave = MakeWave(2, 1000, &Ramp);
  TFileAccessOptions options;
  options.Init(0x85, 0, TFileAccessOptions::kNoLimit, TFileAccessOptions::kDefaultCacheMode);
  TSampleCollector reader(false, wave->SampleSource(), TSampleCollector::kFloatFormat, 3, options);
  reader.MeasurePlayLength(0, 1000, false, false, 1 << 20);
  TStretchIoContext io;
  io.inputMask = 3;
  io.inputReader = &reader;
  std::vector<float> left(100), right(100);
  float* buffers[] = {left.data(), right.data()};
  EXPECT_EQ(StretchReadInput(&io, buffers, 100), 100);
  EXPECT_FLOAT_EQ(right[50], Ramp(1, 50));
  // The right channel gets there within the 100 frames read: at frame 14 it is 0.75 * sin(14 / 9),
  // about 0.75.
  EXPECT_GT(io.peak, 0.7f);
  TStretchIoContext none;
  none.inputMask = 1;
  // Filled with 9 so that the zero below proves the buffer was written, not merely left alone.
  left.assign(100, 9.f);
  EXPECT_EQ(StretchReadInput(&none, buffers, 100), 100);
  EXPECT_EQ(left[0], 0.f) << "no reader reads silence";
}

int g_seenFrames = 0;
int ThrowingProcess(TExternalStretchParams*, float**, int, int*)
{
  throw std::runtime_error("inside");
}
// Only counts frames and never touches the buffers, which is why the test can pass null for them.
int CountingOutput(TStretchIoContext*, float**, int frames, int)
{
  g_seenFrames += frames;
  return frames;
}

TEST(ExternalStretch, NothingIsInstalledAndAFailureInsideAHookIsNamed)
{
  TTimeStretchJob job;
  job.channels = 2;
  job.timeFactor = 1.1;
  job.output = &CountingOutput;
  TExternalStretchParams params = MakeExternalStretchParams(job);
  EXPECT_EQ(params.output, &ForwardExternalOutput);
  EXPECT_EQ(params.length, -1);
  // The factor passes through a float, so it is about 1.10000002 and would not equal the double
  // 1.1.
  EXPECT_EQ(params.timeFactor, double(float(1.1)));
  EXPECT_EQ(ExternalStretchBegin(&params), -1);
  int out = 0, answer = 7;
  // With no hook installed the call still succeeds: it reports all 123 input frames as its output
  // and sets answer from 7 to 0.
  EXPECT_TRUE(ExternalStretchProcess(&params, nullptr, 123, &out, answer));
  EXPECT_EQ(out, 123);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(ExternalStretchEnd(&params));
  ExternalStretchProcessHook = &ThrowingProcess;
  const TStatus failed = ExternalStretchProcess(&params, nullptr, 10, &out, answer);
  // Removed before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the throwing hook installed for later tests.
  ExternalStretchProcessHook = nullptr;
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.Error().text.contains("TimeStretch"));
  g_seenFrames = 0;
  // The call reaches the job through params, so the job must still exist. It adds the 50 frames to
  // framesWritten and returns 0, although the job's own output callback returned 50.
  EXPECT_EQ(ForwardExternalOutput(&params, nullptr, 50), 0);
  EXPECT_EQ(g_seenFrames, 50);
  EXPECT_EQ(job.framesWritten, 50);
}

} // namespace
