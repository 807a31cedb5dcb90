/*
 * Exercises the device engine from loading its bundle to streaming, on simulated devices whose id
 * carries options, such as "sim:loop?block=128&pace=free&ch=6". Most tests run in TEngineFixture,
 * call EnsureAudioDevice first and then switch devices with UseDevice. They judge the outcome by
 * return values, port activity, shared engine state and captured log lines. Messages handed to
 * Post take effect at a later IdleTick. Tests that need a refusing bundle or a process without a
 * GUI start and stop the device thread themselves.
 */
#include "engine/devices/DeviceHooks.h"
#include "engine/devices/HostServices.h"
#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/StreamPreparation.h"
#include "engine/devices/THostClasses.h"
#include "engine/devices/TMessenger.h"
#include "engine/devices/TPlatform2.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/runtime/TStreamingNotices.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Vantorell::Quilo;

namespace {

// Indexes come out in ascending order, so the expected vectors must be sorted too.
std::vector<int> ActivePorts(IDevice* device, int direction)
{
  std::vector<int> active;
  for (int i = 0; i < device->countPorts(direction); ++i)
    if (device->getPort(direction, i)->isActive())
      active.push_back(i);
  return active;
}

// Gives null when nothing is loaded. Fetch the device again after UseDevice, because opening
// another one unloads it.
IDevice* LoadedDevice()
{
  const auto& loaded = QuiloEngine()->LoadedDevices();
  return loaded.empty() ? nullptr : loaded.front().device;
}

// A message as the bundle posts it, delivered at the next idle chance.
void Post(const char* id)
{
  FUnknown* object = nullptr;
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(HostClasses().createClassInstance(kMessage2Class.data(), &object), resultOk);
  // Casting through void keeps the address unchanged, so the factory must have stored an IMessage2
  // pointer in object.
  auto* message = static_cast<IMessage2*>(static_cast<void*>(object));
  message->setId(id);
  HostMessenger().post(QuiloEngine(), message);
}

} // namespace

// Loading the bundle and readying a device are separate steps: the device manager is there at
// once, but no device is ready until the first ensure.
TEST_F(TEngineFixture, LoadsTheStagedBundleByAbsolutePathAndSetsUpItsDeviceManager)
{
  EXPECT_TRUE(QFileInfo(DefaultQuiloBundleFile()).isAbsolute());
  EXPECT_TRUE(QFileInfo::exists(DefaultQuiloBundleFile())) << DefaultQuiloBundleFile().toStdString();
  EXPECT_TRUE(Engine().IsBundleLoaded());
  ASSERT_TRUE(Engine().DeviceManager());
  EXPECT_FALSE(HasReadyAudioDevice()) << "nothing loaded before the first ensure";
  EXPECT_FALSE(Engine().IsStarted());
  EXPECT_FALSE(IsAudioDeviceEnsured());
  // The device manager was given the host's classes: its messages come through the messenger.
  EXPECT_EQ(HostPlatform().IdleHandlerCount(), 1);
}

