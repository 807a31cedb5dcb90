#pragma once
// The pitch bend's preset ("Presets/Pitch Bend"): a pitch curve over a
// range of semitones; the value v bends by (v - 1) x range semitones.
#include "engine/offline/TOfflinePreset.h"
#include "model/audio/TEnvelopeSet.h"

class TPitchBendConfig : public TOfflinePreset<TPitchBendConfig>
{
public:
  TPitchBendConfig();
  bool SameValues(const TPitchBendConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  double m_range = 1.0;            // "ran": semitones; negative turns the curve over
  bool m_preserveDuration = false; // "pre": keep the duration through time stretching
  bool m_followEnvelope = true;    // "aen": the compensation follows the curve
  int m_quality = 1;               // "qua"
  int m_mode = 200;                // "dir"
  TEnvelopeSet m_envelopes;        // "env"
};
