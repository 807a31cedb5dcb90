/*
 * Runs queues built from scripted elements and checks the order of their status reports, their
 * error records, the counters of each element and the answers to commands. Launch opens the chain
 * and leaves the queue idle; a start command or RunToEnd then sets it going, and the counters and
 * reports are read afterwards. Blocks run on the queue's own thread, so states that change during
 * a run are polled or awaited. Whatever a behaviour captures by reference has to outlive its
 * queue, which is why several tests end the queue before their locals go.
 */
#include "engine/processing/tests/EngineFixture.h"

#include <QStringList>

#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace {

using TAudioQueueTest = TEngineFixture;

// Gathers the reports in one list, so that a single comparison covers their texts, their number
// and their order.
QStringList Joined(const std::vector<QString>& texts)
{
  QStringList list;
  for (const QString& t : texts)
    list << t;
  return list;
}

// A source that fills channel c with c + 1 for a number of blocks.
TTestBehaviour Source(int channels, int blocks)
{
  TTestBehaviour b;
  b.outputChannels = channels;
  // After this many blocks the source reports its end. The call that finds the end is counted as
  // processed too, so a source of 2 blocks shows 3 calls.
  b.sourceBlocks = blocks;
  // The channel count is captured by value because the behaviour is used long after this function
  // has returned.
  b.onProcess = [channels](TAudioBlockBuffer& block) {
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < block.frames; ++i)
        block.Work()[c][i] = static_cast<float>(c + 1);
  };
  return b;
}

TEST_F(TAudioQueueTest, AChainRunsUntilItsInputEndsInEveryChannelCount)
{
  for (int channels : {1, 2, 6, 8}) {
    std::vector<float> seen(8, 0.0f);
    std::atomic<int> seenChannels{0};
    TTestBehaviour sink;
    // Captures locals of this round by reference. That works because RunToEnd returns after the
    // queue was killed, before they go out of scope.
    sink.onProcess = [&](TAudioBlockBuffer& block) {
      // Reads eight channels whatever the chain's count is, so a block has to offer eight channel
      // buffers; only the channels in use are compared below.
      for (int c = 0; c < 8; ++c)
        seen[c] = block.Work()[c][block.frames - 1];
    };
    // The same names are registered again in each round, and the checks expect counts of a single
    // run, so registering has to begin with fresh counters.
    const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(channels, 3));
    const TPluginRef gain = Register("Gain", kPluginTypeBuiltIn, {.gain = 0.5f});
    const TPluginRef output = Register("Sink", kPluginTypeBuiltIn, sink);
    const int id = Launch({source, gain, output}, kQueueKindBackground, 512);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Joined(status.Reports(id)), QStringList{"1 Created"});
    RunToEnd(id);
    EXPECT_EQ(Counters(gain).processed, 3) << channels;
    // Three blocks of 512 frames make 1536; the source's ending call adds no frames for the
    // elements behind it.
    EXPECT_EQ(Counters(gain).frames, 3 * 512);
    // The source writes c + 1 and the gain halves it: channel 0 arrives as 0.5 and channel 5 as
    // 3.0, so swapped or missing channels show up.
    for (int c = 0; c < channels; ++c)
      EXPECT_EQ(seen[c], 0.5f * (c + 1)) << channels << " channels, channel " << c;
    EXPECT_EQ(Counters(output).lastPassEnd, 1);
    EXPECT_EQ(Counters(output).stopped, 1);
    EXPECT_EQ(Counters(source).destroyed, 1);
    EXPECT_EQ(Counters(output).destroyed, 1);
    EXPECT_EQ(Joined(status.Reports(id)), (QStringList{"1 Created", "3 Finished", "4 Killed"}));
    (void)seenChannels;
  }
}

TEST_F(TAudioQueueTest, AnInputThatEndsAtOnceFinishesTheRun)
{
  // With no blocks at all the following element still hears the end of the pass, but is given
  // nothing to process.
  const TPluginRef source = Register("Empty", kPluginTypeQueueNode, Source(2, 0));
  const TPluginRef after = Register("After", kPluginTypeBuiltIn);
  const int id = Launch({source, after});
  RunToEnd(id);
  EXPECT_EQ(Counters(after).processed, 0);
  EXPECT_EQ(Counters(after).passEnds, 1);
}