TEST_F(TEngineFixture, FirstEnsureListsDevicesRepairsTheConfigurationAndApplies)
{
  TLogCapture log;
  // No listed device has this id, so the first ensure has to replace it.
  Config().m_outputDeviceId = "gone";
  bool initJustDone = false;
  EXPECT_TRUE(EnsureAudioDevice(&initJustDone));
  EXPECT_TRUE(initJustDone);
  EXPECT_TRUE(IsAudioDeviceEnsured());
  const TQuiloDeviceList& list = *QuiloDeviceList();
  // Further devices may follow the two simulated ones, so the default is compared with the last
  // entry, not with a fixed id.
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0].id, "sim:out");
  EXPECT_EQ(list[1].id, "sim:loop");
  EXPECT_EQ(list[1].outputPortNames, (QStringList{"Output 1", "Output 2"}));
  EXPECT_EQ(Config().m_outputDeviceId, list.back().id) << "the default is the last device listed";
  EXPECT_TRUE(HasReadyAudioDevice());
  EXPECT_EQ(log.Matching("Updated Quilo device cache").size(), 1);
  TQuiloDeviceList cached;
  ASSERT_TRUE(LoadQuiloDeviceCache(cached, QuiloDeviceCacheFile()));
  EXPECT_EQ(cached.size(), list.size());
  // The exchange reads and clears the flag in one step: applying must have raised it, and later
  // checks start from false.
  EXPECT_TRUE(TStreamingNotices::Instance().configSignal.exchange(false));

  // With the device loaded a second ensure applies nothing.
  log.Clear();
  // initJustDone is still true from the first call, so false afterwards shows that this call wrote
  // it.
  EXPECT_TRUE(EnsureAudioDevice(&initJustDone));
  EXPECT_FALSE(initJustDone);
  EXPECT_TRUE(log.Matching("_SetAudioStreamingConfig").isEmpty());
  // Without one it applies the configuration again.
  QuiloEngine()->ReleaseAudioDevice();
  EXPECT_FALSE(HasReadyAudioDevice());
  EXPECT_TRUE(EnsureAudioDevice(&initJustDone));
  EXPECT_TRUE(initJustDone);
  EXPECT_TRUE(HasReadyAudioDevice());
  // Listing again when nothing changed writes no cache.
  log.Clear();
  // The earlier listing stored the same devices, so this one finds no difference to write.
  QByteArray defaultId;
  GetAudioDeviceList(QuiloDeviceList(), &defaultId);
  EXPECT_EQ(defaultId, list.back().id);
  EXPECT_TRUE(log.Matching("Updated Quilo device cache").isEmpty());
}

TEST_F(TEngineFixture, AppliedPortsAreExactlyTheConfigurationsAtEveryChannelCount)
{
  ASSERT_TRUE(EnsureAudioDevice());
  for (int channels : {2, 6, 8}) {
    SCOPED_TRACE(channels);
    // The output pair takes the last two channels and the monitor pair the first two. With 6
    // channels that makes 4, 5 and 0, 1; with 2 channels both pairs are 0, 1.
    Config().m_outputPorts = {{channels - 2, channels - 1}};
    Config().m_monitorPorts = {{0, 1}};
    // An entry of -1 activates no port. With 6 channels the two input maps leave ports 1 and 5,
    // with 2 channels only port 1.
    Config().m_inputPorts = {1, -1};
    Config().m_externalInputPorts = {-1, channels - 1};
    UseDevice("sim:loop?block=64&pace=free&ch=" + QByteArray::number(channels));
    IDevice* device = LoadedDevice();
    ASSERT_TRUE(device);
    ASSERT_EQ(Engine().LoadedDevices().size(), 1u) << "opening a device unloads the other";
    std::vector<int> outputs{0, 1};
    if (channels > 2)
      outputs = {0, 1, channels - 2, channels - 1};
    EXPECT_EQ(ActivePorts(device, kOutputPorts), outputs);
    const std::vector<int> inputs = channels == 2 ? std::vector<int>{1} : std::vector<int>{1, channels - 1};
    EXPECT_EQ(ActivePorts(device, kInputPorts), inputs);
    // The block size is the one asked for in the device id.
    EXPECT_EQ(QuiloEngineState().configuredBlockSize, 64);
  }
}

TEST_F(TEngineFixture, SameConfigurationTwiceTouchesNoPortButSignals)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:out?block=64&pace=free");
  IDevice* device = LoadedDevice();
  ASSERT_TRUE(device);
  device->getPort(kOutputPorts, 0)->setActive(false); // a change the engine does not know of
  // Cleared here, so that finding it set below proves that the second apply raised it.
  TStreamingNotices::Instance().configSignal = false;
  TLogCapture log;
  // The maps equal those applied before, so port 0 staying off shows that the engine compares
  // configurations and does not look at the ports themselves.
  ApplyAudioStreamingConfig(&Config());
  EXPECT_FALSE(device->getPort(kOutputPorts, 0)->isActive()) << "unchanged maps: the ports stay as they are";
  EXPECT_TRUE(log.Matching("performPortActivations").isEmpty());
  EXPECT_TRUE(TStreamingNotices::Instance().configSignal.load());
}

