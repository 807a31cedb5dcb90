// The bundle's messages: every one is logged; the device view is kept
// current; a stopped, removed or (outside a stream preparation) reset
// device stops all audio streaming of the application.
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/StreamPreparation.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/TQuiloEngine.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/shell/AppLogging.h"

using namespace Vantorell::Quilo;

// Only emits the signal; the device manager is not stopped here.
void TQuiloEngine::EmergencyStop()
{
  emit TAppNotices::Instance().SignalStopAnyIoStreaming();
}

// Handles messages by their text id. The answer is 1 in every case, for a null message and for an
// unknown id too.
std::int32_t TQuiloEngine::onMessage(IMessage2* message)
{
  if (!message)
    return 1;
  // A null id becomes an empty one, which matches no branch below and is only logged.
  const QByteArray id(message->getId() ? message->getId() : "");
  qCInfo(LogAudioStreaming).noquote() << "MESS from Quilo:" << id;
  std::int64_t deviceIndex = 0;
  if (message->getInt("deviceIndex", &deviceIndex) == resultOk && DiagnosticsSwitches().audioStreaming) {
    // The index comes from the message, so it is checked at both ends; one outside the list is
    // logged with an empty name. With two devices loaded, 0 and 1 give a name, -1 and 2 do not.
    const QString name = deviceIndex >= 0 && deviceIndex < std::int64_t(m_loadedDevices.size())
                             ? m_loadedDevices[size_t(deviceIndex)].name
                             : QString();
    qCInfo(LogAudioStreaming, "for device index: %d (%s)", int(deviceIndex), qUtf8Printable(name));
  }
  TQuiloEngineState& state = QuiloEngineState();
  if (id == "quiloStopped") {
    qCWarning(LogAudioStreaming) << "Message -> kMsgEmergencyStop";
    EmergencyStop();
  } else if (id == "resyncRequested") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgResyncRequest";
  } else if (id == "sampleRateChanged") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgSampleRateChanged";
    // The port lists are rebuilt on the first buffer after ports ready was cleared, so the new
    // rate does not run on with the old lists.
    ProxyProcessor().ResetPortsReady();
  } else if (id == "sampleRateChangeRejected") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgSampleRateRejected";
  } else if (id == "blockSizeChanged") {
    ProxyProcessor().ResetPortsReady();
    IDeviceManager* manager = m_deviceManager.load();
    const int size = manager ? manager->getBlockSize() : 0;
    // Both stored sizes follow the manager's current value and replace what the last configuration
    // or block size query left; without a manager they become 0.
    state.configuredBlockSize = size;
    state.processBlockSize.store(size);
    qCInfo(LogAudioStreaming) << "Message -> New KEDU block size" << state.processBlockSize.load();
  } else if (id == "latencyChanged") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgLatencyChanged";
  } else if (id == "dropoutDetected") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgDropout";
  } else if (id == "overloadDetected") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgOverload";
  } else if (id == "deviceWasReset") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgDeviceWasReset";
    ProxyProcessor().ResetPortsReady();
    // A reset that arrives while a stream is being prepared does not stop streaming.
    if (OutsideStreamPreparation()) {
      qCInfo(LogAudioStreaming) << "call_StopAnyIoStreaming afterkMsgDeviceWasReset";
      EmergencyStop();
    }
  } else if (id == "deviceWasRemoved") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgDeviceWasRemoved";
    // The device is gone: the bundle is not asked to unload it.
    for (const TLoadedDevice& loaded : m_loadedDevices)
      loaded.device->release();
    // Emptied right after the references were given back, so that no later lookup or unload meets
    // a released pointer.
    m_loadedDevices.clear();
    qCInfo(LogAudioStreaming) << "Num Loaded Devices:" << m_loadedDevices.size();
    // Makes the next _GetQuiloDevices rebuild its list.
    state.deviceListDirty = true;
    EmergencyStop();
  } else if (id == "deviceRestartFailed") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgDeviceRestartFailed";
  } else if (id == "registeredDeviceArrived") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgRegisteredDeviceArrived";
    // An arrival during a stream preparation leaves the list as it is, whereas a removal below
    // marks it dirty at any time.
    if (OutsideStreamPreparation())
      state.deviceListDirty = true;
  } else if (id == "registeredDeviceRemoved") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgRegisteredDeviceRemoved";
    state.deviceListDirty = true;
  } else if (id == "mmcssProAudioActivated") {
    qCInfo(LogAudioStreaming) << "Message -> kMsgMmcssProAudioActivated";
  }
  return 1;
}
