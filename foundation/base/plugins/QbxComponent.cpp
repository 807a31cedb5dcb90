/*
 * Keeps a component's buses in four lists, one for each pairing of audio or event with input or
 * output. The host's queries and activation calls go through bus, which picks the list with
 * busList and then the entry by index. Derived classes fill the audio lists with addAudioInput and
 * addAudioOutput, and terminate empties all four.
 */
#include "foundation/base/plugins/QbxComponent.h"

namespace Qbx {

Component::Component() = default;

Component::~Component() = default;

ResultCode Component::terminate()
{
  m_audioInputs.removeAll();
  m_audioOutputs.removeAll();
  m_eventInputs.removeAll();
  m_eventOutputs.removeAll();
  releaseHostAndPeer();
  return resultOk;
}

// Gives resultFalse and leaves classId untouched until setControllerClass has stored a valid id.
ResultCode Component::getControllerClassId(TUID classId)
{
  if (!m_controllerClass.isValid())
    return resultFalse;
  m_controllerClass.copyTo(classId);
  return resultOk;
}

BusList* Component::busList(MediaType type, BusDirection direction)
{
  if (type == kAudio)
    return direction == kInput ? &m_audioInputs : &m_audioOutputs;
  if (type == kEvent)
    return direction == kInput ? &m_eventInputs : &m_eventOutputs;
  return nullptr;
}

Bus* Component::bus(MediaType type, BusDirection direction, std::int32_t index)
{
  BusList* list = busList(type, direction);
  return list ? list->at(index).get() : nullptr;
}

std::int32_t Component::getBusCount(MediaType type, BusDirection direction)
{
  BusList* list = busList(type, direction);
  return list ? list->count() : 0;
}

ResultCode Component::getBusInfo(MediaType type, BusDirection direction, std::int32_t index, BusInfo& info)
{
  Bus* found = bus(type, direction, index);
  if (!found)
    return resultFalse;
  // A bus does not know which list it is in, so type and direction are filled in here; the virtual
  // getInfo supplies the rest.
  info.mediaType = type;
  info.direction = direction;
  return found->getInfo(info) ? resultOk : resultFalse;
}

ResultCode Component::activateBus(MediaType type, BusDirection direction, std::int32_t index, bool state)
{
  Bus* found = bus(type, direction, index);
  if (!found)
    return resultFalse;
  found->setActive(state);
  return resultOk;
}

AudioBus* Component::addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                   std::int32_t flags)
{
  auto bus = owned(new AudioBus(name, busType, flags, arrangement));
  m_audioInputs.add(bus);
  // Once the local goes, the list's reference keeps the bus alive, so the returned pointer must
  // not be used after terminate unless the caller took its own reference.
  return bus.get();
}

AudioBus* Component::addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                    std::int32_t flags)
{
  auto bus = owned(new AudioBus(name, busType, flags, arrangement));
  m_audioOutputs.add(bus);
  return bus.get();
}

} // namespace Qbx
