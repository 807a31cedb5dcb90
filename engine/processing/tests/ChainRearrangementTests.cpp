/*
 * Changes chains while their queue is open, by inserting, deleting and replacing elements, and
 * checks what the change does to formats, latencies, injected frames and host requests.
 * RearrangeQueue answers with the handle of the inserted element, with null when it refuses, or
 * with the handle value 1 when there was nothing to insert. Commands, changes and blocks come from
 * different threads, so a change has to hold the chain while no block runs. Elements reach their
 * queue through Host, whose answers several tests compare with what the queue itself says.
 */
#include "engine/processing/tests/EngineFixture.h"
#include "framework/shell/AppEventTypes.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

using TChainTest = TEngineFixture;

// A source that never ends, for chains that stay open while they change.
TTestBehaviour Endless(int channels = 2)
{
  TTestBehaviour b;
  b.outputChannels = channels;
  return b;
}

TEST_F(TChainTest, ElementsAreInsertedAndDeletedInARunningChain)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Endless());
  const TPluginRef added = Register("Added", kPluginTypeBuiltIn);
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  // The last argument is the location under which the new element is found again below.
  TPlugin* inserted = queue->RearrangeQueue(nullptr, added, nullptr, nullptr, 5);
  ASSERT_NE(inserted, nullptr);
  // The value 1 is no handle but the sign that nothing was inserted; it must not be dereferenced.
  ASSERT_NE(inserted, reinterpret_cast<TPlugin*>(1));
  EXPECT_EQ(queue->NextElement(queue->FirstElement()), inserted);
  EXPECT_EQ(queue->FindByLocation(5), inserted);
  EXPECT_EQ(queue->FindByKey(added), inserted);
  EXPECT_EQ(Counters(added).started, 1) << "an element inserted into a running chain starts at once";
  ASSERT_TRUE(WaitUntil([&] { return Counters(added).processed > 2; }));

  // The handle is dead after this call, because the deletion stops the element and destroys it. A
  // null handle is answered with 0 further down.
  EXPECT_EQ(queue->DeletePlugIn(inserted), 1);
  EXPECT_EQ(queue->CountElements(), 1);
  EXPECT_EQ(Counters(added).stopped, 1);
  EXPECT_EQ(Counters(added).destroyed, 1);
  EXPECT_EQ(queue->DeletePlugIn(nullptr), 0);
}

// Commands of two threads overlap while a third changes the chain: no block
// may run while an element is being taken out.
TEST_F(TChainTest, NoBlockRunsWhileOverlappingCommandsChangeTheChain)
{
  // The queue runs on until the fixture ends it, after this body has
  // returned: what its elements touch must outlive the body.
  struct TWatch
  {
    std::atomic<bool> deleting{false};
    std::atomic<int> blocksDuringDeletion{0};
  };
  const auto watch = std::make_shared<TWatch>();
  TTestBehaviour watched = Endless();
  // Captured by value, so the queue's copy of the behaviour shares ownership and the flags live as
  // long as it does.
  watched.onProcess = [watch](TAudioBlockBuffer&) {
    if (watch->deleting.load())
      ++watch->blocksDuringDeletion;
  };
  TTestBehaviour slowToStop;
  slowToStop.onStop = [watch] {
    // Stopped by the deletion while it holds the chain: a block that runs
    // now raced it.
    watch->deleting = true;
    // Widens the moment in which a block could slip in; without the pause a race would mostly go
    // unseen.
    QThread::usleep(500);
    watch->deleting = false;
  };
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, watched);
  const TPluginRef added = Register("Added", kPluginTypeBuiltIn, slowToStop);
  // Blocks of 64 frames are short, so many of them fall between two changes and the threads meet
  // often.
  const int id = Launch({source}, kQueueKindBackground, 64);
  TAudioQueue* queue = engine.FindQueue(id);
  ASSERT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandStart), TAudioQueue::kStatusRunning);

  std::atomic<bool> done{false};
  // Sends commands without a pause, so they overlap with the insertions and deletions made by the
  // test's own thread.
  std::thread commander([&] {
    while (!done.load())
      queue->CommandToAudioQueue(TAudioQueue::kCommandContext);
  });
  constexpr int kRounds = 200;
  int deleted = 0;
  for (int round = 0; round < kRounds; ++round) {
    TPlugin* inserted = queue->RearrangeQueue(nullptr, added);
    ASSERT_NE(inserted, nullptr);
    const int before = Counters(added).processed.load();
    // Lets at least one block reach the new element before it is deleted. A round that runs into
    // the 1000 ms limit is tolerated here and weighed by the last check of the test.
    WaitUntil([&] { return Counters(added).processed.load() > before; }, 1000);
    // A deletion counts 1 when it succeeded, so 200 rounds have to add up to 200.
    deleted += queue->DeletePlugIn(inserted);
  }
  // Must be set before the join, as the commander leaves its loop only when it sees the flag.
  done = true;
  commander.join();

  EXPECT_EQ(deleted, kRounds);
  EXPECT_EQ(Counters(added).destroyed, kRounds);
  EXPECT_EQ(watch->blocksDuringDeletion.load(), 0);
  EXPECT_EQ(queue->CountElements(), 1);
  int status = 0;
  ASSERT_TRUE(queue->GetStatus(status));
  EXPECT_EQ(status, TAudioQueue::kStatusRunning) << "the overlapping commands left the queue running";
  // More than 100 blocks over 200 rounds: the chain has to make real progress, not merely survive.
  EXPECT_GT(Counters(added).processed.load(), kRounds / 2) << "the chain went on between the commands";
}

