#pragma once

#include "foundation/base/FUID.h"
#include "foundation/base/plugins/QbxBus.h"
#include "foundation/base/plugins/QbxComponentBase.h"

namespace Qbx {

// The processing half of a plug-in: its buses and the class id of the edit
// controller that goes with it.
class Component : public ComponentBase, public IComponent
{
public:
  Component();
  ~Component() override;

  ResultCode initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
  // Drops the buses, the host context and the peer.
  ResultCode terminate() override;
  ResultCode getControllerClassId(TUID classId) override;
  ResultCode setIoMode(std::int32_t mode) override { return resultNotImplemented; }
  std::int32_t getBusCount(MediaType type, BusDirection direction) override;
  ResultCode getBusInfo(MediaType type, BusDirection direction, std::int32_t index, BusInfo& info) override;
  ResultCode getRoutingInfo(RoutingInfo& input, RoutingInfo& output) override { return resultNotImplemented; }
  ResultCode activateBus(MediaType type, BusDirection direction, std::int32_t index, bool state) override;
  ResultCode setActive(bool state) override { return resultOk; }
  ResultCode setState(IBStream* state) override { return resultNotImplemented; }
  ResultCode getState(IBStream* state) override { return resultNotImplemented; }

  // A new inactive bus at the end of the audio inputs (outputs); the list
  // keeps the only reference.
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType busType = kMain,
                          std::int32_t flags = 0);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType busType = kMain,
                           std::int32_t flags = 0);

  void setControllerClass(const FUID& classId) { m_controllerClass = classId; }

  FOBJECT_CLASS_NAMED(ComponentBase, "Component")
  FOBJECT_INTERFACES(ComponentBase, IComponent)

protected:
  // The list of a media type and direction (any non-zero direction is output); null for another type.
  BusList* busList(MediaType type, BusDirection direction);
  Bus* bus(MediaType type, BusDirection direction, std::int32_t index);

  FUID m_controllerClass;
  BusList m_audioInputs{kAudio, kInput};
  BusList m_audioOutputs{kAudio, kOutput};
  BusList m_eventInputs{kEvent, kInput};
  BusList m_eventOutputs{kEvent, kOutput};
};

} // namespace Qbx
