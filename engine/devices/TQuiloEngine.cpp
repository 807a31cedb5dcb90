/*
 * Loads the audio bundle, creates its device manager, starts and stops the device and gives the
 * bundle its idle chances, mostly on the device thread. _EnsureAudioDevice leads in: it runs
 * _InitBasis once, lists the devices and applies the configuration. When streams end, a rest timer
 * delays the stop of the device. A single idle timer, set through ScheduleIdleChance, drives the
 * idle handlers and the messenger. _Kill takes things down from devices to manager to factory to
 * module, since the objects' code lives in the module.
 */
#include "engine/devices/TQuiloEngine.h"

#include "engine/devices/DeviceHooks.h"
#include "engine/devices/HiddenKeys.h"
#include "engine/devices/HostServices.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/StreamPreparation.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TComponentFactory.h"
#include "engine/devices/THostApplication.h"
#include "engine/devices/THostClasses.h"
#include "engine/devices/TMessenger.h"
#include "engine/devices/TPlatform2.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/FModuleBase.h"
#include "foundation/base/plugins/QbxInterfaces.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <cstring>

using namespace Vantorell::Quilo;

namespace {

// Does not own the engine; the engine's destructor clears it. Atomic, so that it can be read
// without a lock.
std::atomic<TQuiloEngine*> s_engine{nullptr};

using TGetPluginFactory = Qbx::IPluginFactory* (*)();

// An idle chance that could not run, a handler that does not say when it
// needs its next chance and undelivered messages wait this long.
constexpr int kIdleIntervalMs = 100;
// Streams that stopped rest this long before the device stops: a play
// started again at once finds the device running.
constexpr int kRestBeforeStopMs = 1000;
// The options handed to the device manager: the most ports per direction.
constexpr std::int32_t kDeviceManagerOptions = TQuiloProcessContext::kMaxPorts;

} // namespace

TQuiloEngine* QuiloEngine()
{
  return s_engine.load();
}

void SetQuiloEngine(TQuiloEngine* engine)
{
  s_engine.store(engine);
}

TQuiloEngine::TQuiloEngine(const QString& bundleFile, IStreamingEngineSource* streaming)
    : m_bundleFile(bundleFile), m_streaming(streaming)
{
  // Starting the timer while it runs begins the rest anew, so the device stops one full rest after
  // the latest request.
  m_restTimer.setSingleShot(true);
  connect(&m_restTimer, &QTimer::timeout, this, &TQuiloEngine::StopDeviceIfStreamsRest);
}

TQuiloEngine::~TQuiloEngine()
{
  if (m_bundleLoaded)
    _Kill();
  // The exchange needs a variable it may overwrite, hence the copy of this. A newer engine already
  // registered stays registered.
  TQuiloEngine* self = this;
  s_engine.compare_exchange_strong(self, nullptr);
  // A callback that read this engine before is over when this returns.
  ProxyProcessor().DetachEngine(this);
}