// The facts recorded for each buffer show what the callback handed to the streamer. Resetting the
// ports in the middle of streaming must not stop the buffers.
TEST_F(TEngineFixture, TheCallbackDescribesBuffersAndRebuildsPortsAfterAReset)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=128&pace=free&ch=6");
  ASSERT_TRUE(Engine().StartEngine());
  EXPECT_EQ(Engine().m_started.load(), 1);
  EXPECT_TRUE(Engine().IsStarted());
  ASSERT_TRUE(m_streamer.WaitFor(3));
  EXPECT_EQ(Engine().GetProcessBlockSize(), 128);
  ProxyProcessor().ResetPortsReady(); // as "blockSizeChanged" does
  // Buffers keep arriving meanwhile, so the wait counts from the number reached now, not from a
  // fixed total.
  const int before = m_streamer.Count();
  ASSERT_TRUE(m_streamer.WaitFor(before + 3));
  EXPECT_TRUE(Engine().StopEngine());
  EXPECT_EQ(Engine().m_started.load(), 0);
  EXPECT_FALSE(Engine().IsStarted());
  ASSERT_GE(m_streamer.Count(), 4);
  // The first buffer is the one on which the ports are listed, which is why its accumulation flags
  // differ from those of the second.
  const auto& first = m_streamer.Facts(0);
  EXPECT_EQ(first.frames, 128);
  EXPECT_EQ(first.outputChannels, (std::vector<int>{0, 1}));
  EXPECT_EQ(first.inputChannels, (std::vector<int>{0, 1}));
  EXPECT_TRUE(first.inputsAccumulate);
  EXPECT_FALSE(first.outputsAccumulate) << "outputs are not accumulated on the buffer that lists them";
  EXPECT_TRUE(m_streamer.Facts(1).outputsAccumulate);
  // Only the distances between buffers are checked, one block of 128 frames each, so the starting
  // position does not matter.
  for (int i = 1; i < 3; ++i)
    EXPECT_EQ(m_streamer.Facts(i).position - m_streamer.Facts(i - 1).position, 128);
  EXPECT_EQ(LastBufferFrames().load(), 128);
}

TEST_F(TEngineFixture, RatesAndBlockSizeComeFromTheDevice)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:out?rate=48000&block=256&pace=free");
  EXPECT_EQ(Engine().GetSampleRate2(), 48000);
  EXPECT_TRUE(Engine().CanSampleRate(96000));
  // The device refuses this rate both when asked about it and when told to set it.
  EXPECT_FALSE(Engine().CanSampleRate(12345));
  EXPECT_TRUE(Engine().SetSampleRate2(96000));
  EXPECT_EQ(Engine().GetSampleRate2(), 96000);
  EXPECT_FALSE(Engine().SetSampleRate2(12345));
  EXPECT_EQ(Engine().GetProcessBlockSize(), 256);
  // The block size is also kept in the shared state, which must agree with the getter.
  EXPECT_EQ(QuiloEngineState().processBlockSize.load(), 256);
  TLogCapture log;
  // One device is loaded, so only index 0 is valid; -1 and 5 try both sides of the range.
  Engine().OpenControlPanel(-1);
  Engine().OpenControlPanel(5);
  EXPECT_EQ(log.Matching("OpenControlPanel with invalid device.").size(), 2);
  EXPECT_TRUE(log.LoggedOnThread("OpenControlPanel with invalid device.", QThread::currentThread()))
      << "the control panel opens on the calling thread";
  // The earlier rate calls came before this capture began, so one more call is needed to have a
  // line to check.
  Engine().GetSampleRate2();
  EXPECT_TRUE(log.LoggedOnThread("m_deviceManager->getSampleRate", Engine().thread()))
      << "the other operations run on the device thread";
  log.Clear();
  Engine().OpenControlPanel(0);
  EXPECT_EQ(log.Matching("m_device->openControlPanel").size(), 1);
}