TEST_F(TChainTest, RefusedRearrangementsLeaveTheChainAsItWas)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Endless());
  const TPluginRef device = Register("Device input", kPluginTypeDeviceInputBit);
  const TPluginRef generator = Register("Generator", kPluginTypeSignalGenerator, Endless());
  const TPluginRef second = Register("Second generator", kPluginTypeSignalGenerator, Endless());
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);

  ASSERT_NE(queue->RearrangeQueue(nullptr, device), nullptr);
  // An element is made for this attempt too and destroyed again when it is refused, which is why
  // the counter of the device shows 1 although the accepted one is still in the chain.
  EXPECT_EQ(queue->RearrangeQueue(nullptr, device), nullptr);
  EXPECT_EQ(queue->RearrangeQueue(nullptr, TPluginRef::Create("Nowhere", 1)), nullptr);
  // The first generator is accepted and replaces the source, so the chain stays at two elements:
  // generator and device input.
  ASSERT_NE(queue->RearrangeQueue(nullptr, generator), nullptr);
  EXPECT_EQ(queue->RearrangeQueue(nullptr, second), nullptr);
  EXPECT_EQ(errors.Codes(),
            (std::vector<int>{kErrorSecondDeviceInput, kErrorUnknownPlugin, kErrorSecondSource}));
  EXPECT_EQ(errors.Records()[1].name, "Unknown Plug-in");
  EXPECT_EQ(queue->CountElements(), 2);
  EXPECT_EQ(Counters(device).destroyed, 1) << "the refused second device input";
  EXPECT_EQ(Counters(second).destroyed, 1);

  TTestCounters strayCounters;
  // Lives on the stack and belongs to no queue, so a refused deletion must leave it untouched.
  TTestElement stray(TPluginRef::Create("Stray", 1), {}, &strayCounters);
  EXPECT_EQ(queue->DeletePlugIn(&stray.Handle()), 0);
  EXPECT_EQ(errors.Codes().back(), kErrorNotInChain);
}

TEST_F(TChainTest, ASourceElementReplacesTheInputUntilItIsDeleted)
{
  const TPluginRef source = Register("Input", kPluginTypeQueueNode, Endless());
  // One channel against the input's two, so the following element has to be opened again with the
  // new format.
  const TPluginRef generator = Register("Generator", kPluginTypeSignalGenerator, Endless(1));
  const TPluginRef after = Register("After", kPluginTypeBuiltIn);
  const int id = Launch({source, after});
  TAudioQueue* queue = engine.FindQueue(id);
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  TPlugin* replacement = queue->RearrangeQueue(nullptr, generator);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(queue->FirstElement(), replacement);
  EXPECT_EQ(Counters(source).destroyed, 1);
  int status = 0;
  queue->GetStatus(status);
  EXPECT_EQ(status, TAudioQueue::kStatusIdle) << "a source element stops the queue";
  EXPECT_EQ(queue->NextElement(replacement)->Dispatch(kOpGetInputChannels), 1)
      << "the chain follows the new input";

  // Deleting the generator brings the input back. The first input element was destroyed when it
  // was replaced, so this is a new one made from the same identity.
  EXPECT_EQ(queue->DeletePlugIn(replacement), 1);
  ASSERT_NE(queue->FirstElement(), nullptr);
  EXPECT_TRUE(queue->FirstElement()->ref.HasSameKey(source)) << "the initial input is back";
  EXPECT_EQ(queue->FindByLocation(0), queue->FirstElement());
  // The channel count of the follower goes from 1 back to 2, so the chain was opened again for the
  // old input.
  EXPECT_EQ(queue->NextElement(queue->FirstElement())->Dispatch(kOpGetInputChannels), 2);
  EXPECT_EQ(Counters(generator).destroyed, 1);
}