void TQuiloEngine::_InitBasis(bool* ok)
{
  AssertThreadRole(EThreadRole::kDevice);
  if (!m_bundleLoaded) {
    // Only an absolute name is loaded: never a search path or the current folder.
    if (!m_module && QDir::isAbsolutePath(m_bundleFile)) {
      auto* path = new FNPath(FPath::kFile);
      path->setNativePath(QFile::encodeName(m_bundleFile).constData());
      m_module = new FModuleBase(path);
      path->release();
    }
    TGetPluginFactory getFactory = nullptr;
    if (m_module && (m_module->isLoaded() || m_module->load()))
      getFactory = reinterpret_cast<TGetPluginFactory>(m_module->getFunction("GetPluginFactory"));
    if (!getFactory)
      qCWarning(LogAudioStreaming) << "Cannot load the audio I/O bundle" << m_bundleFile;
    Qbx::IPluginFactory* plain = getFactory ? getFactory() : nullptr;
    if (plain) {
      void* answer = nullptr;
      // A factory without IPluginFactory3 leaves the answer null; m_factory is then null too, no
      // manager is created and *ok becomes false.
      plain->queryInterface(Qbx::IPluginFactory3::iid.data(), &answer);
      plain->release();
      m_factory = static_cast<Qbx::IPluginFactory3*>(answer);
    }
    if (m_factory) {
      if (m_idleTimerId == 0)
        ScheduleIdleChance(kIdleIntervalMs);
      // The host context and the component factory are in place before the device manager is
      // created and initialised, so they are there for it from the start.
      m_factory->setHostContext(&HostApplicationW());
      HostComponentFactory().SetFactory(m_factory);
      // Walks through all classes, and a failed creation moves on to the next. If several classes
      // carry the name, the last manager created stays.
      for (std::int32_t i = 0; i < m_factory->countClasses(); ++i) {
        Qbx::ClassInfo info{};
        if (m_factory->getClassInfo(i, &info) != resultOk || std::strcmp(info.name, kDeviceManagerName) != 0)
          continue;
        void* object = nullptr;
        if (m_factory->createInstance(info.classId, IDeviceManager::iid.data(), &object) != resultOk ||
            !object) {
          qCWarning(LogAudioStreaming) << "Fail to create IDeviceManager";
          continue;
        }
        auto* manager = static_cast<IDeviceManager*>(object);
        manager->setMessageReceiver(this);
        manager->setOptions(kDeviceManagerOptions);
        manager->initialize(&HostClasses());
        manager->setProcessor(&ProxyProcessor());
        // The exchange publishes the new manager and returns the one it replaces, whose reference
        // is then given back.
        if (IDeviceManager* previous = m_deviceManager.exchange(manager))
          previous->release();
        m_bundleLoaded = true;
      }
    }
  }
  *ok = m_bundleLoaded;
}

void TQuiloEngine::_Kill()
{
  AssertThreadRole(EThreadRole::kDevice);
  if (m_bundleLoaded) {
    // Devices go first, while the manager they were loaded through still exists.
    RemoveAllDevices();
    if (IDeviceManager* manager = m_deviceManager.load()) {
      qCInfo(LogAudioStreaming) << "m_deviceManager->terminate...";
      manager->terminate();
      // From here on _QuiloIdleChance runs no handlers and delivers no messages.
      m_idleBlocked.store(1);
      qCInfo(LogAudioStreaming) << "m_deviceManager->terminate done";
      // Cleared before the release, so whoever loads the pointer afterwards finds null and not a
      // manager already given up.
      m_deviceManager.store(nullptr);
      manager->release();
    }
    // Queued messages come from the bundle, and releasing them runs its code, so this must happen
    // before the module unloads.
    HostMessenger().Clear();
    HostComponentFactory().SetFactory(nullptr);
    if (m_factory) {
      m_factory->release();
      m_factory = nullptr;
    }
    if (m_module) {
      // The base library's module calls "bundleExit" just before it unloads.
      qCInfo(LogAudioStreaming) << "m_deviceManager->bundleExit...";
      // Unloading runs code of the bundle. A failure there is logged, and the engine still drops
      // the module and finishes its own state.
      if (!GuardedCall("the unloading of the audio I/O bundle", [this] {
            m_module->unload();
            qCInfo(LogAudioStreaming) << "m_deviceManager->bundleExit done";
            m_module->release();
          }))
        qCWarning(LogAudioStreaming) << "Unexpected error in _Kill!";
      m_module = nullptr;
    }
    m_bundleLoaded = false;
  }
  // A negative delay stops the idle timer without starting another.
  ScheduleIdleChance(-1);
}

void TQuiloEngine::ScheduleIdleChance(int delayMs)
{
  // At most one idle timer exists, and id 0 means none. A delay of 0 fires as soon as the event
  // loop gets to it, 100 after about 100 ms, and -1 leaves no timer. Qt timers must be started and
  // killed on their object's own thread, so other threads go through RequestIdleChance.
  if (m_idleTimerId != 0)
    killTimer(m_idleTimerId);
  m_idleTimerId = 0;
  if (delayMs >= 0)
    m_idleTimerId = startTimer(delayMs, Qt::CoarseTimer);
}

void TQuiloEngine::StopDeviceOnceStreamsRest()
{
  // Queued because a QTimer can only be started on its own thread, while the request may come from
  // another one.
  QMetaObject::invokeMethod(
      this, [this] { m_restTimer.start(kRestBeforeStopMs); }, Qt::QueuedConnection);
}