TEST_F(TAudioQueueTest, PassesAreReportedOneByOneAndFinishedOnce)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
  const TPluginRef offline = Register("Offline", kPluginTypeOfflineBit, {.passCount = 3});
  const int id = Launch({source, offline});
  RunToEnd(id);
  // The first pass is announced while the chain opens, before the queue counts as created; the
  // later ones follow as they begin, and Finished comes once, after the third.
  EXPECT_EQ(Joined(status.Reports(id)),
            (QStringList{"6 1 of 3", "1 Created", "6 2 of 3", "6 3 of 3", "3 Finished", "4 Killed"}));
  EXPECT_EQ(Counters(offline).passEnds, 3);
  EXPECT_EQ(Counters(offline).lastPassEnd, 1);
}

TEST_F(TAudioQueueTest, ProcessingAnswersSteerTheQueue)
{
  {
    // -2 stops quietly.
    const TPluginRef source = Register("Quiet", kPluginTypeQueueNode, {.answers = {2048, kProcessQuietStop}});
    const int id = Launch({source});
    RunToEnd(id);
    EXPECT_TRUE(errors.Records().empty());
  }
  {
    // A negated error code stops with an error and the element's code.
    const TPluginRef source = Register("Broken", kPluginTypeQueueNode, {.answers = {-kErrorCannotConnect}});
    const int id = Launch({source});
    RunToEnd(id);
    // The run is reported as finished first and the error after it. The number 32768 is 0x8000,
    // the state whose general text StatusText gives.
    EXPECT_EQ(Joined(status.Reports(id)),
              (QStringList{"1 Created", "3 Finished", "32768 Error during processing!", "4 Killed"}));
    ASSERT_EQ(errors.Codes(), std::vector<int>{kErrorCannotConnect});
    EXPECT_EQ(errors.Records()[0].name, "Broken");
    EXPECT_EQ(errors.Records()[0].detail, "0 0");
  }
}

TEST_F(TAudioQueueTest, AnElementThatThrowsWhileProcessingEndsTheRunWithAnError)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 5));
  const TPluginRef thrower = Register("Thrower", kPluginTypeBuiltIn, {.throwInProcess = true});
  const int id = Launch({source, thrower});
  RunToEnd(id);
  EXPECT_EQ(Joined(status.Reports(id)),
            (QStringList{"1 Created", "3 Finished", "32768 Error during processing!", "4 Killed"}));
  ASSERT_EQ(errors.Codes(), std::vector<int>{kErrorException});
  // The record names the element that threw, not the source at the head of the chain.
  EXPECT_EQ(errors.Records()[0].name, "Thrower");
}

TEST_F(TAudioQueueTest, TypeTenElementsLearnTheirPlaceAndHearHowTheJobEnded)
{
  // The answers describe two passes of one block each: 2048 frames, then 0 for the end of the
  // pass, and the same again.
  const TPluginRef source =
      Register("Source", kPluginTypeQueueNode, {.outputChannels = 2, .answers = {2048, 0, 2048, 0}});
  const TPluginRef first = Register("First output", kPluginTypeMultiPassOutput);
  const TPluginRef second = Register("Second output", kPluginTypeMultiPassOutput, {.passCount = 2});
  const TPluginRef after = Register("After", kPluginTypeBuiltIn);
  TQueuePassRecord record;
  // A count of 2 together with the position 1 given to Launch, counted from zero, makes this the
  // last job of the series.
  record.count = 2;
  const int id = Launch({source, first, second, after}, kQueueKindBackground, 2048, &record, 1);
  ASSERT_NE(id, 0);
  // Each output learns how many of its kind follow and its own index: the first has one behind it
  // at index 0, the second none at index 1.
  EXPECT_EQ(Counters(first).passRemaining, 1);
  EXPECT_EQ(Counters(first).passIndex, 0);
  EXPECT_EQ(Counters(second).passRemaining, 0);
  EXPECT_EQ(Counters(second).passIndex, 1);
  RunToEnd(id);
  EXPECT_EQ(Joined(status.Reports(id)),
            (QStringList{"6 1 of 2", "1 Created", "6 2 of 2", "3 Finished", "4 Killed"}));
  // One block in each of the two passes reaches the first output.
  EXPECT_EQ(Counters(first).processed, 2);
  EXPECT_EQ(Counters(after).processed, 0) << "the element after the unexpected output starts a pass later";
  // The last job of several: every output hears that the queue ended well.
  EXPECT_EQ(Counters(first).queueEnds, 1);
  EXPECT_EQ(Counters(second).queueEndFailed, 0);
}

