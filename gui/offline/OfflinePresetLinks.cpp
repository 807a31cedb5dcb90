#include "gui/offline/OfflinePresetLinks.h"

#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "framework/appkit/PresetLinks.h"

#include <memory>

namespace {

template <class TKind> void Link(const char* dialogCommand, const char* explicitCommand)
{
  RegisterPresetLink({dialogCommand, explicitCommand, [] { return std::make_unique<TKind>(); }});
}

} // namespace

void RegisterOfflinePresetLinks()
{
  Link<TGainConfig>("ActGain", "ActExplicitGain");
  Link<TNormalizerConfig>("ActNormalizer", "ActExplicitNormalize");
  Link<TTimeStretchConfig>("ActTimeStretching", "ActExplicitTimeStretch");
  Link<TPitchCorrectionConfig>("ActPitchCorrection", "ActExplicitPitchCorrection");
  Link<TPitchBendConfig>("ActPitchBend", "ActExplicitPitchBend");
  Link<TLevelEnvelopeConfig>("ActWaveLevelEnvelope", "ActExplicitLevelEnvelope");
}