// Suspending is possible only once a device was ensured, and no explicit resume is needed: the
// next ensure lifts the suspension.
TEST_F(TEngineFixture, SuspendNeedsTheFirstEnsureAndTheNextEnsureResumes)
{
  TLogCapture log;
  EXPECT_FALSE(Engine().Suspend(true));
  EXPECT_TRUE(log.Matching("suspend").isEmpty()) << "refused silently before the first ensure";
  Engine().ReleaseAudioDevice();
  EXPECT_TRUE(log.Matching("Remove Devices").isEmpty()) << "release before any ensure does nothing";
  ASSERT_TRUE(EnsureAudioDevice());
  EXPECT_TRUE(Engine().Suspend(true));
  EXPECT_TRUE(Engine().IsSuspended());
  EXPECT_TRUE(EnsureAudioDevice());
  EXPECT_FALSE(Engine().IsSuspended());
}

// A killed engine must still answer every call: starting fails, stopping succeeds as there is
// nothing to stop, and rate and block size fall back to 44100 and 512.
TEST_F(TEngineFixture, KillTwiceAndTheDefaultsWithoutADeviceManager)
{
  Engine().Kill();
  EXPECT_FALSE(Engine().IsBundleLoaded());
  Engine().Kill();
  EXPECT_FALSE(Engine().StartEngine());
  EXPECT_FALSE(Engine().HasReadyDevice());
  EXPECT_EQ(Engine().GetSampleRate2(), 44100);
  EXPECT_EQ(Engine().GetProcessBlockSize(), 512);
  EXPECT_TRUE(Engine().StopEngine());
  EXPECT_TRUE(Engine().Load()) << "a new load sets the bundle up again";
}

// Posts the bundle's messages one at a time and checks which of them mark the device list as
// dirty, stop the streaming or release the device.
TEST_F(TEngineFixture, MessagesKeepTheDeviceViewAndStopStreamingWhenTheDeviceGoes)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:out?pace=free");
  TLogCapture log;
  QuiloEngineState().deviceListDirty = false;
  int stops = 0;
  QObject counter;
  // The counter object is the context of the connection. It is destroyed before stops, which
  // disconnects the lambda while its reference is still valid.
  QObject::connect(&TAppNotices::Instance(), &TAppNotices::SignalStopAnyIoStreaming, &counter,
                   [&] { ++stops; });

  PreparationsInProgress() = 1;
  Post("registeredDeviceArrived");
  IdleTick();
  EXPECT_FALSE(QuiloEngineState().deviceListDirty) << "an arrival during a preparation belongs to it";
  // Unlike an arrival, a removal marks the list as dirty even while a preparation is running.
  Post("registeredDeviceRemoved");
  IdleTick();
  EXPECT_TRUE(QuiloEngineState().deviceListDirty);
  PreparationsInProgress() = 0;
  QuiloEngineState().deviceListDirty = false;

  // A reset soon after a preparation is taken as its result and ignored. At 3000 ms it is still
  // ignored, at 8000 ms it stops the streaming.
  LastPreparationTime() = GetMacMilliseconds() - 3000;
  Post("deviceWasReset");
  IdleTick();
  EXPECT_TRUE(log.Matching("call_StopAnyIoStreaming").isEmpty());
  LastPreparationTime() = GetMacMilliseconds() - 8000;
  Post("deviceWasReset");
  IdleTick();
  EXPECT_EQ(log.Matching("call_StopAnyIoStreaming afterkMsgDeviceWasReset").size(), 1);

  // An unknown message is logged with its id and nothing more is expected of it.
  Post("somethingElse");
  IdleTick();
  EXPECT_EQ(log.Matching("MESS from Quilo: somethingElse").size(), 1);

  ASSERT_TRUE(HasReadyAudioDevice());
  Post("deviceWasRemoved");
  IdleTick();
  EXPECT_FALSE(HasReadyAudioDevice());
  EXPECT_TRUE(QuiloEngineState().deviceListDirty);
  // Queued notices reach the counter only when the event loop runs.
  QCoreApplication::processEvents();
  // This is still the one line written for the reset; the removal added none of this form,
  // although it stopped the streaming as well.
  EXPECT_EQ(log.Matching("_StopAnyIoStreaming").filter(QStringLiteral("call_")).size(), 1);
  EXPECT_GE(stops, 2) << "both emergency stops were announced to the application";
  // The time is shared by the whole process, so it is put back for the tests that follow.
  LastPreparationTime() = 0;
}

