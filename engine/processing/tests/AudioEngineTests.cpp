/*
 * Exercises the engine's own calls from start to shut-down: registering plug-ins, creating
 * parameter sets, elements and editors from factories, commanding queues by id and ending the
 * master section. Most tests use the fixture's engine, where Register stores an element with a
 * scripted behaviour, Launch opens a queue of registered elements and Counters tells what happened
 * to them; two tests build an engine of their own to see it before it is started. A killed queue
 * takes its elements with it, so the checks of destroyed elements come after the kill.
 */
#include "engine/processing/TAbstractMasterSection.h"
#include "engine/processing/TPluginUi.h"
#include "engine/processing/tests/EngineFixture.h"

#include "framework/shell/AppEventTypes.h"

#include <thread>

namespace {

using TAudioEngineTest = TEngineFixture;

// Fills in the parameter-set factory alone, which is enough for the engine to register the master
// volume and to create a set for it; the other factories stay as they were passed in.
class TMasterVolumeFactories : public IBuiltInProcessorFactories
{
public:
  bool GetMasterVolumeFactories(TPluginFactories& factories) override
  {
    // The set is allocated here and leaves as the address of its reference, so the receiver has to
    // hand it back. The test does that through ReleaseOpcodes.
    factories.createOpcodes = [] { return &(new TTestOpcodes(1))->GetRef(); };
    return true;
  }
};

TEST(AudioEngine, StartRegistersTheMasterVolumeOnce)
{
  TMasterVolumeFactories factories;
  // Stands between the factories and the engine because locals are destroyed in reverse: the
  // engine goes first, then the hook, and last the factories the hook points to.
  TScopedService<TProvidedService<IBuiltInProcessorFactories>> hook(g_builtInProcessors, &factories);
  TAudioEngine engine;
  EXPECT_FALSE(engine.IsStarted());
  engine.Start();
  // The second start must change nothing; if it registered the volume again, the count below would
  // not stay at 1.
  engine.Start();
  EXPECT_TRUE(engine.IsStarted());
  EXPECT_EQ(engine.GetRegistry().Count(), 1);
  TPluginInfo entry;
  const TPluginRef volume = TPluginRef::Create("Master Section Volume", kPluginTypeMasterBuiltIn);
  ASSERT_TRUE(engine.GetRegistry().Lookup(volume.GetKey(), entry));
  EXPECT_EQ(entry.Vendor, "Vantorell");
  EXPECT_EQ(entry.Category, "Master Section built-in") << "no category shows the group of the type";
  EXPECT_EQ(entry.SpecialGroup, "Master Section built-in");
  // Preset to true, so the check below passes only if CreateOpcodes itself clears the flag.
  bool failed = true;
  TRefOpcodes* set = engine.CreateOpcodes(volume, nullptr, &failed, 0);
  ASSERT_NE(set, nullptr);
  EXPECT_FALSE(failed);
  engine.ReleaseOpcodes(set);
  engine.KillAllQueues();
  EXPECT_FALSE(engine.IsStarted());
}

TEST(AudioEngine, QueriesOfAnEngineThatIsNotStarted)
{
  TAudioEngine engine;
  // Before the start an unknown id is not finished, while a started engine says the opposite for
  // an id it never registered; FinishedAndKilledQueues checks that side.
  EXPECT_FALSE(engine.IsQueueFinished(12345));
  int status = 0;
  char text[64] = {};
  // The call answers false and still writes the text, so a caller may show the buffer without
  // looking at the result.
  EXPECT_FALSE(engine.GetQueueStatus(12345, status, text));
  EXPECT_STREQ(text, "No status available");
  EXPECT_EQ(engine.CommandToQueue(12345, TAudioEngine::kCommandStart), 0);
  // The launch has to overwrite this -1 with 0, which tells a refused launch from one that left
  // the id alone.
  int id = -1;
  engine.LaunchBackgroundQueue(id, nullptr, false, {}, kQueueKindBackground, 3, 2048);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(engine.KillMasterSectionQueue(), 0);
}

// With nothing registered under these identities the result is null for each type; the flag
// separates "has no parameter set" (1, 6, 9, 10) from "a set was expected and could not be made"
// (4 and the two hosted types).
TEST_F(TAudioEngineTest, ParameterSetsByKindOfIdentity)
{
  struct TCase
  {
    int type;
    bool failed;
  };
  for (const TCase c : {TCase{1, false}, TCase{6, false}, TCase{9, false}, TCase{10, false}, TCase{4, true},
                        TCase{kPluginTypeQbx2, true}, TCase{kPluginTypeQbx3, true}}) {
    // Preset to the opposite of the expected value, so a flag that was not written fails the
    // check.
    bool failed = !c.failed;
    EXPECT_EQ(engine.CreateOpcodes(TPluginRef::Create("Unknown", c.type, "1"), nullptr, &failed, 0), nullptr);
    EXPECT_EQ(failed, c.failed) << c.type;
  }
  TPluginFactories throwing;
  // The exception must end inside CreateOpcodes. Type 1 without a factory gave null with failed
  // false above; here the same type gives null with failed true.
  throwing.createOpcodes = []() -> TRefOpcodes* { throw std::runtime_error("no set"); };
  const TPluginRef ref = TPluginRef::Create("Throwing", 1);
  engine.AddInternalPlugIn(ref, QString(), QString(), throwing);
  bool failed = false;
  EXPECT_EQ(engine.CreateOpcodes(ref, nullptr, &failed, 0), nullptr);
  EXPECT_TRUE(failed);
}

TEST_F(TAudioEngineTest, ElementsAreMadeByTheirFactoriesAndNeverThrow)
{
  const TPluginRef known = Register("Known", kPluginTypeBuiltIn);
  TPlugin* plugin = engine.CreatePlugIn(known, nullptr, nullptr, nullptr, nullptr, 0, 2048, 1);
  ASSERT_NE(plugin, nullptr);
  EXPECT_TRUE(plugin->ref.HasSameKey(known));
  // No queue holds this element, so the test has to end it itself with the close opcode.
  plugin->Dispatch(kOpClose);

  TPluginFactories throwing;
  // Even an allocation failure in a factory has to come back as a null element and not as an
  // exception in the caller.
  throwing.createElement = [](CBQueueDispatcher, void*, TRefOpcodes*) -> TPlugin* { throw std::bad_alloc(); };
  const TPluginRef bad = TPluginRef::Create("Bad", 1);
  engine.AddInternalPlugIn(bad, QString(), QString(), throwing);
  EXPECT_EQ(engine.CreatePlugIn(bad, nullptr, nullptr, nullptr, nullptr, 0, 2048, 1), nullptr);
  EXPECT_EQ(
      engine.CreatePlugIn(TPluginRef::Create("None", 1), nullptr, nullptr, nullptr, nullptr, 0, 2048, 1),
      nullptr);
  // A scanned plug-in with nobody to host it.
  const TPluginRef hosted = TPluginRef::Create("Hosted", kPluginTypeQbx2, "42");
  engine.AddExternalPlugIn(hosted, "/plugins/Hosted.qbx", "Vendor", "Fx");
  EXPECT_EQ(engine.CreatePlugIn(hosted, nullptr, nullptr, nullptr, nullptr, 0, 2048, 1), nullptr);
  // The failed creation leaves the registry entry and its file path in place.
  EXPECT_EQ(engine.GetRegistry().GetFile(hosted), "/plugins/Hosted.qbx");
}

TEST_F(TAudioEngineTest, FinishedAndKilledQueues)
{
  EXPECT_TRUE(engine.IsQueueFinished(987654)) << "an id never registered counts as finished";
  const TPluginRef source = Register("Endless", kPluginTypeQueueNode, {.outputChannels = 2});
  const int id = Launch({source});
  ASSERT_NE(id, 0);
  EXPECT_FALSE(engine.IsQueueFinished(id));
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandStart), TAudioQueue::kStatusRunning);
  // A start is answered with the queue's state, a kill with 1 for done, which is why the two
  // results are compared with different kinds of values.
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandKill), 1);
  EXPECT_FALSE(engine.IsQueueRegistered(id)) << "the kill waits until the queue is gone";
  EXPECT_TRUE(engine.IsQueueFinished(id));
  EXPECT_EQ(Counters(source).destroyed, 1);
}

