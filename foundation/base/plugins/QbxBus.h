#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/TLinkedList.h"
#include "foundation/base/plugins/QbxInterfaces.h"

namespace Qbx {

// One bus of a component: its name, type, flags and whether it is active.
class Bus : public FObject
{
public:
  Bus(const TChar* name, BusType busType, std::int32_t flags);

  // Writes the name (at most 127 units), the bus type and the flags.
  virtual bool getInfo(BusInfo& info);

  const String& name() const { return m_name; }
  BusType busType() const { return m_busType; }
  std::int32_t flags() const { return m_flags; }
  bool isActive() const { return m_active; }
  void setActive(bool state) { m_active = state; }

  FOBJECT_CLASS_NAMED(FObject, "Qbx::Bus")

protected:
  String m_name;
  BusType m_busType;
  std::int32_t m_flags;
  bool m_active = false;
};

// An audio bus: its channels are the speakers of its arrangement.
class AudioBus : public Bus
{
public:
  AudioBus(const TChar* name, BusType busType, std::int32_t flags, SpeakerArrangement arrangement);

  // Also sets the channel count to the number of speakers.
  bool getInfo(BusInfo& info) override;

  SpeakerArrangement arrangement() const { return m_arrangement; }
  void setArrangement(SpeakerArrangement arrangement) { m_arrangement = arrangement; }

  FOBJECT_CLASS_NAMED(Bus, "Qbx::AudioBus")

private:
  SpeakerArrangement m_arrangement;
};

// The buses of one kind and direction; each entry holds one reference.
class BusList : public FObject, public TLinkedList<IPtr<Bus>>
{
public:
  BusList(MediaType type, BusDirection direction) : m_type(type), m_direction(direction) {}

  MediaType mediaType() const { return m_type; }
  BusDirection direction() const { return m_direction; }

  FOBJECT_CLASS_NAMED(FObject, "Qbx::BusList")

private:
  MediaType m_type;
  BusDirection m_direction;
};

} // namespace Qbx