// The flag is not a counter: it stays 1 under several guards, and each guard restores the value it
// found. A guard that simply wrote 0 at its end would unblock the idle work while the outer one
// still holds.
TEST_F(TEngineFixture, NestedIdleBlockersRestoreTheOuterState)
{
  EXPECT_EQ(Engine().m_idleBlocked.load(), 0);
  {
    TQuiloIdleBlocker outer(true);
    EXPECT_EQ(Engine().m_idleBlocked.load(), 1);
    {
      TQuiloIdleBlocker inner(true);
      // A guard made with false leaves an existing block in place.
      TQuiloIdleBlocker idle(false);
      EXPECT_EQ(Engine().m_idleBlocked.load(), 1);
    }
    EXPECT_EQ(Engine().m_idleBlocked.load(), 1) << "still blocked until the outer guard ends";
  }
  EXPECT_EQ(Engine().m_idleBlocked.load(), 0);
}

// Without a usable bundle the engine object still exists, but each request is refused or answered
// with the same defaults as after Kill.
TEST(DeviceEngine, RefusingBundleLeavesTheEngineWithoutDevices)
{
  TDeviceTestApplication app;
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  // The second path is relative; neither bundle may load. Each round starts and stops the thread,
  // so the second begins anew.
  for (const QString& bundle :
       {QStringLiteral(SONMIRA_REFUSING_QUILO), QStringLiteral("lib/sonmira/quilo.bundle")}) {
    SCOPED_TRACE(bundle.toStdString());
    StartAudioDeviceThread(nullptr, nullptr, bundle);
    ASSERT_TRUE(QuiloEngine());
    EXPECT_FALSE(QuiloEngine()->IsBundleLoaded());
    EXPECT_FALSE(QuiloEngine()->Load());
    EXPECT_FALSE(EnsureAudioDevice());
    EXPECT_FALSE(HasReadyAudioDevice());
    EXPECT_FALSE(QuiloEngine()->IsStarted());
    EXPECT_EQ(QuiloEngine()->GetSampleRate2(), 44100);
    EXPECT_EQ(QuiloEngine()->GetProcessBlockSize(), 512);
    EXPECT_FALSE(QuiloEngine()->Suspend(true));
    StopAudioDeviceThread();
  }
  // Closes the settings that were read at the top, as no fixture does it for this test.
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  EndAudioStreamingSettings();
}

TEST(DeviceEngine, BackgroundProcessHasNoDeviceThread)
{
  TDeviceTestApplication app;
  // The application object has just declared a GUI, so this must come after it and before the
  // device thread is started.
  TAppRunState::SetHasGui(false);
  TLogCapture log;
  TPlaybackDevice device;
  StartAudioDeviceThread(&device, &device);
  EXPECT_EQ(QuiloEngine(), nullptr);
  EXPECT_EQ(GetPlaybackEngine(), nullptr) << "nothing plays in a background process";
  // Starts as true to show that a refused ensure still writes false.
  bool initJustDone = true;
  EXPECT_FALSE(EnsureAudioDevice(&initJustDone));
  EXPECT_FALSE(initJustDone);
  EXPECT_FALSE(HasReadyAudioDevice());
  EXPECT_TRUE(log.Lines().isEmpty());
  // Stopping must be accepted even though no thread was started.
  StopAudioDeviceThread();
}

