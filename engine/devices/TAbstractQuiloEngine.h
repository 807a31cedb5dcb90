#pragma once

#include "engine/devices/TQuiloDevice.h"

#include <QByteArray>
#include <QObject>
#include <QRecursiveMutex>

#include <atomic>

class TAudioStreamingConfig;

// The one front end of the audio I/O bundle. The engine lives on the device
// thread "Quilo Commands"; each public operation runs its slot's work
// directly when called there and otherwise as a blocking queued call of the
// private slot of that name, waiting for the result. So a caller must hold
// no lock the device thread needs, and the real-time callback never calls
// these operations. OpenControlPanel alone runs on the calling thread.
class TAbstractQuiloEngine : public QObject
{
public:
  TAbstractQuiloEngine();
  ~TAbstractQuiloEngine() override;

  bool Load();
  void Kill();
  bool StartEngine();
  bool StopEngine();
  bool IsStarted();
  bool HasReadyDevice();
  bool CanSampleRate(int rate);
  bool SetSampleRate2(int rate);
  int GetSampleRate2();
  int GetProcessBlockSize();
  void OpenControlPanel(int iLoadedDevice);
  void SetAudioStreamingConfig(const TAudioStreamingConfig* config);
  void ReleaseAudioDevice();
  void GetQuiloDevices(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId);
  bool EnsureAudioDevice(bool* initJustDone);
  bool Suspend(bool state);
  void Idle();

  // 1 after a successful start of the device manager, 0 after it stopped;
  // read by the streaming engine on every device buffer.
  std::atomic<int> m_started{0};
  // While not 0 the idle chance does no work.
  std::atomic<int> m_idleBlocked{0};
  // Held by the idle chance (which only tries it) and by TQuiloIdleBlocker.
  QRecursiveMutex m_engineMutex;

protected:
  void timerEvent(QTimerEvent* event) override;
  virtual void OpenControlPanelWork(int iLoadedDevice) = 0;

  // The object whose slots run the work (the engine itself).
  QObject* m_target = nullptr;
  int m_idleTimerId = 0;

private:
  // Runs the slot directly on the engine's thread, or as a blocking queued call.
  template <typename... Arguments> void Run(const char* slot, Arguments... arguments);
};
