// The device side of the engine: listing, loading and unloading devices,
// applying a configuration with its port activations, sample rates, block
// size, control panel and time code. Device thread only.
#include "engine/devices/PortMaps.h"
#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/TStringResult.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TStreamingNotices.h"
#include "framework/shell/AppLogging.h"

#include <QThread>

#include <algorithm>

using namespace Vantorell::Quilo;

namespace {

// Ids holding this text, matched case-sensitively, are neither listed nor loaded: LoadDevice
// returns null for them and _GetQuiloDevices passes over them.
bool IsExcludedId(const QByteArray& id)
{
  return id.contains("DirectX");
}

// Keeps one entry per port, in port order, so that an index in the result is the device's port
// number. A missing port or a port without a name gives an empty string; skipping it would shift
// the later names onto wrong ports.
QStringList PortNames(IDevice* device, std::int32_t direction)
{
  QStringList names;
  for (std::int32_t i = 0; i < device->countPorts(direction); ++i) {
    IPort* port = device->getPort(direction, i);
    names << (port && port->getName() ? QString::fromUtf16(port->getName()) : QString());
  }
  return names;
}

bool HasPorts(IDevice* device)
{
  return device->countPorts(kInputPorts) > 0 || device->countPorts(kOutputPorts) > 0;
}

bool Lists(const TPortList& ports, int port)
{
  return std::find(ports.begin(), ports.end(), port) != ports.end();
}

} // namespace

int TQuiloEngine::MinimumLoadTimeMs(const QString& name)
{
  return name.contains(QLatin1String("Sonic Zodu"), Qt::CaseInsensitive) ? 500 : 100;
}

// The wait is what is left of the minimum. A plain name after 30 ms gives 100 - 30 = 70, and after
// 100 ms or more gives 0. A "Sonic Zodu" name after 200 ms gives 500 - 200 = 300. An elapsed time
// of 0 gives 0, not the full minimum.
int TQuiloEngine::RemainingLoadWaitMs(const QString& name, qint64 elapsed)
{
  const int minimum = MinimumLoadTimeMs(name);
  return elapsed >= 1 && elapsed < minimum ? int(minimum - elapsed) : 0;
}

// Returns null for an excluded id, without a device manager or when the manager fails to load.
// Callers that load a device only for a short look read alreadyLoaded to know whether the unload
// is theirs to do.
IDevice* TQuiloEngine::LoadDevice(const QByteArray& id, const QString& name, bool* alreadyLoaded)
{
  *alreadyLoaded = false;
  IDeviceManager* manager = m_deviceManager.load();
  if (IsExcludedId(id) || !manager)
    return nullptr;
  for (const TLoadedDevice& loaded : m_loadedDevices) {
    // Devices are matched by id alone. The one held is returned without another reference, so a
    // list entry keeps exactly one however often its device is asked for.
    if (loaded.id == id) {
      *alreadyLoaded = true;
      qCInfo(LogAudioStreaming, "Loading device: %s ...was already loaded.", qUtf8Printable(name));
      return loaded.device;
    }
  }
  qCInfo(LogAudioStreaming, "Will load device: %s / %s", qUtf8Printable(name), id.constData());
  TStringResult message;
  IDevice* device = manager->loadDevice(id.constData(), &message);
  if (!device) {
    qCInfo(LogAudioStreaming, "Loading device FAILED: %s", qUtf8Printable(name));
    return nullptr;
  }
  // This is the list entry's reference. UnloadDevice gives it back, or onMessage does when the
  // device was removed.
  device->addRef();
  qCInfo(LogAudioStreaming, "Loaded device: %s / %s", qUtf8Printable(name), id.constData());
  // The load time starts the minimum stay that UnloadDevice waits out.
  m_loadedDevices.push_back({name, id, device, GetMacMilliseconds()});
  qCInfo(LogAudioStreaming) << "Added device:" << name;
  qCInfo(LogAudioStreaming) << "Num Loaded Devices:" << m_loadedDevices.size();
  return device;
}