TEST_F(TAudioEngineTest, AStopRequestOfAnElementStopsItsQueue)
{
  const TPluginRef source = Register("Asker", kPluginTypeQueueNode, {.outputChannels = 2});
  const int id = Launch({source});
  engine.CommandToQueue(id, TAudioEngine::kCommandStart);
  // The fixture remembers the element made last; in a chain of one that is the source.
  TTestElement* element = m_lastElement;
  element->Host(kHostRequestStop);
  int status = 0;
  // The stop may take effect after the request has returned, so the status is polled. The text
  // buffer may be null when only the number is wanted.
  EXPECT_TRUE(WaitUntil([&] { return engine.GetQueueStatus(id, status, nullptr) && status == 1; }));
}

TEST_F(TAudioEngineTest, WaitingForAKilledQueueGivesUpAfterItsLimit)
{
  TQueueDescription description{{}, kQueueKindBackground, 2048, &engine};
  // This queue is registered but not launched, so nothing will ever end it and the wait can return
  // only through its time limit.
  TAudioQueue never(false, "Never launched", description);
  engine.RegisterQueue(&never);
  const int64_t start = GetMacMilliseconds();
  engine.WaitAudioQueueAlmostKilled(never.GetId());
  const int64_t waited = GetMacMilliseconds() - start;
  // Only the lower bound is checked, since a loaded machine may take longer than the limit.
  EXPECT_GE(waited, TAudioEngine::kKillWaitMs);
}

