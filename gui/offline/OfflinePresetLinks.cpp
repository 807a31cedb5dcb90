/*
 * Ties each offline tool's dialog command to the command that applies a stored preset, together
 * with a factory for that tool's preset type. A link holds the factory's address, so registering
 * creates no preset; each call of a factory makes a new default one, which the caller owns.
 */
#include "gui/offline/OfflinePresetLinks.h"

#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "gui/appkit/PresetLinks.h"

std::unique_ptr<TAbstractPreset> NewGainConfig()
{
  return std::make_unique<TGainConfig>();
}

std::unique_ptr<TAbstractPreset> NewNormalizerConfig()
{
  return std::make_unique<TNormalizerConfig>();
}

std::unique_ptr<TAbstractPreset> NewTimeStretchConfig()
{
  return std::make_unique<TTimeStretchConfig>();
}

std::unique_ptr<TAbstractPreset> NewPitchCorrectionConfig()
{
  return std::make_unique<TPitchCorrectionConfig>();
}

std::unique_ptr<TAbstractPreset> NewPitchBendConfig()
{
  return std::make_unique<TPitchBendConfig>();
}

std::unique_ptr<TAbstractPreset> NewLevelEnvelopeConfig()
{
  return std::make_unique<TLevelEnvelopeConfig>();
}

void RegisterGainPresetLink()
{
  RegisterPresetLink({"ActGain", "ActExplicitGain", &NewGainConfig});
}

// The two command names are written out for each tool because one can't be derived from the other:
// here "ActNormalizer" pairs with "ActExplicitNormalize", and the level envelope drops the "Wave"
// of its dialog command.
void RegisterNormalizerPresetLink()
{
  RegisterPresetLink({"ActNormalizer", "ActExplicitNormalize", &NewNormalizerConfig});
}

void RegisterTimeStretchPresetLink()
{
  RegisterPresetLink({"ActTimeStretching", "ActExplicitTimeStretch", &NewTimeStretchConfig});
}

void RegisterPitchCorrectionPresetLink()
{
  // The montage's "ActClipPitchCorrect" gets its link with the montage
  // (model/montage), which is not built yet.
  RegisterPresetLink({"ActPitchCorrection", "ActExplicitPitchCorrection", &NewPitchCorrectionConfig});
}

void RegisterPitchBendPresetLink()
{
  RegisterPresetLink({"ActPitchBend", "ActExplicitPitchBend", &NewPitchBendConfig});
}

void RegisterLevelEnvelopePresetLink()
{
  RegisterPresetLink({"ActWaveLevelEnvelope", "ActExplicitLevelEnvelope", &NewLevelEnvelopeConfig});
}

// A new tool needs its own function called here as well, since the start-up installation of the
// offline answers runs just this one.
void RegisterOfflinePresetLinks()
{
  RegisterGainPresetLink();
  RegisterNormalizerPresetLink();
  RegisterTimeStretchPresetLink();
  RegisterPitchCorrectionPresetLink();
  RegisterPitchBendPresetLink();
  RegisterLevelEnvelopePresetLink();
}