TEST_F(TChainTest, AnEmptyRearrangementOnlyReopensAndResumesAWaitingQueue)
{
  const TPluginRef source =
      Register("Waiter", kPluginTypeQueueNode, {.outputChannels = 2, .answers = {kProcessWait}});
  const TPluginRef after = Register("After", kPluginTypeBuiltIn);
  const int id = Launch({source, after});
  TAudioQueue* queue = engine.FindQueue(id);
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  int status = 0;
  ASSERT_TRUE(WaitUntil([&] { return !queue->GetStatus(status); }));
  // An empty identity asks for no insertion; the queue only checks its chain and takes up the run
  // again.
  EXPECT_EQ(queue->RearrangeQueue(nullptr, TPluginRef()), reinterpret_cast<TPlugin*>(1));
  ASSERT_TRUE(queue->GetStatus(status));
  // The element asks to wait only once, so the resumed queue goes on running and the state can be
  // read without a race.
  EXPECT_EQ(status, TAudioQueue::kStatusRunning);
  EXPECT_EQ(Counters(after).opened, 1) << "an unchanged format re-opens nothing";
}

TEST_F(TChainTest, AnElementThatCannotTakeTheChannelsIsBypassedAndReported)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, Endless(6));
  const TPluginRef stereoOnly =
      Register("Stereo only", kPluginTypeBuiltIn, {.openResult = kErrorChannelsHere});
  const int id = Launch({source});
  TAudioQueue* queue = engine.FindQueue(id);
  TPlugin* inserted = queue->RearrangeQueue(nullptr, stereoOnly);
  ASSERT_NE(inserted, nullptr);
  EXPECT_TRUE(inserted->IsBypassed());
  ASSERT_EQ(errors.Codes(), std::vector<int>{kErrorChannelsHere});
  // The detail holds the sample rate and the channel count at which the element refused.
  EXPECT_EQ(errors.Records()[0].detail, "44100 6");
}

TEST_F(TChainTest, LatencyAndMeterDelaysFollowTheRateFactors)
{
  const TPluginRef source = Register("Source", kPluginTypeQueueNode, {.outputChannels = 2, .latency = 10});
  const TPluginRef resampler = Register("Doubler", kPluginTypeBuiltIn, {.latency = 20, .rateFactor = 2.0});
  const TPluginRef last = Register("Last", kPluginTypeBuiltIn, {.latency = 30});
  const int id = Launch({source, resampler, last});
  TAudioQueue* queue = engine.FindQueue(id);
  // 10 at the input rate is 5 after doubling, + 20 + 30.
  EXPECT_EQ(queue->GetLatency(), 55);
  EXPECT_EQ(queue->GetTailLatency(), 55);
  // A meter has to wait for its own element and all those behind it, measured at the output rate:
  // 10 / 2 + 20 + 30 = 55 for the source, 20 + 30 = 50 for the doubler and 30 for the last.
  EXPECT_EQ(Counters(source).meterDelay, 55);
  EXPECT_EQ(Counters(resampler).meterDelay, 50);
  EXPECT_EQ(Counters(last).meterDelay, 30);
  TTestElement* element = m_lastElement;
  EXPECT_EQ(element->Host(kHostGetLatency), 55);
}

