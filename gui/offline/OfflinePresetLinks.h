#pragma once
// The links of the offline tools from their dialog commands to the
// commands that apply a stored preset ("ActGain" to "ActExplicitGain" and
// the others), and the factories of their default presets. Silence has
// none: its dialog keeps its preset box hidden.
#include <memory>

class TAbstractPreset;

std::unique_ptr<TAbstractPreset> NewGainConfig();
std::unique_ptr<TAbstractPreset> NewNormalizerConfig();
std::unique_ptr<TAbstractPreset> NewTimeStretchConfig();
std::unique_ptr<TAbstractPreset> NewPitchCorrectionConfig();
std::unique_ptr<TAbstractPreset> NewPitchBendConfig();
std::unique_ptr<TAbstractPreset> NewLevelEnvelopeConfig();

void RegisterGainPresetLink();
void RegisterNormalizerPresetLink();
void RegisterTimeStretchPresetLink();
void RegisterPitchCorrectionPresetLink();
void RegisterPitchBendPresetLink();
void RegisterLevelEnvelopePresetLink();

// All of the above, once at start-up.
void RegisterOfflinePresetLinks();