// An element whose opening waits for the test, so that events can arrive
// while the launcher waits.
TEST_F(TAudioEngineTest, AnEndEventWhileTheLaunchWaitsCancelsTheLaunch)
{
  std::atomic<bool> release{false};
  TTestBehaviour blocking;
  const TPluginRef ref = TPluginRef::Create("Slow opener", kPluginTypeQueueNode);
  TTestCounters counters;
  class TSlowOpener : public TTestElement
  {
  public:
    TSlowOpener(const TPluginRef& r, TTestCounters* c, CBQueueDispatcher cb, void* d,
                std::atomic<bool>* release)
        : TTestElement(r, {}, c, cb, d), m_release(release)
    {
    }
    int OnInsertElement(qint32& rate, qint32& channels, qint32& reserved, qint32& flags) override
    {
      // Holds the opening phase until the test sets the flag, so the launcher stays in its wait
      // for as long as the test needs.
      while (!*m_release)
        QThread::msleep(1);
      return TTestElement::OnInsertElement(rate, channels, reserved, flags);
    }
    std::atomic<bool>* m_release;
  };
  TPluginFactories factories;
  factories.createElement = [&](CBQueueDispatcher cb, void* d, TRefOpcodes*) {
    return &(new TSlowOpener(ref, &counters, cb, d, &release))->Handle();
  };
  engine.AddInternalPlugIn(ref, QString(), QString(), factories);
  TQueueDescription description{{{ref, 0}}, kQueueKindMaster, 2048, &engine};
  auto* queue = new TAudioQueue(true, "Launched with events", description);
  std::thread poster([&] {
    // Posting earlier could deliver the event before the launch waits, which would test a
    // different case.
    WaitUntil([&] { return queue->IsLaunchWaiting(); });
    // The event is posted from another thread and reaches the engine only if the launching thread
    // handles events while it waits.
    QCoreApplication::postEvent(&engine, new TArgEvent(EventTypeKillAudioQueue(), queue->GetId()));
  });
  EXPECT_FALSE(queue->LaunchAudioQueue());
  poster.join();
  EXPECT_FALSE(engine.IsQueueRegistered(queue->GetId()));
  // The opener is still looping here. It must be let go before the queue is deleted, because its
  // element cannot be destroyed until the open call has returned, and the flag and counters it
  // uses are locals of this test.
  release = true;
  delete queue; // the launcher's to delete
  EXPECT_EQ(counters.destroyed, 1);
}