TEST_F(TChainTest, ChainLatencyOfHostRequestSix)
{
  struct TCase
  {
    std::vector<std::pair<int, double>> elements; // latency, rate factor
    int latency;
    double factor;
  };
  // Latencies before a rate change are not converted as in GetLatency: the first case would give
  // 100 / 2 + 10 + 50 = 110 there, but is 160 here, with the factor told separately. Without a
  // rate change they simply add up, 100 + 50 = 150.
  const TCase cases[] = {
      {{{100, 1.0}, {10, 2.0}, {50, 1.0}}, 160, 2.0},
      {{{100, 1.0}, {10, 2.0}, {50, 1.0}, {10, 0.5}}, 180, 0.999},
      {{{100, 1.0}, {50, 1.0}}, 150, 1.0},
  };
  for (const TCase& c : cases) {
    std::vector<TPluginRef> refs;
    // The size and emptiness of the list are read before the new entry is added, so the first
    // element is "Element 0" and the only one of the queue-node type.
    for (const auto& [latency, factor] : c.elements)
      refs.push_back(Register(QString("Element %1").arg(refs.size()),
                              refs.empty() ? kPluginTypeQueueNode : kPluginTypeBuiltIn,
                              {.outputChannels = 2, .latency = latency, .rateFactor = factor}));
    const int id = Launch(refs);
    TTestElement* element = m_lastElement;
    TChainLatency latency;
    EXPECT_EQ(element->Host(kHostGetChainLatency, &latency), 1);
    EXPECT_EQ(latency.latency, c.latency);
    EXPECT_DOUBLE_EQ(latency.rateFactor, c.factor);
    EXPECT_EQ(latency.inputRate, 44100.0f);
    // Without a place to write to, the request is answered with 0.
    EXPECT_EQ(element->Host(kHostGetChainLatency, nullptr), 0);
    engine.CommandToQueue(id, TAudioEngine::kCommandKill);
  }
}

TEST_F(TChainTest, InjectedFramesRunThroughTheFollowingElementsInPieces)
{
  std::vector<int> pieces;
  std::vector<float> firstSamples;
  TTestBehaviour recorder;
  recorder.onProcess = [&](TAudioBlockBuffer& block) {
    pieces.push_back(block.frames);
    // Channel 5 is the last of the six, so its value shows that the injected frames arrived in
    // every channel up to the end.
    firstSamples.push_back(block.Work()[5][0]);
  };
  const TPluginRef source = Register("Injector", kPluginTypeQueueNode, Endless(6));
  const TPluginRef after = Register("After", kPluginTypeBuiltIn, recorder);
  for (int kind : {kQueueKindBackground, kQueueKindMaster}) {
    pieces.clear();
    TQueueDescription description{{{source, 0}, {after, 6}}, kind, 2048, &engine};
    auto* queue = new TAudioQueue(false, "Injecting", description);
    // The queue is opened but not started, so the pieces recorded below come from the injection
    // alone.
    ASSERT_TRUE(queue->LaunchAudioQueue());
    auto* injector = static_cast<TTestElement*>(queue->FirstElement()->element);
    std::vector<float> channel(5000, 0.25f);
    // Six pointers to one buffer: each channel carries the same 0.25.
    std::vector<float*> samples(6, channel.data());
    const qint64 answer = injector->Inject(samples.data(), 5000, 6, false);
    if (kind == kQueueKindMaster) {
      EXPECT_EQ(answer, 0);
      EXPECT_TRUE(pieces.empty()) << "only background queues take injected frames";
    } else {
      EXPECT_EQ(answer, 1);
      // The 5000 frames are cut at the queue's block size: 2048 + 2048 = 4096, and 904 remain.
      EXPECT_EQ(pieces, (std::vector<int>{2048, 2048, 904}));
      EXPECT_EQ(firstSamples.back(), 0.25f);
      EXPECT_EQ(injector->Inject(nullptr, 0, 6, false), 1);
    }
    // Taken before the quit, because the queue object may be deleted as soon as it has ended.
    const int id = queue->GetId();
    queue->CommandToAudioQueue(TAudioQueue::kCommandQuit); // the engine deletes it when it ended
    // The recorder writes into locals of this test, so the queue has to be gone before the next
    // round or the end of the body.
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsQueueRegistered(id); }));
  }
}

