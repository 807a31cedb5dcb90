#pragma once
// The gain tool's preset ("Presets/Gain"): one linear factor.
#include "engine/offline/TOfflinePreset.h"

class TGainConfig : public TOfflinePreset<TGainConfig>
{
public:
  TGainConfig();
  bool SameValues(const TGainConfig& other) const { return m_gain == other.m_gain; }
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  float m_gain = 1.0f; // "gai": 1 unchanged, 0 silence
};
