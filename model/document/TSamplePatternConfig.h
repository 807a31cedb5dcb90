#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "model/audio/TSamplePattern.h"

// The properties of a new audio file (channels, sample rate, bit
// resolution) as a preset of the kind "AudioProperties" in "Presets/Audio
// Properties". A new preset holds stereo 16-bit at 44100 Hz.
class TSamplePatternConfig : public TAbstractPreset
{
public:
  TSamplePatternConfig();

  // Equal: the same rate, channel count, interleaving and signed bit count.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // The base under "bas", the pattern under "pat".
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  TSamplePattern pattern;
};

// A new empty audio file of the pattern, shown in the edit area.
class TWave;
TWave* CreateNewWave(const TSamplePattern& pattern);
// The new audio file of the preset the running per-preset command names
// (relative to the preset folder); null when the preset does not load.
TWave* NewWaveFromPresetFile(const QString& relativePresetFile);