// Takes the device off the list, waits out its minimum stay, then has the manager unload it and
// drops the list's reference. The entry is gone even when the manager refuses, so false means a
// failed unload, not a device still listed.
bool TQuiloEngine::UnloadDevice(IDevice* device)
{
  QString name = QStringLiteral("??? not found!");
  // Stays -1 for a device that is not on the list: such a device gets no wait and no release,
  // since no reference is held for it.
  qint64 loadTime = -1;
  const auto at = std::find_if(m_loadedDevices.begin(), m_loadedDevices.end(),
                               [device](const TLoadedDevice& loaded) { return loaded.device == device; });
  if (at != m_loadedDevices.end()) {
    // The name and time are copied first because erasing destroys the entry.
    name = at->name;
    loadTime = at->loadTime;
    m_loadedDevices.erase(at);
  }
  qCInfo(LogAudioStreaming, "Will unload device: %s", qUtf8Printable(name));
  qCInfo(LogAudioStreaming) << "Num Loaded Devices:" << m_loadedDevices.size();
  if (loadTime >= 0) {
    const qint64 elapsed = GetMacMilliseconds() - loadTime;
    if (elapsed >= 1)
      qCInfo(LogAudioStreaming, "Device was loaded during %d ms", int(elapsed));
    if (const int wait = RemainingLoadWaitMs(name, elapsed)) {
      qCInfo(LogAudioStreaming, "Waiting %d ms", wait);
      // Blocks the device thread, so its other work waits as well.
      QThread::msleep(ulong(wait));
    }
  }
  ResultCode result = resultOk;
  IDeviceManager* manager = m_deviceManager.load();
  // While suspended the manager is not called; the result stays resultOk and the unload counts as
  // done.
  if (!m_suspended && manager)
    result = manager->unloadDevice(device);
  // The reference is dropped only after the manager's call, so the pointer handed to it is still
  // backed by the list's reference.
  if (loadTime >= 0)
    device->release();
  if (result != resultOk)
    qCWarning(LogAudioStreaming, "Unloaded device FAILED: %s (err code: %d)", qUtf8Printable(name),
              int(result));
  else
    qCInfo(LogAudioStreaming, "Unloaded device: %s", qUtf8Printable(name));
  return result == resultOk;
}

void TQuiloEngine::StopDeviceManagerIfStarted()
{
  IDeviceManager* manager = m_deviceManager.load();
  if (manager && manager->isStarted()) {
    // Cleared before the stop call, so that whoever reads it during the stop already sees the
    // engine as not started.
    m_started.store(0);
    const bool stopped = manager->stop(kStopFull) == resultOk;
    qCInfo(LogAudioStreaming, "m_deviceManager->stop() -> %d", stopped ? 1 : 0);
  }
}

bool TQuiloEngine::RemoveAllDevices()
{
  qCInfo(LogAudioStreaming) << "RemoveAllDevices";
  StopDeviceManagerIfStarted();
  // The loop ends because UnloadDevice erases the entry before it asks the manager, so a refused
  // unload cannot keep it going. Each device may add its own wait.
  while (!m_loadedDevices.empty())
    UnloadDevice(m_loadedDevices.front().device);
  return true;
}

// With reuse, the first loaded device is returned if it already has the id; otherwise it is
// unloaded before the new one is loaded. A new device without ports is unloaded again, and the
// previous one is then loaded back. Without reuse there is no previous device to fall back on.
IDevice* TQuiloEngine::OpenDeviceForConfig(const QByteArray& id, const QString& name, bool reuse)
{
  if (!m_deviceManager.load())
    return nullptr;
  IDevice* previous = nullptr;
  QByteArray previousId;
  QString previousName;
  if (reuse && !m_loadedDevices.empty()) {
    // A copy, not a reference: UnloadDevice erases this entry while its id and name are still
    // needed for the fallback.
    const TLoadedDevice first = m_loadedDevices.front();
    if (first.id == id)
      return first.device;
    previous = first.device;
    previousId = first.id;
    previousName = first.name;
    StopDeviceManagerIfStarted();
    // If the old device cannot be unloaded, no other one is tried and the caller gets null.
    if (!UnloadDevice(previous))
      return nullptr;
  }
  StopDeviceManagerIfStarted();
  if (!id.isEmpty()) {
    bool already = false;
    if (IDevice* device = LoadDevice(id, name, &already)) {
      if (HasPorts(device))
        return device;
      UnloadDevice(device);
    }
  }
  // The configuration's device is unusable: the one loaded before serves on.
  if (previous) {
    bool already = false;
    return LoadDevice(previousId, previousName, &already);
  }
  return nullptr;
}

