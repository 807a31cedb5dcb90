/*
 * Forwards the recorder's pattern changes and sample buffers to the meter manager.
 */
#include "engine/meters/TRecordMeterFeed.h"

#include "engine/meters/TAudioMeterManager.h"

#include <bit>

void TRecordMeterFeed::ResetMeters(const TSamplePattern& pattern)
{
  m_manager.ResetMeters(&pattern, EModeMonitoring::kRecordingInput, true, 0);
}

void TRecordMeterFeed::PushSamples(const float* const* channels, int frames, quint64 channelMask)
{
  // The mask serves only to count channels: 0x5 gives 2.
  m_manager.PushSamples(channels, std::popcount(channelMask), 0, frames, 0);
}