TEST_F(TAudioQueueTest, AnElementThatAsksToWaitPutsTheQueueIntoWaiting)
{
  // The first call asks to wait; the two blocks come only after the queue has been resumed.
  const TPluginRef source =
      Register("Waiter", kPluginTypeQueueNode, {.answers = {kProcessWait}, .sourceBlocks = 2});
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);
  ASSERT_NE(queue, nullptr);
  int state = 0;
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  ASSERT_TRUE(WaitUntil([&] { return !queue->GetStatus(state); })) << "waiting has no status text";
  // A start command sent to a waiting queue resumes it and is answered as if it had been started
  // from idle.
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandStart), TAudioQueue::kStatusRunning);
  ASSERT_TRUE(status.WaitFor(id, "Finished"));
}

TEST_F(TAudioQueueTest, ACommandDuringABlockWaitsUntilTheBlockRanThroughTheWholeChain)
{
  // A block left partway would lose what its input has already read: a
  // rendering would miss it, a playback would jump.
  for (int kind : {kQueueKindBackground, kQueueKindMaster}) {
    // These flags are declared before the queue, so the queue is destroyed first and its element
    // cannot touch them afterwards.
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    TTestBehaviour slow;
    slow.onProcess = [&](TAudioBlockBuffer&) {
      inside = true;
      while (!release)
        QThread::msleep(1);
    };
    const TPluginRef first = Register("Slow", kPluginTypeQueueNode, slow);
    const TPluginRef second = Register("Second", kPluginTypeBuiltIn);
    TQueueDescription description{{{first, 0}, {second, 6}}, kind, 2048, &engine};
    auto queue = std::make_unique<TAudioQueue>(false, "Commanded", description);
    ASSERT_TRUE(queue->LaunchAudioQueue());
    queue->CommandToAudioQueue(TAudioQueue::kCommandStart);
    ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));
    std::atomic<int> answer{-1};
    // The stop command blocks until the block is through, so it needs a thread of its own; sent
    // from here, the flag that frees the element could not be set any more.
    std::thread stopper([&] { answer = queue->CommandToAudioQueue(TAudioQueue::kCommandStop); });
    // Gives the stopper time to send its command. The -1 checked next is only the preset, meaning
    // that no answer has arrived yet.
    QThread::msleep(50);
    EXPECT_EQ(answer, -1) << "the command waits for the element";
    release = true;
    stopper.join();
    EXPECT_EQ(answer, TAudioQueue::kStatusIdle);
    // Equal counts mean that the block in progress when the stop came also went through the second
    // element. The next check rules out that both are simply 0.
    EXPECT_EQ(Counters(first).processed, Counters(second).processed) << "queue kind " << kind;
    EXPECT_GE(Counters(second).processed, 1);
  }
}

TEST_F(TAudioQueueTest, OpenErrorsOfBackgroundQueuesAreNotReportedAndTheQueueIsDropped)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
  const TPluginRef refusing = Register("Refusing", kPluginTypeBuiltIn, {.openResult = kErrorSampleRate});
  const TPluginRef after = Register("After", kPluginTypeBuiltIn);
  // An id of 0 tells the caller that the launch failed; the queue is gone by then, together with
  // the elements it had not yet opened.
  EXPECT_EQ(Launch({source, refusing, after}), 0);
  EXPECT_TRUE(errors.Records().empty());
  EXPECT_EQ(Counters(after).opened, 0) << "the elements after the failing one stay unopened";
  EXPECT_EQ(Counters(refusing).destroyed, 1);
  EXPECT_EQ(Counters(after).destroyed, 1);
}

TEST_F(TAudioQueueTest, OpenErrorsOfTheMasterQueueAreReportedWithTheFormat)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
  const TPluginRef refusing = Register("Refusing", kPluginTypeBuiltIn, {.openResult = kErrorSampleRate});
  TQueueDescription description{{{source, 0}, {refusing, 6}}, kQueueKindMaster, 2048, &engine};
  auto queue = std::make_unique<TAudioQueue>(false, "Master", description);
  // The launch succeeds although an element refused: a master queue stays in place in the error
  // state, where a background queue is dropped.
  ASSERT_TRUE(queue->LaunchAudioQueue());
  int state = 0;
  queue->GetStatus(state);
  EXPECT_EQ(state, TAudioQueue::kStatusError);
  // The element refused with kErrorSampleRate, but both the queue and the record carry
  // kErrorCannotLoad.
  EXPECT_EQ(queue->GetError(), kErrorCannotLoad);
  ASSERT_EQ(errors.Codes(), std::vector<int>{kErrorCannotLoad});
  EXPECT_EQ(errors.Records()[0].name, "Refusing");
  // The refusing element is taken out of the chain, which leaves the source alone.
  EXPECT_EQ(queue->CountElements(), 1);
}