// Brings the caller's list in line with the registered devices. Entries already known are kept,
// new ones are loaded briefly to read their ports, and those not seen again are removed.
void TQuiloEngine::_GetQuiloDevices(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId)
{
  AssertThreadRole(EThreadRole::kDevice);
  TScopedLoggingInfo scope(LogAudioStreaming(), QStringLiteral("_GetQuiloDevices"));
  TQuiloEngineState& state = QuiloEngineState();
  bool loaded = false;
  _InitBasis(&loaded);
  IDeviceManager* manager = m_deviceManager.load();
  if (!m_bundleLoaded || !manager || !devices) {
    state.deviceListDirty = false;
    return;
  }
  // Kept to tell at the end whether the list really changed.
  const TVector<TQuiloDevice> before = *devices;
  // A dirty list is built anew: with the entries gone, each device counts as new and its port
  // names are read again. Otherwise known entries keep the names they have.
  if (state.deviceListDirty) {
    devices->clear();
    _ReleaseAudioDevice();
    state.deviceListDirty = false;
  }
  // Entries still marked this way after the loop over the registered devices are the ones to
  // remove.
  for (TQuiloDevice& device : *devices)
    device.state = TQuiloDevice::kNotSeen;
  const std::int32_t count = manager->countRegisteredDevices();
  qCInfo(LogAudioStreaming, "m_deviceManager->countRegisteredDevices -> %d", count);
  bool added = false;
  for (std::int32_t i = 0; i < count; ++i) {
    // Both buffers start zeroed, so one that the manager leaves unwritten reads as an empty
    // string.
    char16_t nameBuffer[kDeviceTextSize] = {};
    char idBuffer[kDeviceTextSize] = {};
    manager->getDeviceName(i, nameBuffer, kDeviceTextSize);
    manager->getDeviceId(i, idBuffer, kDeviceTextSize);
    const QString name = QString::fromUtf16(nameBuffer);
    const QByteArray id(idBuffer);
    if (IsExcludedId(id))
      continue;
    qCInfo(LogAudioStreaming, "m_deviceManager->getDeviceName / id -> %s / %s", qUtf8Printable(name),
           id.constData());
    const auto known = std::find_if(devices->begin(), devices->end(),
                                    [&id](const TQuiloDevice& device) { return device.id == id; });
    if (known != devices->end()) {
      // The default id is overwritten by each listed device, so the last one wins: with A known
      // and B newly added after it, the result is B.
      known->state = TQuiloDevice::kListedBefore;
      if (defDeviceId)
        *defDeviceId = id;
      qCInfo(LogAudioStreaming) << "Already registered:" << name;
      continue;
    }
    bool wasLoaded = false;
    IDevice* device = LoadDevice(id, name, &wasLoaded);
    if (!device) {
      qCInfo(LogAudioStreaming) << "Device not loaded:" << name;
      continue;
    }
    TQuiloDevice entry;
    entry.name = name;
    entry.id = id;
    entry.inputPortNames = PortNames(device, kInputPorts);
    entry.outputPortNames = PortNames(device, kOutputPorts);
    if (!HasPorts(device)) {
      qCInfo(LogAudioStreaming) << "Device not connected:" << name;
      UnloadDevice(device);
      continue;
    }
    // A device that was loaded before this call may be in use and stays loaded.
    if (!wasLoaded)
      UnloadDevice(device);
    entry.state = TQuiloDevice::kAdded;
    devices->push_back(entry);
    added = true;
    qCInfo(LogAudioStreaming) << "Adding device:" << name;
    if (defDeviceId)
      *defDeviceId = id;
  }
  for (auto at = devices->begin(); at != devices->end();) {
    if (at->state == TQuiloDevice::kNotSeen) {
      qCInfo(LogAudioStreaming) << "Removed from config:" << at->name;
      at = devices->erase(at);
    } else {
      ++at;
    }
  }
  // The sizes are compared before std::equal, which reads as many entries from the old list as the
  // new one has.
  const bool changed = added || devices->size() != before.size() ||
                       !std::equal(devices->begin(), devices->end(), before.begin(),
                                   [](const TQuiloDevice& a, const TQuiloDevice& b) { return a.IsSame(b); });
  // Only the shared list is written to the cache; a caller's own list is not.
  if (changed && devices == QuiloDeviceList())
    SaveQuiloDeviceCache();
}