TEST(DeviceEngine, BreathingRoundsAndMinimumLoadTimes)
{
  struct TRound
  {
    int latency, rounds;
  };
  // One round for each full 10 of latency, rounded down: 9 gives 0, 25 gives 2.
  for (const TRound& r : {TRound{0, 0}, TRound{9, 0}, TRound{10, 1}, TRound{25, 2}, TRound{200, 20}})
    EXPECT_EQ(BreathingRounds(r.latency), r.rounds) << r.latency;
  struct TWait
  {
    const char* name;
    qint64 elapsed;
    int wait;
  };
  // Names containing "sonic zodu" in any letter case must take at least 500 ms to load, others
  // 100: after 20 ms that leaves 480 or 80. An elapsed time of 0 means no wait, and past the
  // minimum the result stays 0 instead of turning negative.
  for (const TWait& w :
       {TWait{"SONIC ZODU 8", 20, 480}, TWait{"My sonic zodu", 499, 1}, TWait{"Card", 20, 80},
        TWait{"Card", 0, 0}, TWait{"Card", 100, 0}, TWait{"Sonic Zodu", 600, 0}})
    EXPECT_EQ(TQuiloEngine::RemainingLoadWaitMs(QString::fromLatin1(w.name), w.elapsed), w.wait) << w.name;
}

TEST_F(TEngineFixture, EnumerationDropsVanishedDevicesAndRewritesTheCache)
{
  ASSERT_TRUE(EnsureAudioDevice());
  // This entry exists only in the list, so the next enumeration cannot find it and has to drop it.
  TQuiloDevice gone;
  gone.id = "vanished";
  gone.name = "Vanished card";
  QuiloDeviceList()->push_back(gone);
  TLogCapture log;
  QByteArray defaultId;
  GetAudioDeviceList(QuiloDeviceList(), &defaultId);
  EXPECT_EQ(log.Matching("Removed from config:").size(), 1);
  EXPECT_EQ(log.Matching("Updated Quilo device cache").size(), 1);
  for (const TQuiloDevice& device : *QuiloDeviceList())
    EXPECT_NE(device.id, "vanished");
  // A dirty list is rebuilt from scratch after the device is released.
  QuiloEngineState().deviceListDirty = true;
  log.Clear();
  GetAudioDeviceList(QuiloDeviceList(), &defaultId);
  EXPECT_FALSE(QuiloEngineState().deviceListDirty);
  EXPECT_FALSE(HasReadyAudioDevice()) << "the dirty list released the device";
  // Starting from an empty list makes every device count as new, so there is one such line for
  // each entry.
  EXPECT_EQ(log.Matching("Adding device:").size(), QuiloDeviceList()->size());
}

// A failed switch must not leave the user without sound while an earlier device can still serve.
TEST_F(TEngineFixture, AnUnusableDeviceFallsBackToTheOneLoadedBefore)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:out?block=64&pace=free");
  ASSERT_TRUE(LoadedDevice());
  UseDevice("no-such-device");
  ASSERT_EQ(Engine().LoadedDevices().size(), 1u);
  // The id comes back with its options, so the earlier device returns with the same block size and
  // pace.
  EXPECT_EQ(Engine().LoadedDevices().front().id, "sim:out?block=64&pace=free");
  EXPECT_FALSE(QuiloEngineState().deviceListDirty);
  // With nothing loaded before, nothing can serve: the list is marked for a fresh start.
  Engine().ReleaseAudioDevice();
  UseDevice("no-such-device");
  EXPECT_FALSE(HasReadyAudioDevice());
  EXPECT_TRUE(QuiloEngineState().deviceListDirty);
}