// The master section as a test double: it launches its queue through the
// engine's description and can be told to ignore the quit.
class TTestMasterSection : public TAbstractMasterSection
{
public:
  explicit TTestMasterSection(bool ignoreQuit) : m_ignoreQuit(ignoreQuit) {}
  ~TTestMasterSection() override { ++*destroyed; }
  TAudioQueue* LaunchQueue(const TQueueDescription& description, qint64, qint64) override
  {
    m_queue = new TAudioQueue(false, "Master Section", description);
    return m_queue->LaunchAudioQueue() ? m_queue : nullptr;
  }
  TAudioQueue* GetQueue() const override { return m_queue; }
  void StartQueue(const TAudioQueueContext* context) override
  {
    // Counting here shows that the engine sends a start through the master section and not
    // straight to the queue.
    ++starts;
    m_queue->CommandToAudioQueue(TAudioQueue::kCommandStart, context);
  }
  // When told to ignore the quit, it leaves the queue running, so the engine's wait for the end
  // has to run into its limit.
  void QuitQueue() override
  {
    if (!m_ignoreQuit)
      m_queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
  }
  int starts = 0;
  // Shared, so that a copy taken by the test can still be read after the engine has deleted the
  // master section.
  std::shared_ptr<int> destroyed = std::make_shared<int>(0);

private:
  bool m_ignoreQuit;
  TAudioQueue* m_queue = nullptr;
};

TEST_F(TAudioEngineTest, TheMasterSectionStartsItsQueueAndIsNotKilledByCommand)
{
  const TPluginRef input = Register("Playback input", kPluginTypeQueueNode, {.outputChannels = 2});
  // The engine takes ownership: KillMasterSectionQueue deletes the object, and the test does not.
  auto* master = new TTestMasterSection(false);
  auto destroyed = master->destroyed;
  int id = 0;
  engine.StartMasterSectionQueue(id, master, {{input, 0}}, 2048, 0, 0);
  ASSERT_NE(id, 0);
  EXPECT_EQ(engine.GetMasterQueueId(), id);
  EXPECT_EQ(engine.FindQueue(id)->GetKind(), kQueueKindMaster);
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandStart), 1);
  EXPECT_EQ(master->starts, 1);
  // The general kill command is refused with 0 for the master queue; KillMasterSectionQueue is the
  // way to end it.
  EXPECT_EQ(engine.CommandToQueue(id, TAudioEngine::kCommandKill), 0);
  EXPECT_TRUE(engine.IsQueueRegistered(id));
  EXPECT_EQ(engine.KillMasterSectionQueue(), 1);
  EXPECT_EQ(*destroyed, 1);
  EXPECT_EQ(engine.GetMasterQueueId(), 0);
  // The master section is gone at once, but its queue may leave the register a little later, hence
  // the polling.
  EXPECT_TRUE(WaitUntil([&] { return !engine.IsQueueRegistered(id); }));
}

TEST_F(TAudioEngineTest, AMasterQueueThatNeverEndsDoesNotHangShutDown)
{
  const TPluginRef input = Register("Playback input", kPluginTypeQueueNode, {.outputChannels = 2});
  auto* master = new TTestMasterSection(true);
  auto destroyed = master->destroyed;
  int id = 0;
  engine.StartMasterSectionQueue(id, master, {{input, 0}}, 2048, 0, 0);
  // Fetched before the kill because the queue outlives its master section here and still has to be
  // told to quit afterwards.
  TAudioQueue* queue = engine.FindQueue(id);
  const int64_t start = GetMacMilliseconds();
  EXPECT_EQ(engine.KillMasterSectionQueue(), 1);
  EXPECT_GE(GetMacMilliseconds() - start, TAudioEngine::kKillWaitMs);
  EXPECT_EQ(*destroyed, 1);
  queue->CommandToAudioQueue(TAudioQueue::kCommandQuit); // let the fixture's shut-down end it
}

