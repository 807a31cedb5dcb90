#include "wave/TWaveChannels.h"

TWaveChannelList& TWaveChannels::Write()
{
  if (m_list.use_count() > 1)
    m_list = std::make_shared<TWaveChannelList>(*m_list);
  return *m_list;
}

void TWaveChannels::Adopt(const TSharedWaveChannels& channels)
{
  // The holder only writes after Write() made the list its own, so sharing
  // the captured list as non-const is safe.
  m_list =
      channels ? std::const_pointer_cast<TWaveChannelList>(channels) : std::make_shared<TWaveChannelList>();
}