TEST_F(TEngineFixture, TheIdleChanceOnlyTriesTheEngineMutex)
{
  TLogCapture log;
  TDiagnosticsSwitchScope diagnostics(true);
  // Holding the mutex here stands for an engine operation in progress; a tick that waited for it
  // could hang the test.
  Engine().m_engineMutex.lock();
  Post("latencyChanged");
  IdleTick();
  EXPECT_TRUE(log.Matching("MESS from Quilo:").isEmpty()) << "a held mutex skips the tick";
  Engine().m_engineMutex.unlock();
  // The skipped tick did not lose the message, which is still queued and is delivered now.
  IdleTick();
  EXPECT_EQ(log.Matching("Message -> kMsgLatencyChanged").size(), 1);
  // A device index beyond the loaded devices names no device.
  FUnknown* object = nullptr;
  // Built by hand because Post sets only the id, while this message also needs a device index.
  ASSERT_EQ(HostClasses().createClassInstance(kMessage2Class.data(), &object), resultOk);
  auto* message = static_cast<IMessage2*>(static_cast<void*>(object));
  message->setId("overloadDetected");
  message->setInt("deviceIndex", 7);
  HostMessenger().post(QuiloEngine(), message);
  IdleTick();
  // The brackets hold the device name, which stays empty for an index that matches no device.
  EXPECT_EQ(log.Matching("for device index: 7 ()").size(), 1);
}

namespace {

// Stands in for the sequencer and notes the device names it is asked for. An answer of 0 is logged
// as success, the initial 1 as failure.
class TRecordingLinks final : public ISequencerDriverHook
{
public:
  int RequestKeduDriver(const QString& deviceName) override
  {
    requests << deviceName;
    return answer;
  }
  QStringList requests;
  int answer = 1;
};

} // namespace

TEST_F(TEngineFixture, EnsureAsksTheSequencerForTheDriverOnlyWhenHandingItOver)
{
  TRecordingLinks links;
  // Declared after links, so it is destroyed first and the hook's target outlives it.
  TScopedHook sequencer(g_sequencerDriverHook, &links);
  TLogCapture log;
  Config().m_outputDeviceName = QStringLiteral("Studio card");
  // The requests below depend on this release mode, so the test stops here if the default is
  // another.
  ASSERT_EQ(Config().m_releaseMode, 2);
  EnsureAudioDevice();
  EXPECT_EQ(links.requests, QStringList{"Studio card"}) << "asked before the first initialisation";
  EXPECT_EQ(log.Matching("SX: KEDU driver request was NOT successful.").size(), 1);
  const std::shared_ptr<TPlaybackEngine> playback = GetPlaybackEngine();
  ASSERT_TRUE(playback) << "the device thread's start made the playback engine";
  // Comparing addresses shows that the engine uses the fixture's own device and not a copy.
  EXPECT_EQ(&playback->GetDevice(), &m_playbackDevice);
  EXPECT_TRUE(playback->HasStarted()) << "ensuring a device starts its threads";
  EnsureAudioDevice();
  EXPECT_EQ(links.requests.size(), 1) << "initialised and not suspended: no request";
  EXPECT_EQ(GetPlaybackEngine(), playback) << "the engine is made once";
  ASSERT_TRUE(Engine().Suspend(true));
  // The changed answer lets the second request take the success branch.
  links.answer = 0;
  EnsureAudioDevice();
  EXPECT_EQ(links.requests.size(), 2) << "a suspended device is asked for again";
  EXPECT_EQ(log.Matching("SX: KEDU driver request was  successful.").size(), 1);
  Config().m_releaseMode = 1;
  // Suspended once more, so that only the release mode can be the reason for no third request.
  Engine().Suspend(true);
  EnsureAudioDevice();
  EXPECT_EQ(links.requests.size(), 2) << "release mode 1 never asks";
}
