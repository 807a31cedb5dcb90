#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"
#include "engine/audioio/TBundleDevice.h"

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace Vantorell::Quilo {

// A device the manager offers: its id and its display name.
struct TRegisteredDevice
{
  std::string id;
  std::u16string name;
};

// The bundle's one device manager: the simulated devices, then the ALSA
// PCMs, behind one interface. It streams the first loaded device (the host
// keeps one loaded) and calls the host's processor once per block with a
// device set holding that device. Everything but the real-time calls runs
// on the host's device thread.
//
// Options (the integer of setOptions): the largest number of ports per
// direction that the host addresses; a device offers no more than that.
class TQuiloDeviceManager final : public TCounted<IDeviceManager, IIdleHandler, IIdlePace>,
                                  private IBlockClient
{
public:
  TQuiloDeviceManager();
  ~TQuiloDeviceManager() override;

  ResultCode setMessageReceiver(IMessageReceiver* receiver) override;
  ResultCode setOptions(std::int32_t options) override;
  ResultCode initialize(FUnknown* hostContext) override;
  ResultCode setProcessor(IProcessor* processor) override;
  std::int32_t countRegisteredDevices() override;
  ResultCode getDeviceName(std::int32_t index, char16_t* buffer, std::int32_t size) override;
  ResultCode getDeviceId(std::int32_t index, char* buffer, std::int32_t size) override;
  IDevice* loadDevice(const char* id, FUnknown* messageResult) override;
  ResultCode restartDevice(IDevice* device) override;
  ResultCode unloadDevice(IDevice* device) override;
  ResultCode performPortActivations() override;
  ResultCode start() override;
  ResultCode stop(std::int32_t mode) override;
  bool isStarted() override { return m_started; }
  ResultCode suspend(bool state) override;
  std::int32_t getBlockSize() override { return m_blockSize.load(std::memory_order_relaxed); }
  double getSampleRate() override;
  ResultCode setSampleRate(double rate) override;
  bool isSampleRateSupported(double rate) override;
  ResultCode terminate() override;

  // The idle chance of the host's device thread: reports a device that
  // failed while streaming, and devices that came or went.
  void onIdle() override;
  // Often while streaming, so that a failed device is reported at once;
  // otherwise at the next look for devices.
  std::int32_t getIdleDelay() override;

  // The registered devices as the last countRegisteredDevices found them.
  const std::vector<TRegisteredDevice>& RegisteredDevices() const { return m_registered; }

private:
  void ProcessBlock(std::int64_t secondTime, std::int64_t devicePosition) override;
  void DeviceFailed() override;

  TBundleDevice* StreamDevice() const { return m_loaded.empty() ? nullptr : m_loaded.front(); }
  void UpdateBlockSize();
  bool StartStreaming();
  void StopStreaming();
  // Sends a message through the host messenger (delivered on the device
  // thread at its next idle chance), or straight to the receiver without one.
  void SendMessage(const char* id);
  void ListDevices(std::vector<TRegisteredDevice>& devices) const;

  // The device set of one real-time call: the streamed device.
  class TDeviceSet final : public IDeviceSet
  {
  public:
    std::int32_t countDevices() override { return device ? 1 : 0; }
    FUnknown* getDevice(std::int32_t index) override
    {
      return index == 0 ? static_cast<IDevice*>(device) : nullptr;
    }
    TBundleDevice* device = nullptr;
  };

  IMessageReceiver* m_receiver = nullptr;
  IHostClasses* m_hostClasses = nullptr;
  IMessenger* m_messenger = nullptr;
  IPlatform* m_platform = nullptr;
  IProcessor* m_processor = nullptr;
  int m_maxPorts = 32;
  std::vector<TRegisteredDevice> m_registered;
  std::vector<TBundleDevice*> m_loaded;
  std::atomic<std::int32_t> m_blockSize{0};
  bool m_started = false;
  bool m_suspended = false;
  TDeviceSet m_set;
  std::atomic<bool> m_failed{false};
  // When devices were last looked for, and what the device folder looked
  // like then.
  std::chrono::steady_clock::time_point m_lastWatch;
  std::string m_deviceFolderState;
};

} // namespace Vantorell::Quilo
