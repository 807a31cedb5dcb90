/*
 * Saves and restores one gain factor after the base preset's own state; both methods must use the
 * same tag for the value to come back.
 */
#include "engine/offline/TGainConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TGainConfig::TGainConfig() : TOfflinePreset(QStringLiteral("Gain"), QStringLiteral("Presets/Gain")) {}

void TGainConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_gain, "gai");
}

void TGainConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  m_gain = stream.GetValue(m_gain, "gai");
}
