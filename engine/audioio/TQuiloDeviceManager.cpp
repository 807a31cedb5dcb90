/*
 * Lists sound devices for the host, loads them by id and runs the stream whose blocks go to the
 * host's processor. Once set up and with a device loaded, the host calls start, and the device's
 * own thread then calls ProcessBlock for each block. m_started records that the host has started
 * and m_suspended holds the stream back meanwhile. The real-time thread reports a failure only by
 * setting m_failed; onIdle, on the host's device thread, stops the stream and sends the message.
 * The same idle call watches for devices that come or go.
 */
#include "engine/audioio/TQuiloDeviceManager.h"

#include "engine/audioio/AlsaBackend.h"
#include "engine/audioio/TSimulatedDevice.h"
#include "foundation/base/IStringResult.h"

#include <sys/stat.h>

#include <algorithm>

namespace Vantorell::Quilo {

namespace {

// Between two looks for devices that came or went.
constexpr std::chrono::milliseconds kDeviceWatchInterval{2000};
// The idle chances while streaming.
constexpr std::int32_t kStreamingIdleMs = 100;

// The sound cards' device files come and go with the cards; listing the
// PCMs reads the whole ALSA configuration, so it is done only when this
// changed.
std::string DeviceFolderState()
{
  struct stat folder
  {
  };
  // A missing folder has a state of its own, so its later appearance counts as a change.
  if (stat("/dev/snd", &folder) != 0)
    return "absent";
  // The inode tells a re-created folder from the old one, and the nanoseconds tell apart two
  // changes within one second.
  return std::to_string(folder.st_ino) + ' ' + std::to_string(folder.st_mtim.tv_sec) + '.' +
         std::to_string(folder.st_mtim.tv_nsec);
}

// The new object arrives with one reference and the query adds another; releasing the first leaves
// the caller exactly one to release. Null when the class or the interface is not offered.
template <class I> I* Create(IHostClasses* classes, const FUID& classId)
{
  FUnknown* object = nullptr;
  if (!classes || classes->createClassInstance(classId.data(), &object) != resultOk || !object)
    return nullptr;
  void* answer = nullptr;
  object->queryInterface(I::iid.data(), &answer);
  object->release();
  return static_cast<I*>(answer);
}

void CopyText(const std::u16string& text, char16_t* buffer, std::int32_t size)
{
  // The size must be at least 1, which callers check, since 0 would wrap to a huge count.
  // "Speaker" in a buffer of 4 becomes "Spe" and the ending zero.
  const size_t count = std::min(text.size(), size_t(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
}

void SetResult(FUnknown* result, const std::string& text)
{
  // The text is optional: without a result object, or with one that offers no IStringResult, it is
  // dropped.
  void* answer = nullptr;
  if (result && result->queryInterface(IStringResult::iid.data(), &answer) == resultOk && answer) {
    static_cast<IStringResult*>(answer)->setText(text.c_str());
    static_cast<IStringResult*>(answer)->release();
  }
}

bool SameDevices(const std::vector<TRegisteredDevice>& a, const std::vector<TRegisteredDevice>& b)
{
  // Order and names count too, so a device that keeps its id but changes its name makes the lists
  // differ.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.id == y.id && x.name == y.name;
         });
}

} // namespace

TQuiloDeviceManager::TQuiloDeviceManager() = default;

TQuiloDeviceManager::~TQuiloDeviceManager()
{
  terminate();
}

ResultCode TQuiloDeviceManager::setMessageReceiver(IMessageReceiver* receiver)
{
  m_receiver = receiver;
  return resultOk;
}

ResultCode TQuiloDeviceManager::setOptions(std::int32_t options)
{
  if (options < 1)
    return resultInvalidArgument;
  // Applies to devices loaded from now on; those already loaded keep their ports.
  m_maxPorts = options;
  return resultOk;
}

ResultCode TQuiloDeviceManager::initialize(FUnknown* hostContext)
{
  void* answer = nullptr;
  if (!hostContext || hostContext->queryInterface(IHostClasses::iid.data(), &answer) != resultOk)
    return resultFalse;
  m_hostClasses = static_cast<IHostClasses*>(answer);
  // Both services may be missing. Without a messenger SendMessage calls the receiver directly;
  // without a platform no idle handler is registered here.
  m_messenger = Create<IMessenger>(m_hostClasses, kMessengerClass);
  m_platform = Create<IPlatform>(m_hostClasses, kPlatformClass);
  if (m_platform)
    m_platform->addIdleHandler(this);
  return resultOk;
}

ResultCode TQuiloDeviceManager::setProcessor(IProcessor* processor)
{
  m_processor = processor;
  return resultOk;
}

void TQuiloDeviceManager::ListDevices(std::vector<TRegisteredDevice>& devices) const
{
  devices.clear();
  // The simulated devices come first, so that the last device, which the
  // host takes as its default, is a real one wherever there is one.
  devices.push_back({"sim:out", TSimulatedDevice::DisplayName(TSimulatedDeviceId::kOutput)});
  devices.push_back({"sim:loop", TSimulatedDevice::DisplayName(TSimulatedDeviceId::kLoopback)});
  Alsa::ListDevices(devices);
}

std::int32_t TQuiloDeviceManager::countRegisteredDevices()
{
  // Read before the listing: a card that appears in between leaves an outdated state, so the next
  // watch lists again. Read afterwards, the change would go unnoticed.
  m_deviceFolderState = DeviceFolderState();
  m_lastWatch = std::chrono::steady_clock::now();
  ListDevices(m_registered);
  return std::int32_t(m_registered.size());
}

ResultCode TQuiloDeviceManager::getDeviceName(std::int32_t index, char16_t* buffer, std::int32_t size)
{
  // Indices refer to the latest listing, which onIdle may replace; after an arrival or removal
  // message they can mean other devices.
  if (index < 0 || index >= std::int32_t(m_registered.size()) || !buffer || size < 1)
    return resultInvalidArgument;
  CopyText(m_registered[size_t(index)].name, buffer, size);
  return resultOk;
}

ResultCode TQuiloDeviceManager::getDeviceId(std::int32_t index, char* buffer, std::int32_t size)
{
  if (index < 0 || index >= std::int32_t(m_registered.size()) || !buffer || size < 1)
    return resultInvalidArgument;
  const std::string& id = m_registered[size_t(index)].id;
  const size_t count = std::min(id.size(), size_t(size - 1));
  std::copy_n(id.data(), count, buffer);
  buffer[count] = 0;
  return resultOk;
}

IDevice* TQuiloDeviceManager::loadDevice(const char* id, FUnknown* messageResult)
{
  if (!id)
    return nullptr;
  const std::string text(id);
  // Loading an id twice answers the same device without a further reference, so a single
  // unloadDevice removes it.
  for (TBundleDevice* device : m_loaded)
    if (device->Id() == text)
      return device;
  TBundleDevice* device = nullptr;
  std::string error;
  if (const auto simulated = TSimulatedDeviceId::Parse(text))
    device = new TSimulatedDevice(text, *simulated, m_maxPorts);
  else if (text.rfind(Alsa::kPrefix, 0) == 0)
    device = Alsa::OpenDevice(text, m_maxPorts, error);
  else
    error = "unknown device id";
  if (!device) {
    SetResult(messageResult, "Cannot load " + text + ": " + error);
    return nullptr;
  }
  SetResult(messageResult, "Loaded " + text);
  // The list keeps the reference the device was created with; unloadDevice and terminate give it
  // up.
  m_loaded.push_back(device);
  UpdateBlockSize();
  return device;
}

ResultCode TQuiloDeviceManager::restartDevice(IDevice* device)
{
  TBundleDevice* streamed = StreamDevice();
  if (!device || static_cast<IDevice*>(streamed) != device)
    return resultFalse;
  // With no stream due, there is nothing to restart and the call succeeds.
  if (m_started && !m_suspended) {
    StopStreaming();
    return StartStreaming() ? resultOk : resultFalse;
  }
  return resultOk;
}

ResultCode TQuiloDeviceManager::unloadDevice(IDevice* device)
{
  // The pointer is only compared, not followed, so one that is not in the list is refused without
  // touching it.
  const auto at = std::find_if(m_loaded.begin(), m_loaded.end(), [device](TBundleDevice* loaded) {
    return static_cast<IDevice*>(loaded) == device;
  });
  if (at == m_loaded.end())
    return resultInvalidArgument;
  // The stream thread must have ended before the device is released. If other devices remain
  // loaded, none starts by itself; the host has to call start again.
  if (at == m_loaded.begin() && m_started) {
    StopStreaming();
    m_started = false;
  }
  TBundleDevice* gone = *at;
  m_loaded.erase(at);
  gone->release();
  UpdateBlockSize();
  return resultOk;
}

ResultCode TQuiloDeviceManager::performPortActivations()
{
  // Ports switch on and off as the host sets them; a stream picks them up at
  // its next start.
  return StreamDevice() ? resultOk : resultFalse;
}

ResultCode TQuiloDeviceManager::start()
{
  if (m_started)
    return resultOk;
  if (!StreamDevice() || !m_processor)
    return resultFalse;
  // While suspended, only the wish to run is recorded, and suspend(false) opens the stream later.
  if (!m_suspended && !StartStreaming())
    return resultFalse;
  m_started = true;
  return resultOk;
}

ResultCode TQuiloDeviceManager::stop(std::int32_t mode)
{
  StopStreaming();
  m_started = false;
  return resultOk;
}

ResultCode TQuiloDeviceManager::suspend(bool state)
{
  if (state == m_suspended)
    return resultOk;
  m_suspended = state;
  // m_started is left alone during a suspension, which is how the later resume knows that a stream
  // is due.
  if (!m_started)
    return resultOk;
  if (state) {
    StopStreaming();
    return resultOk;
  }
  return StartStreaming() ? resultOk : resultFalse;
}

double TQuiloDeviceManager::getSampleRate()
{
  const TBundleDevice* device = StreamDevice();
  return device ? device->SampleRate() : 0.0;
}

ResultCode TQuiloDeviceManager::setSampleRate(double rate)
{
  TBundleDevice* device = StreamDevice();
  if (!device || !device->IsSampleRateSupported(rate)) {
    SendMessage("sampleRateChangeRejected");
    return resultFalse;
  }
  if (device->SampleRate() == rate)
    return resultOk;
  // The rate is set with the stream stopped, as SetSampleRate demands. The stream restarts even
  // when the device refuses the change, so that playing goes on at the old rate.
  const bool restart = device->IsStreaming();
  StopStreaming();
  const bool changed = device->SetSampleRate(rate);
  if (restart)
    StartStreaming();
  SendMessage(changed ? "sampleRateChanged" : "sampleRateChangeRejected");
  return changed ? resultOk : resultFalse;
}

bool TQuiloDeviceManager::isSampleRateSupported(double rate)
{
  const TBundleDevice* device = StreamDevice();
  return device && device->IsSampleRateSupported(rate);
}

// Streams end before their devices are released, and the idle handler is removed before the
// platform is let go. Everything is emptied or set to null on the way, so the destructor's call
// after an explicit one finds nothing left to release.
ResultCode TQuiloDeviceManager::terminate()
{
  StopStreaming();
  m_started = false;
  while (!m_loaded.empty()) {
    m_loaded.back()->release();
    m_loaded.pop_back();
  }
  UpdateBlockSize();
  if (m_platform) {
    m_platform->removeIdleHandler(this);
    m_platform->release();
    m_platform = nullptr;
  }
  if (m_messenger) {
    m_messenger->release();
    m_messenger = nullptr;
  }
  if (m_hostClasses) {
    m_hostClasses->release();
    m_hostClasses = nullptr;
  }
  m_receiver = nullptr;
  m_processor = nullptr;
  return resultOk;
}

void TQuiloDeviceManager::onIdle()
{
  // The exchange clears the flag, so one failure sends one message. StopStreaming joins the thread
  // that has already left its loop and closes the handles.
  if (m_failed.exchange(false)) {
    StopStreaming();
    SendMessage("deviceWasRemoved");
  }
  const auto time = std::chrono::steady_clock::now();
  // An empty list means the host has not asked for devices yet, as a listing holds at least the
  // simulated ones; there is nothing to compare with.
  if (m_registered.empty() || time - m_lastWatch < kDeviceWatchInterval)
    return;
  m_lastWatch = time;
  std::string folder = DeviceFolderState();
  if (folder == m_deviceFolderState)
    return;
  m_deviceFolderState = std::move(folder);
  std::vector<TRegisteredDevice> now;
  ListDevices(now);
  if (SameDevices(now, m_registered))
    return;
  // An equal count is reported as an arrival: going from 4 devices to 3 is a removal, but swapping
  // one card for another at 4 is an arrival.
  const bool arrived = now.size() >= m_registered.size();
  // Stored before the message goes out, so a receiver called directly already finds the new list.
  m_registered = std::move(now);
  SendMessage(arrived ? "registeredDeviceArrived" : "registeredDeviceRemoved");
}

std::int32_t TQuiloDeviceManager::getIdleDelay()
{
  // A failed stream cannot wake the host's thread, so regular chances are needed for onIdle to see
  // m_failed.
  if (m_started)
    return kStreamingIdleMs;
  if (m_registered.empty())
    return -1;
  const auto due = m_lastWatch + kDeviceWatchInterval - std::chrono::steady_clock::now();
  // Rounded up so that the chance does not come before the watch is due: 1.2 ms left gives 2,
  // where 1 would wake onIdle too early to look. An overdue watch gives 0.
  return std::int32_t(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(due).count()));
}