TEST_F(TAudioEngineTest, KillAllQueuesEndsEveryQueueAndTheEngine)
{
  const TPluginRef source = Register("Endless", kPluginTypeQueueNode, {.outputChannels = 2});
  const int first = Launch({source});
  // Both queues use the same identity and so share one set of counters, which makes 2 the expected
  // number of destroyed elements. Only the first queue is started, so an idle one has to end as
  // well.
  const int second = Launch({source});
  engine.CommandToQueue(first, TAudioEngine::kCommandStart);
  engine.KillAllQueues();
  EXPECT_FALSE(engine.IsQueueRegistered(first));
  EXPECT_FALSE(engine.IsQueueRegistered(second));
  EXPECT_EQ(Counters(source).destroyed, 2);
  EXPECT_FALSE(engine.IsStarted());
}

} // namespace

namespace {

// Keeps the set it was created with, so the test can tell the caller's set from a clone.
class TCountingEditor : public TPluginUi
{
public:
  explicit TCountingEditor(TRefOpcodes* set) : parameters(set) {}
  TRefOpcodes* parameters;
};

TEST_F(TAudioEngineTest, EditorsOfBuiltInProcessorsAreAttachedToTheirElement)
{
  const TPluginRef ref = TPluginRef::Create("With editor", kPluginTypeBuiltIn);
  // The attached and the temporary element count into the same object: destroyed becomes 1 while
  // the attached element is still alive.
  TTestCounters counters;
  TPluginFactories factories;
  factories.createElement = [&](CBQueueDispatcher cb, void* d, TRefOpcodes* set) {
    return &(new TTestElement(ref, {}, &counters, cb, d, TOpcodes::From(set)))->Handle();
  };
  factories.createUi = [](TRefOpcodes* set, const TPluginRef&) { return new TCountingEditor(set); };
  engine.AddInternalPlugIn(ref, QString(), QString(), factories);
  TTestOpcodes set(2);

  TPlugin* handle = engine.CreatePlugIn(ref, nullptr, nullptr, nullptr, &set.GetRef(), 0, 2048, 1);
  ASSERT_NE(handle, nullptr);
  // A QPointer turns null when its object is deleted, which lets the test see the editor's end
  // without touching freed memory.
  QPointer<TPluginUi> attached = engine.CreatePluginUi(ref, handle, &set.GetRef(), 1);
  ASSERT_FALSE(attached.isNull());
  EXPECT_EQ(handle->GetEditor(), attached.data());
  EXPECT_EQ(static_cast<TCountingEditor*>(attached.data())->parameters, &set.GetRef());

  // Hosts of contexts 2 to 5 keep a handle of their own; without an element
  // they take it from a temporary element that is closed again.
  QPointer<TPluginUi> standalone = engine.CreatePluginUi(ref, nullptr, &set.GetRef(), 3);
  ASSERT_FALSE(standalone.isNull());
  EXPECT_EQ(counters.destroyed, 1) << "the temporary element is gone";
  ASSERT_NE(standalone->GetOwnHandle(), nullptr);
  EXPECT_EQ(standalone->GetOwnHandle()->element, nullptr);
  ASSERT_NE(standalone->GetOwnHandle()->parameters, nullptr);
  EXPECT_NE(standalone->GetOwnHandle()->parameters, &set.GetRef()) << "a clone of the set";
  EXPECT_EQ(standalone->GetOwnHandle()->GetEditor(), standalone.data());

  handle->Dispatch(kOpClose);
  // Qt carries out a deferred deletion only when such events are handled. No event loop runs here,
  // so they are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(attached.isNull()) << "the editor goes with its element";
  delete standalone.data(); // its handle copy and the cloned set go with it

  EXPECT_EQ(engine.CreatePluginUi(TPluginRef::Create("No editor", 1), nullptr, &set.GetRef(), 1), nullptr);
}

} // namespace
