#pragma once
// The time-stretching preset ("Presets/TimeStretching"), also what montage
// clip stretching keeps.
#include "engine/offline/TOfflinePreset.h"
#include "model/audio/TEnvelopeSet.h"

class TTimeStretchConfig : public TOfflinePreset<TTimeStretchConfig>
{
public:
  TTimeStretchConfig();
  bool SameValues(const TTimeStretchConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  double m_ratio = 1.0;              // "rat": result duration / source duration
  int m_rhythmAccuracy = 0;          // "rac": external engine only
  int m_quality = 1;                 // "qua": 0 quick, 1 standard
  int m_mode = 200;                  // "dir": localization mode 200 ... 205
  bool m_audioQuantize = false;      // "aqu": external engine only
  bool m_keepPitch = true;           // "kpi"
  bool m_pitchInsteadOfTime = false; // "pib": the duration stays, the pitch moves by the ratio
  bool m_useEnvelope = false;        // "uev": the first envelope modulates the factor
  int m_engine = 1;                  // "eng": 1 the built-in engine, 0 the external one
  TEnvelopeSet m_envelopes;          // "env"
};