TEST_F(TAudioQueueTest, SetUpErrorsEndTheQueueAndReleaseTheLauncher)
{
  struct TCase
  {
    const char* name;
    TTestBehaviour behaviour;
    bool registered;
    int code;
  };
  // Unlike the sample-rate refusal of a background queue, which stays silent, these failures are
  // written to the error records although the launch gives 0 as well.
  const TCase cases[] = {
      {"Bad rate", {.openResult = kErrorBadRate}, true, kErrorBadRate},
      {"Needs stereo", {.openResult = kErrorCdNeedsStereo}, true, kErrorCdNeedsStereo},
      {"Unregistered", {}, false, kErrorCannotLoad},
  };
  for (const TCase& c : cases) {
    const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
    // The unregistered case has an identity but no factory, so the failure comes from making the
    // element and not from opening it.
    const TPluginRef ref = c.registered ? Register(c.name, kPluginTypeBuiltIn, c.behaviour)
                                        : TPluginRef::Create(c.name, kPluginTypeBuiltIn);
    EXPECT_EQ(Launch({source, ref}), 0) << c.name;
    ASSERT_FALSE(errors.Records().empty());
    // The records pile up over the cases, so only the last one belongs to this round.
    EXPECT_EQ(errors.Records().back().code, c.code) << c.name;
    EXPECT_EQ(errors.Records().back().name, c.name);
    EXPECT_EQ(Counters(source).destroyed, 1);
  }
}

// An element whose pass count throws: no element hook the dispatcher
// guards, so only the open phase's catch-all keeps the launcher from hanging.
class TThrowingPassElement : public TTestElement
{
public:
  using TTestElement::TTestElement;
  int GetPassCount(int) override { throw std::runtime_error("no passes"); }
};

TEST_F(TAudioQueueTest, AnythingThrownWhileTheChainOpensEndsTheQueue)
{
  // The offline type is one whose pass count the queue asks for, as in the test of three passes,
  // so the throwing override is reached.
  const TPluginRef ref = TPluginRef::Create("Thrower", kPluginTypeOfflineBit);
  TTestCounters counters;
  TPluginFactories factories;
  factories.createElement = [&](CBQueueDispatcher callback, void* data, TRefOpcodes*) {
    return &(new TThrowingPassElement(ref, {}, &counters, callback, data))->Handle();
  };
  engine.AddInternalPlugIn(ref, QString(), QString(), factories);
  EXPECT_EQ(Launch({ref}), 0);
  EXPECT_EQ(errors.Codes(), std::vector<int>{kErrorException});
  EXPECT_EQ(counters.destroyed, 1);
}

TEST_F(TAudioQueueTest, ASourceElementReplacesTheFirstElement)
{
  const TPluginRef input = Register("Input", kPluginTypeQueueNode, Source(2, 1));
  const TPluginRef generator = Register("Generator", kPluginTypeSignalGenerator, Source(2, 2));
  const int id = Launch({input, generator});
  TAudioQueue* queue = engine.FindQueue(id);
  ASSERT_NE(queue, nullptr);
  // The generator was given second but takes the place of the input, so two specifications end in
  // a chain of one.
  EXPECT_EQ(queue->CountElements(), 1);
  EXPECT_TRUE(queue->FirstElement()->ref.HasSameKey(generator));
  EXPECT_EQ(Counters(input).destroyed, 1);
  RunToEnd(id);
  // Two blocks and the call that finds the end.
  EXPECT_EQ(Counters(generator).processed, 3);
}

TEST_F(TAudioQueueTest, AResamplerWithoutARateIsLeftOutOfBackgroundQueues)
{
  const TPluginRef resampler = Register("Resampler", kPluginTypeBuiltIn);
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
  for (double rate : {0.0, 48000.0}) {
    // The specification holds a pointer to this local set, so the kill at the end of the round has
    // to wait until the queue is gone before the set is destroyed.
    TTestOpcodes set(1);
    set.values[0] = rate;
    std::vector<TQueueElementSpec> specs{{source, 0}, {resampler, 4}};
    specs[1].parameters = &set.GetRef();
    int id = 0;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, 2048);
    ASSERT_NE(id, 0);
    // A rate of 0 leaves the resampler out and the source alone; 48000 keeps both.
    EXPECT_EQ(engine.FindQueue(id)->CountElements(), rate == 0 ? 1 : 2);
    engine.CommandToQueue(id, TAudioEngine::kCommandKill);
  }
}

