#pragma once
// The one fake of the sample-rate preferences ("DefSampleRate" as the user
// set it), installed for its lifetime.
#include "foundation/base/THook.h"
#include "model/formats/TAudioFileFormatConfig.h"

class TFakeSampleRateSettings : public ISampleRateSettingsHook
{
public:
  explicit TFakeSampleRateSettings(int rate) : m_rate(rate) {}
  int DefSampleRate() const override { return m_rate; }

private:
  int m_rate;
  TScopedHook<THook<ISampleRateSettingsHook>> m_installed{g_sampleRateSettingsHook, this};
};
