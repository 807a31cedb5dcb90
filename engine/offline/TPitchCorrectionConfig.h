#pragma once
// The pitch correction's preset ("Presets/PitchCorrection"), shared with
// the montage's clip pitch correction.
#include "engine/offline/TOfflinePreset.h"
#include "foundation/core/TResult.h"
#include "model/audio/TEnvelopeSet.h"

class TPitchCorrectionConfig : public TOfflinePreset<TPitchCorrectionConfig>
{
public:
  // The shift the dialog offers, either way.
  static constexpr int kMostSemitones = 12;
  static constexpr int kMostCents = 99;

  TPitchCorrectionConfig();
  bool SameValues(const TPitchCorrectionConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  // r = 2^((sem + cen / 100) / 12), rounded to single precision.
  float PitchRatio() const;
  // 1 / ((lpr / 100)(1 - r) + r), with "lpr" held to 0 ... 100 so that the
  // factor stays finite and positive.
  double TimeFactor() const;
  // Refuses, with the text that says why, a shift beyond the dialog's: a
  // stored preset keeps its shift as written so that the refusal can name it.
  TStatus CheckShift() const;

  int m_semitones = 0;            // "sem"
  int m_cents = 0;                // "cen"
  int m_lengthPreservation = 100; // "lpr": percent of the length kept
  bool m_formants = false;        // "for"
  int m_rhythmAccuracy = 0;       // "rac"
  int m_quality = 1;              // "qua"
  int m_mode = 200;               // "dir"
  int m_engine = 1;               // "eng"
  bool m_useEnvelope = false;     // "uev"
  bool m_audioQuantize = false;   // "aqu"
  TEnvelopeSet m_envelopes;       // "env"
};