// A port is wanted when any of the configuration's lists for its direction names it. With input
// ports {0, 1} and external input {3}, inputs 0, 1 and 3 are switched on and 2 off. Only ports
// whose state differs are touched; _SetAudioStreamingConfig then calls performPortActivations.
void TQuiloEngine::SetPortActivations(IDevice* device, const TAudioStreamingConfig& config)
{
  for (std::int32_t i = 0; i < device->countPorts(kInputPorts); ++i) {
    const bool wanted = Lists(config.m_inputPorts, i) || Lists(config.m_externalInputPorts, i);
    IPort* port = device->getPort(kInputPorts, i);
    if (port && port->isActive() != wanted)
      port->setActive(wanted);
  }
  for (std::int32_t i = 0; i < device->countPorts(kOutputPorts); ++i) {
    bool wanted = Lists(config.m_externalOutputPorts, i);
    for (const TPortList& ports : config.m_outputPorts)
      wanted = wanted || Lists(ports, i);
    for (const TPortList& ports : config.m_monitorPorts)
      wanted = wanted || Lists(ports, i);
    IPort* port = device->getPort(kOutputPorts, i);
    if (port && port->isActive() != wanted)
      port->setActive(wanted);
  }
}

bool TQuiloEngine::_SetAudioStreamingConfig(const TAudioStreamingConfig* config)
{
  AssertThreadRole(EThreadRole::kDevice);
  TScopedLoggingInfo scope(LogAudioStreaming(), QStringLiteral("_SetAudioStreamingConfig"));
  IDeviceManager* manager = m_deviceManager.load();
  if (!m_bundleLoaded || !manager || !config)
    return false;
  TQuiloEngineState& state = QuiloEngineState();
  state.configurationAppliedOnce = true;
  ProxyProcessor().SetStreamer(m_streaming ? m_streaming->GetStreamingEngine() : nullptr);
  IDevice* device = nullptr;
  bool activate = true;
  const auto loaded =
      std::find_if(m_loadedDevices.begin(), m_loadedDevices.end(),
                   [config](const TLoadedDevice& d) { return d.id == config->m_outputDeviceId; });
  // For a device already loaded the port maps are tested first. If the test returns false, neither
  // the maps nor the port activations are touched, yet the call still signals and returns true.
  if (loaded != m_loadedDevices.end() && loaded->device) {
    device = loaded->device;
    activate = ApplyPortMaps(*config, kPortMapTest);
    if (activate)
      ApplyPortMaps(*config, kPortMapStore);
  } else {
    ApplyPortMaps(*config, kPortMapStore);
    device = OpenDeviceForConfig(config->m_outputDeviceId, config->m_outputDeviceName, true);
    if (!device) {
      // The next _GetQuiloDevices then rebuilds the list from nothing.
      state.deviceListDirty = true;
      return false;
    }
  }
  if (activate) {
    SetPortActivations(device, *config);
    if (ITimeCodeProvider* provider = device->getTimeCodeProvider())
      provider->setInterpreter(ProxyProcessor().TimeCodeInterpreter());
    const bool performed = manager->performPortActivations() == resultOk;
    qCInfo(LogAudioStreaming, "m_deviceManager->performPortActivations() -> %d", performed ? 1 : 0);
    int blockSize = manager->getBlockSize();
    // A manager that reports no block size yet is started briefly, asked again and stopped.
    if (blockSize == 0) {
      manager->start();
      blockSize = manager->getBlockSize();
      manager->stop(kStopAfterProbe);
    }
    state.configuredBlockSize = blockSize;
  }
  TStreamingNotices::Instance().configSignal.store(true);
  TAppNotices::WakeRegularTasks();
  return true;
}