TEST_F(TChainTest, HostRequestsAnswerTheQueuesFields)
{
  const TPluginRef source = Register("Asker", kPluginTypeQueueNode, Endless());
  TQueuePassRecord record;
  record.value1 = 77;
  record.count = 1;
  const int id = Launch({source}, kQueueKindBackground, 2048, &record);
  TTestElement* element = m_lastElement;
  EXPECT_EQ(element->Host(kHostGetQueueKind), kQueueKindBackground);
  int queueId = 0;
  EXPECT_EQ(element->Host(kHostGetQueueId, &queueId), 1);
  EXPECT_EQ(queueId, id);
  EXPECT_EQ(element->Host(kHostGetVersion), 5);
  EXPECT_EQ(element->Host(kHostGetPassCount), 1);
  EXPECT_EQ(element->Host(kHostGetCurrentPass), 1);
  TQueuePassRecord copy;
  element->Host(kHostGetPassRecord, &copy);
  // The pass record given at launch is handed out as a copy with its fields intact.
  EXPECT_EQ(copy.value1, 77);
  EXPECT_EQ(element->Host(kHostIsRearranging), 0);
  EXPECT_EQ(element->Host(kHostLaunchKeepsEvents), 0);
  // A request the queue does not know is answered with 0.
  EXPECT_EQ(element->Host(99), 0);
  TPluginReport report;
  report.name = "Loudness";
  report.texts = QStringList{"-23 LUFS"};
  EXPECT_EQ(element->Host(kHostStoreReport, &report), 1);
  TPluginReportMap reports;
  EXPECT_EQ(element->Host(kHostGetReports, &reports), 1);
  ASSERT_TRUE(reports.contains("Loudness"));
  EXPECT_EQ(reports["Loudness"].texts, QStringList{"-23 LUFS"});
  // Asked from outside a block the chain may be opened again; the next test makes the same wish
  // inside a block and gets 0.
  EXPECT_EQ(element->Host(kHostReopenChain), 1);
}

TEST_F(TChainTest, AnElementCannotRearrangeItsChainFromInsideABlock)
{
  // From the queue's own thread inside a block the request would wait for
  // that block to end: it is refused instead, and the run goes on.
  const TPluginRef source = Register("Asker", kPluginTypeQueueNode,
                                     {.outputChannels = 2, .sourceBlocks = 2, .reopenWhileProcessing = true});
  const int id = Launch({source});
  RunToEnd(id);
  EXPECT_EQ(Counters(source).hostAnswer, 0);
  // Two blocks and the call that finds the end, so the refused request cost the run nothing.
  EXPECT_EQ(Counters(source).processed, 3);
}

// Counts the rearrangement notices a master section receives.
class TRearrangeReceiver : public QObject
{
public:
  void customEvent(QEvent* event) override
  {
    if (event->type() == EventTypeRearrangeAudioQueue())
      ++notices;
  }
  int notices = 0;
};

TEST_F(TChainTest, TheMasterSectionHearsOfEveryRearrangementOfItsQueue)
{
  const TPluginRef input = Register("Playback input", kPluginTypeQueueNode, Endless());
  const TPluginRef output = Register("Playback output", kPluginTypeBuiltIn);
  TQueueDescription description{{{input, 0}, {output, 6}}, kQueueKindMaster, 2048, &engine};
  auto* queue = new TAudioQueue(false, "Master Section", description);
  std::vector<int> events;
  // Set before the launch, so that no notification of the queue can be missed.
  queue->SetNotifyHook([&](int event, TPlugin*) { events.push_back(event); });
  TRearrangeReceiver receiver;
  queue->SetRearrangeReceiver(&receiver);
  ASSERT_TRUE(queue->LaunchAudioQueue());
  queue->CommandToAudioQueue(TAudioQueue::kCommandStart);
  EXPECT_EQ(events, std::vector<int>{TAudioQueue::kNotifyStarted});
  events.clear();
  EXPECT_EQ(queue->RearrangeQueue(nullptr, TPluginRef()), reinterpret_cast<TPlugin*>(1));
  // One empty rearrangement of a running queue notifies the hook twice, while the receiver gets a
  // single event.
  EXPECT_EQ(events, (std::vector<int>{TAudioQueue::kNotifyActive, TAudioQueue::kNotifyActive}));
  // The notice is posted and not delivered directly, so it has to be handed out by hand before it
  // can be counted.
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.notices, 1);
  const int id = queue->GetId();
  queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
  // The hook and the receiver are locals of this test, so the queue must have ended before they go
  // out of scope.
  ASSERT_TRUE(WaitUntil([&] { return !engine.IsQueueRegistered(id); }));
}

} // namespace
