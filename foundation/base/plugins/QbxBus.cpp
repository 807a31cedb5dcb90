/*
 * Stores what describes a bus and writes it into the host's BusInfo record, with AudioBus adding
 * its channel count before handing over to Bus.
 */
#include "foundation/base/plugins/QbxBus.h"

#include <bit>

namespace Qbx {

Bus::Bus(const TChar* name, BusType busType, std::int32_t flags)
    : m_name(name ? name : u""), m_busType(busType), m_flags(flags)
{
}

bool Bus::getInfo(BusInfo& info)
{
  info.name[0] = 0;
  m_name.copyTo16(info.name, 0, 127);
  info.busType = m_busType;
  info.flags = static_cast<std::uint32_t>(m_flags);
  return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, std::int32_t flags, SpeakerArrangement arrangement)
    : Bus(name, busType, flags), m_arrangement(arrangement)
{
}

bool AudioBus::getInfo(BusInfo& info)
{
  // Each set bit is one speaker, so an arrangement of binary 11 gives 2 channels.
  info.channelCount = std::popcount(m_arrangement);
  return Bus::getInfo(info);
}

} // namespace Qbx