TEST_F(TAudioQueueTest, StartErrorsStopTheElementsAlreadyStarted)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1));
  const TPluginRef refusing = Register("Refusing", kPluginTypeBuiltIn, {.startResult = kErrorInputChannels});
  const int id = Launch({source, refusing});
  // The source has already started when the second element refuses, so it has to be stopped and
  // told of the pass end again before the command returns the error state.
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandStart), TAudioQueue::kStatusError);
  EXPECT_EQ(Counters(source).stopped, 1);
  EXPECT_EQ(Counters(source).lastPassEnd, 1);
  EXPECT_EQ(errors.Codes(), std::vector<int>{kErrorInputChannels});
  // The queue stays registered after a failed start, so its error can still be asked for by id.
  EXPECT_EQ(engine.FindQueue(id)->GetError(), kErrorInputChannels);
}

TEST_F(TAudioQueueTest, StatusTextsOfTheCommands)
{
  // So many blocks that the run cannot come to its end while the states are being read.
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1000000));
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);
  char text[64] = {};
  int state = -1;
  ASSERT_TRUE(engine.GetQueueStatus(id, state, text));
  EXPECT_STREQ(text, "Idle");
  EXPECT_EQ(queue->CommandToAudioQueue(TAudioQueue::kCommandStart), TAudioQueue::kStatusRunning);
  ASSERT_TRUE(engine.GetQueueStatus(id, state, text));
  EXPECT_STREQ(text, "Running");
  EXPECT_EQ(queue->CommandToAudioQueue(TAudioQueue::kCommandStop), TAudioQueue::kStatusIdle);
  EXPECT_STREQ(TAudioQueue::StatusText(0), "Error: Undefined");
  EXPECT_STREQ(TAudioQueue::StatusText(0x8000), "Error occured");
  EXPECT_STREQ(TAudioQueue::StatusText(5), "Unknown status");
  // The buffer still holds "Running" from the call before, so the next check also shows that a
  // failed query overwrites it.
  EXPECT_FALSE(engine.GetQueueStatus(id + 1000, state, text));
  EXPECT_STREQ(text, "No status available");
}

// A context object that counts its copies.
class TCountedContext : public TAudioQueueContextObject
{
public:
  explicit TCountedContext(int v) : value(v) {}
  // Returns a new object with the same value, which lets the test tell a copy from the original by
  // address while checking that the content came along.
  TAudioQueueContextObject* Clone() const override { return new TCountedContext(value); }
  int value;
};

TEST_F(TAudioQueueTest, TheQueueHandsItsOwnCopyOfTheContextToTheElements)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Source(2, 1000000));
  const int id = Launch({source});
  TCountedContext object(7);
  TAudioQueueContext context;
  context.value1 = 11;
  context.track = 3;
  // Points to a local of the caller. The queue must not keep this pointer, so the elements are
  // expected to see a clone at another address with the value 7.
  context.object = &object;
  engine.CommandToQueue(id, TAudioEngine::kCommandStart, &context);
  TTestElement* element = m_lastElement;
  EXPECT_EQ(element->lastContext.value1, 11);
  EXPECT_EQ(element->lastContext.track, 3);
  ASSERT_NE(element->lastContext.object, nullptr);
  EXPECT_NE(element->lastContext.object, &object);
  EXPECT_EQ(static_cast<TCountedContext*>(element->lastContext.object)->value, 7);
  TCountedContext replacement(9);
  context.object = &replacement;
  // Replaces the context of a started queue without stopping it; the answer 1 means that it was
  // taken.
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandContext, &context), 1);
  TAudioQueueContext* current = nullptr;
  // The element asks its queue for the context and gets a pointer to the current one, which now
  // holds the clone of the replacement.
  element->Host(kHostGetContext, &current);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(static_cast<TCountedContext*>(current->object)->value, 9);
}

} // namespace

namespace {

// The processor time of the whole process, in milliseconds.
double ProcessCpuMs()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Adds user and system time and converts both parts to milliseconds: 1 second and 250000
  // microseconds give 1000 + 250 = 1250.
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// A waiting queue keeps its run event set; its loop must pause, not spin.
// A spinning loop would use the whole of the time waited; pausing uses a
// small part of it, however loaded the machine is.
TEST_F(TAudioQueueTest, AWaitingQueueDoesNotSpin)
{
  const TPluginRef source = Register("Waiter", kPluginTypeQueueNode, {.answers = {kProcessWait}});
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  int state = 0;
  ASSERT_TRUE(WaitUntil([&] { return !queue->GetStatus(state); }));
  QThread::msleep(300); // past the element's own pause
  const double before = ProcessCpuMs();
  QThread::msleep(500);
  // Half of the 500 ms slept: a single thread that spins would come close to 500, and a pausing
  // one stays far below the limit.
  EXPECT_LT(ProcessCpuMs() - before, 250.0);
}

} // namespace
