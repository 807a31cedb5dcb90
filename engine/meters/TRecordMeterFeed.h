#pragma once

#include "engine/devices/TRecorder.h"

class TAudioMeterManager;

// How the recorder thread feeds a record dialog's meter manager: every
// recorded buffer goes to the manager, at position 0, and a new input
// pattern resets the meters of the recording input. The record dialog owns
// both and hands this to its recorder (TRecorder::SetMeterManager).
class TRecordMeterFeed : public IRecordMeters
{
public:
  explicit TRecordMeterFeed(TAudioMeterManager& manager) : m_manager(manager) {}
  // Recorder thread.
  void ResetMeters(const TSamplePattern& pattern) override;
  void PushSamples(const float* const* channels, int frames, quint64 channelMask) override;

private:
  TAudioMeterManager& m_manager;
};
