#pragma once
// The level normalizer's preset ("Presets/Normalizer").
#include "engine/offline/TOfflinePreset.h"

class TNormalizerConfig : public TOfflinePreset<TNormalizerConfig>
{
public:
  TNormalizerConfig();
  bool SameValues(const TNormalizerConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  float m_level = 1.0f;          // "Lev": the linear peak to reach; 0 or less does nothing
  int m_peakType = 0;            // "Pk": 1 true peaks, else sample peaks
  bool m_stereoLink = true;      // "Ste": one gain for both channels of a pair
  bool m_onlyIfClipping = false; // "Noc": change only a range that goes beyond the level
  bool m_mixToMono = false;      // "Mix": the sum of the channels, normalized, as a new file
  // To a loudness instead of a peak: the integrated loudness of the range
  // (all channels together, or the mix) reaches the target; the level
  // above stays the ceiling that no peak of the peak type passes.
  bool m_toLoudness = false; // "Lnd"
  float m_loudness = -23.0f; // "Luf": the target in LUFS
};
