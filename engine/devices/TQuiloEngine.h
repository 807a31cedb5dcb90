#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"
#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TAbstractQuiloEngine.h"

#include <QString>
#include <QTimer>

#include <atomic>
#include <vector>

class FModuleBase;
namespace Qbx {
class IPluginFactory3;
}

// A device the engine loaded.
struct TLoadedDevice
{
  QString name;
  QByteArray id;
  Vantorell::Quilo::IDevice* device = nullptr; // one reference held
  qint64 loadTime = 0;                         // GetMacMilliseconds
};

// The device engine: it owns the bundle, its device manager and the loaded
// devices, on the device thread. Its message-receiver side is not reference
// counted. The slots are its work; they run on the device thread only.
class TQuiloEngine final : public TAbstractQuiloEngine,
                           public Vantorell::Quilo::TUncounted<Vantorell::Quilo::IMessageReceiver>
{
  Q_OBJECT
public:
  // The bundle file to load; an absolute path inside the application's
  // system-library folder (tests name another one).
  // The streaming source may be null: buffers are then only described.
  TQuiloEngine(const QString& bundleFile, IStreamingEngineSource* streaming);
  ~TQuiloEngine() override;

  // The bundle's messages (device thread, through the host messenger).
  std::int32_t onMessage(Vantorell::Quilo::IMessage2* message) override;

  // Any thread: an idle chance soon (a message was posted). Otherwise the
  // chances come only as often as the idle handlers ask for them, so the
  // device thread sleeps while nothing needs it.
  void RequestIdleChance();
  // Device thread: whether a timer waits for the next idle chance.
  bool IsIdleChanceScheduled() const { return m_idleTimerId != 0; }
  // Any thread: the streams stopped. A started device calls the process
  // callback every buffer, silent or not, and wakes its threads as often:
  // once no stream has run for a while and no preparation is near, the
  // device stops. The next stream starts it again, as the first one did.
  void StopDeviceOnceStreamsRest();

  // The device manager, read by the real-time callback.
  Vantorell::Quilo::IDeviceManager* DeviceManager() const { return m_deviceManager.load(); }
  // Device thread.
  const std::vector<TLoadedDevice>& LoadedDevices() const { return m_loadedDevices; }
  bool IsBundleLoaded() const { return m_bundleLoaded; }
  bool IsSuspended() const { return m_suspended; }

  // The minimum time a device stays loaded before it is unloaded: 500 ms for
  // a name holding "Sonic Zodu" (in any case), else 100 ms.
  static int MinimumLoadTimeMs(const QString& name);
  // How long an unload still waits after `elapsed` ms: nothing below 1 ms
  // (the same millisecond) or past the minimum.
  static int RemainingLoadWaitMs(const QString& name, qint64 elapsed);

protected:
  void OpenControlPanelWork(int iLoadedDevice) override;

private slots:
  void _InitBasis(bool* ok);
  void _Kill();
  void _StartEngine(bool* ok);
  void _StopEngine(bool* ok);
  void _ResetAudioDevice(bool* ok);
  void _RestartAudioDevice(bool* ok);
  void _IsStarted(bool* ok);
  void _HasReadyDevice(bool* ok);
  void _CanSampleRate(int rate, bool* ok);
  void _SetSampleRate2(int rate, bool* ok);
  void _GetSampleRate2(int* rate);
  void _GetProcessBlockSize(int* size);
  void _OpenControlPanel(int iLoadedDevice);
  void _CanTimeCode(int iDev, bool* ok);
  void _EnableTimeCodeRead(int iDev, bool state, bool* ok);
  bool _SetAudioStreamingConfig(const TAudioStreamingConfig* config);
  void _ReleaseAudioDevice();
  void _GetQuiloDevices(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId);
  void _EnsureAudioDevice(bool* ok, bool* initJustDone);
  bool _Suspend(bool state);
  void _QuiloIdleChance();

private:
  // Devices (device thread).
  Vantorell::Quilo::IDevice* LoadDevice(const QByteArray& id, const QString& name, bool* alreadyLoaded);
  bool UnloadDevice(Vantorell::Quilo::IDevice* device);
  bool RemoveAllDevices();
  Vantorell::Quilo::IDevice* OpenDeviceForConfig(const QByteArray& id, const QString& name, bool reuse);
  void StopDeviceManagerIfStarted();
  bool StopEngineEx(bool removeDevices);
  void SetPortActivations(Vantorell::Quilo::IDevice* device, const TAudioStreamingConfig& config);
  void EmergencyStop();
  // Device thread: the next idle chance in that many milliseconds; none
  // below 0.
  void ScheduleIdleChance(int delayMs);
  // Device thread, when the streams have rested: stops a started device
  // unless a stream or a preparation runs again (then it looks later).
  void StopDeviceIfStreamsRest();

  QString m_bundleFile;
  IStreamingEngineSource* m_streaming = nullptr;
  FModuleBase* m_module = nullptr;
  Qbx::IPluginFactory3* m_factory = nullptr;
  std::atomic<Vantorell::Quilo::IDeviceManager*> m_deviceManager{nullptr};
  std::vector<TLoadedDevice> m_loadedDevices;
  bool m_bundleLoaded = false;
  bool m_suspended = false;
  std::atomic<bool> m_idleRequested{false};
  QTimer m_restTimer;
};

// The running engine, or null; set by the device thread's main loop.
TQuiloEngine* QuiloEngine();
void SetQuiloEngine(TQuiloEngine* engine);
