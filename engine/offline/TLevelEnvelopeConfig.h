#pragma once
// The level envelope's preset ("Presets/Level Envelope"): a gain curve,
// value 1 neutral, 2 about +6 dB, 0 silence.
#include "engine/offline/TOfflinePreset.h"
#include "model/audio/TEnvelopeSet.h"

class TLevelEnvelopeConfig : public TOfflinePreset<TLevelEnvelopeConfig>
{
public:
  TLevelEnvelopeConfig();
  bool SameValues(const TLevelEnvelopeConfig& other) const
  {
    return EnvelopeSetsEqual(m_envelopes, other.m_envelopes);
  }
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  TEnvelopeSet m_envelopes; // "env"
};