// Without a manager the caller's value stays as it was, here and in the sample rate and block size
// slots below; callers set it beforehand.
void TQuiloEngine::_CanSampleRate(int rate, bool* ok)
{
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager)
    return;
  *ok = manager->isSampleRateSupported(double(rate));
  qCInfo(LogAudioStreaming, "m_deviceManager->isSampleRateSupported %d -> %d", rate, *ok ? 1 : 0);
}

void TQuiloEngine::_SetSampleRate2(int rate, bool* ok)
{
  AssertThreadRole(EThreadRole::kDevice);
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager)
    return;
  qCInfo(LogAudioStreaming, "will call m_deviceManager->setSampleRate %d", rate);
  *ok = manager->setSampleRate(double(rate)) == resultOk;
  qCInfo(LogAudioStreaming, "result -> %d", *ok ? 1 : 0);
}

void TQuiloEngine::_GetSampleRate2(int* rate)
{
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager)
    return;
  *rate = int(manager->getSampleRate());
  qCInfo(LogAudioStreaming, "m_deviceManager->getSampleRate %d", *rate);
}

void TQuiloEngine::_GetProcessBlockSize(int* size)
{
  IDeviceManager* manager = m_deviceManager.load();
  if (!manager)
    return;
  // A reported 0 becomes kDefaultBlockSize, both for the caller and in the stored state.
  const int reported = manager->getBlockSize();
  qCInfo(LogAudioStreaming, "m_deviceManager->getBlockSize %d", reported);
  *size = reported == 0 ? kDefaultBlockSize : reported;
  QuiloEngineState().processBlockSize.store(*size);
}

void TQuiloEngine::_OpenControlPanel(int iLoadedDevice)
{
  OpenControlPanelWork(iLoadedDevice);
}

void TQuiloEngine::OpenControlPanelWork(int iLoadedDevice)
{
  if (iLoadedDevice < 0 || iLoadedDevice >= int(m_loadedDevices.size())) {
    qCWarning(LogAudioStreaming) << "OpenControlPanel with invalid device.";
    return;
  }
  // The device's own code runs here; a false result from the guard is logged and the engine
  // carries on.
  if (!GuardedCall("a device's control panel", [&] {
        m_loadedDevices[size_t(iLoadedDevice)].device->openControlPanel();
        qCInfo(LogAudioStreaming) << "m_device->openControlPanel";
      }))
    qCWarning(LogAudioStreaming) << "Crash in openControlPanel";
}

void TQuiloEngine::_CanTimeCode(int iDev, bool* ok)
{
  *ok = false;
  if (iDev < 0 || iDev >= int(m_loadedDevices.size()))
    return;
  *ok = m_loadedDevices[size_t(iDev)].device->getTimeCodeProvider() != nullptr;
  qCInfo(LogAudioStreaming, "m_device->getTimeCodeProvider %d", *ok ? 1 : 0);
}

void TQuiloEngine::_EnableTimeCodeRead(int iDev, bool state, bool* ok)
{
  *ok = false;
  if (iDev >= 0 && iDev < int(m_loadedDevices.size())) {
    // Reading is switched off by setting a null interpreter. A device without a provider, or an
    // index out of range, leaves the answer false.
    if (ITimeCodeProvider* provider = m_loadedDevices[size_t(iDev)].device->getTimeCodeProvider())
      *ok = provider->setInterpreter(state ? ProxyProcessor().TimeCodeInterpreter() : nullptr) == resultOk;
    else
      qCInfo(LogAudioStreaming) << "NO timeCodeProvider";
  }
  qCInfo(LogAudioStreaming, "TQuiloEngine::EnableTimeCodeRead %d %d -> %d", iDev, state ? 1 : 0, *ok ? 1 : 0);
}