void TQuiloDeviceManager::ProcessBlock(std::int64_t secondTime, std::int64_t devicePosition)
{
  if (m_set.device)
    m_set.device->SilenceOutputs();
  // Without a processor the outputs stay as silenced above.
  if (m_processor)
    m_processor->process(secondTime, devicePosition, &m_set);
}

void TQuiloDeviceManager::DeviceFailed()
{
  // Runs on the stream's own thread, which cannot join itself, so stopping is left to onIdle.
  m_failed.store(true);
}

void TQuiloDeviceManager::UpdateBlockSize()
{
  const TBundleDevice* device = StreamDevice();
  // Kept in an atomic so that the real-time thread can read it without a lock; 0 means no device.
  m_blockSize.store(device ? device->BlockSize() : 0, std::memory_order_relaxed);
}

bool TQuiloDeviceManager::StartStreaming()
{
  TBundleDevice* device = StreamDevice();
  if (!device)
    return false;
  // Set before the stream starts, because the first ProcessBlock may run before StartStream
  // returns.
  m_set.device = device;
  const bool started = device->StartStream(this);
  UpdateBlockSize();
  return started;
}

void TQuiloDeviceManager::StopStreaming()
{
  // Goes over all loaded devices, since stopping an idle one has nothing to end.
  for (TBundleDevice* device : m_loaded)
    device->StopStream();
}

void TQuiloDeviceManager::SendMessage(const char* id)
{
  // Without a receiver the message is dropped. Otherwise the one reference from Create goes to the
  // queue, or is released here after a direct call.
  if (!m_receiver)
    return;
  IMessage2* message = Create<IMessage2>(m_hostClasses, kMessage2Class);
  if (!message)
    return;
  message->setId(id);
  if (m_messenger) {
    m_messenger->post(m_receiver, message); // the queue takes the reference
    return;
  }
  m_receiver->onMessage(message);
  message->release();
}

} // namespace Vantorell::Quilo