void TQuiloEngine::StopDeviceIfStreamsRest()
{
  AssertThreadRole(EThreadRole::kDevice);
  const TQuiloStreamingEngine* streams = ExistingStreamingEngine();
  // The streams are checked again because a play or a recording may have begun during the rest;
  // the device then keeps running.
  if (!m_bundleLoaded || !m_started.load() || (streams && (streams->IsPlaying() || streams->IsRecording())))
    return;
  // A preparation starts the device and waits for its first buffer before
  // its streams start; a restart holds the engine's mutex.
  if (!OutsideStreamPreparation() || !m_engineMutex.tryLock()) {
    // The attempt is put off by another rest instead of waiting for the mutex, which would hold up
    // the device thread. If a preparation is under way the mutex is not even tried, so there is
    // nothing to unlock on this path.
    m_restTimer.start(kRestBeforeStopMs);
    return;
  }
  qCInfo(LogAudioStreaming) << "The streams rest: the device stops";
  // The devices stay loaded, so the next start need not load them again.
  StopEngineEx(false);
  m_engineMutex.unlock();
}

void TQuiloEngine::RequestIdleChance()
{
  // Requests made before the queued call runs merge into one: ten posts in a row queue a single
  // call.
  if (m_idleRequested.exchange(true))
    return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the timer is set, so a request arriving from now on queues a new call and
        // is not lost.
        m_idleRequested = false;
        // The bundle may have been unloaded between the request and this call.
        if (m_bundleLoaded)
          ScheduleIdleChance(0);
      },
      Qt::QueuedConnection);
}

void TQuiloEngine::_StartEngine(bool* ok)
{
  AssertThreadRole(EThreadRole::kDevice);
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager) {
    *ok = false;
    return;
  }
  // Done even if the device already runs, so the next buffer lists the active ports afresh.
  ProxyProcessor().ResetPortsReady();
  if (manager->isStarted()) {
    *ok = true;
    return;
  }
  if (m_streaming)
    m_streaming->ResetStreamingLogFlag();
  const bool started = manager->start() == resultOk;
  qCInfo(LogAudioStreaming, "m_deviceManager->start() %d", started ? 1 : 0);
  if (manager->isStarted())
    qCInfo(LogAudioStreaming) << "Quilo is now STARTED";
  if (started)
    m_started.store(1);
  *ok = started;
}

bool TQuiloEngine::StopEngineEx(bool removeDevices)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), QStringLiteral("StopEngineEx"));
  if (removeDevices)
    qCInfo(LogAudioStreaming) << "Remove Devices";
  // The device manager stops before its devices are removed.
  StopDeviceManagerIfStarted();
  if (removeDevices)
    RemoveAllDevices();
  return true;
}

void TQuiloEngine::_StopEngine(bool* ok)
{
  AssertThreadRole(EThreadRole::kDevice);
  *ok = StopEngineEx(false);
}

void TQuiloEngine::_ReleaseAudioDevice()
{
  AssertThreadRole(EThreadRole::kDevice);
  // Does nothing as long as no caller has ensured a device.
  if (QuiloEngineState().ensured)
    StopEngineEx(true);
}

void TQuiloEngine::_ResetAudioDevice(bool* ok)
{
  AssertThreadRole(EThreadRole::kDevice);
  qCInfo(LogAudioStreaming) << "Resetting device";
  // A full reset: the devices are removed, the device thread pauses for 100 ms, and the
  // configuration loads them again. Without a configuration the devices stay removed and *ok is
  // false.
  StopEngineEx(true);
  QThread::msleep(100);
  const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  *ok = config && _SetAudioStreamingConfig(config);
}

void TQuiloEngine::_RestartAudioDevice(bool* ok)
{
  qCInfo(LogAudioStreaming) << "Restarting device";
  // Unlike a reset, this keeps the devices loaded and asks the manager to restart each of them.
  // Without a manager or loaded devices there is nothing to do, and *ok is still true.
  if (IDeviceManager* manager = m_deviceManager.load())
    for (const TLoadedDevice& loaded : m_loadedDevices)
      manager->restartDevice(loaded.device);
  *ok = true;
}

void TQuiloEngine::_IsStarted(bool* ok)
{
  IDeviceManager* manager = m_deviceManager.load();
  *ok = manager && manager->isStarted();
}

void TQuiloEngine::_HasReadyDevice(bool* ok)
{
  *ok = m_deviceManager.load() && !m_loadedDevices.empty();
}

void TQuiloEngine::_EnsureAudioDevice(bool* ok, bool* initJustDone)
{
  AssertThreadRole(EThreadRole::kDevice);
  TQuiloEngineState& state = QuiloEngineState();
  if (initJustDone)
    *initJustDone = false;
  *ok = true;
  const bool first = !state.ensured;
  state.ensured = true;
  TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
  // The driver is requested before the device is first initialised or resumed from suspension, and
  // only in release mode 2.
  if (config && !NoExchangeSetting() && config->m_releaseMode == 2 && (!state.initialised || m_suspended)) {
    qCInfo(LogKeduSharing) << "SX: KEDU driver request to Sequencer";
    // A nonzero answer means failure; it is logged, and the ensure goes on.
    const int failed = g_sequencerDriverHook->RequestKeduDriver(config->m_outputDeviceName);
    qCInfo(LogKeduSharing, "SX: KEDU driver request was %s successful.", failed ? "NOT" : "");
  }
  // The playback engine's threads run from the first ensure on.
  StartPlaybackThreads();
  // The first initialisation applies the configuration. A later ensure skips that, with *ok still
  // true, if the configuration is invalid or a device is already loaded. With a valid
  // configuration and no loaded device it applies again, so an earlier failed attempt gets another
  // try.
  bool apply = true;
  if (!state.initialised) {
    // Set before the bundle loads, so a load that fails is not repeated by the next ensure.
    state.initialised = true;
    bool loaded = false;
    _InitBasis(&loaded);
    QByteArray defaultId;
    if (TQuiloDeviceList* list = QuiloDeviceList()) {
      // The list is filled before the configuration is matched against it, and both happen before
      // the configuration is applied below.
      _GetQuiloDevices(list, &defaultId);
      if (config)
        config->EnsureKnownDevices(*list, defaultId);
    }
  } else if (!first && ((config && !config->IsValid()) || !m_loadedDevices.empty())) {
    apply = false;
  }
  if (apply) {
    if (!config || !_SetAudioStreamingConfig(config))
      *ok = false;
    // Reports that applying was attempted, not that it succeeded; *ok tells that.
    if (initJustDone)
      *initJustDone = true;
  }
  if (m_suspended)
    _Suspend(false);
}

bool TQuiloEngine::_Suspend(bool state)
{
  if (!QuiloEngineState().initialised)
    return false;
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager) {
    qCWarning(LogAudioStreaming) << "_Suspend: no deviceManager";
    return false;
  }
  if (manager->suspend(state) != resultOk) {
    qCWarning(LogAudioStreaming, "m_deviceManager->suspend -> FAILED (arg: %d)", state ? 1 : 0);
    return false;
  }
  // Changes only after the manager has agreed. If a resume fails, m_suspended stays true and the
  // next ensure tries again.
  m_suspended = state;
  qCInfo(LogAudioStreaming, "device suspended: %d", state ? 1 : 0);
  return true;
}

void TQuiloEngine::_QuiloIdleChance()
{
  if (!m_bundleLoaded) {
    ScheduleIdleChance(-1);
    return;
  }
  // Trying instead of waiting keeps the device thread free; a chance that finds the mutex taken
  // comes again after 100 ms.
  if (!m_engineMutex.tryLock()) {
    ScheduleIdleChance(kIdleIntervalMs);
    return;
  }
  const bool blocked = m_idleBlocked.load() != 0;
  if (!blocked) {
    // Handlers run before the messages, so what they post is delivered in the same chance.
    HostPlatform().RunIdleHandlers();
    HostMessenger().Deliver();
  }
  m_engineMutex.unlock();
  // Messages left in the queue, or blocked idling, call for another look after the fixed interval.
  if (blocked || HostMessenger().HasQueued()) {
    ScheduleIdleChance(kIdleIntervalMs);
    return;
  }
  // The handler due soonest sets the timer: with delays of 20 and 250 the next chance comes after
  // 20 ms. If no handler needs one, the delay is -1 and the timer rests until RequestIdleChance
  // starts it again.
  ScheduleIdleChance(HostPlatform().NextIdleDelay(kIdleIntervalMs));
}
