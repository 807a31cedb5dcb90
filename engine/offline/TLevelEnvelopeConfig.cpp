/*
 * Starts from the default curves and hands their storage to the shared preset-curve helpers. The
 * base state goes first in both directions, so the two methods stay in step.
 */
#include "engine/offline/TLevelEnvelopeConfig.h"

#include "engine/offline/PresetCurves.h"

TLevelEnvelopeConfig::TLevelEnvelopeConfig()
    : TOfflinePreset(QStringLiteral("VolEnvelope"), QStringLiteral("Presets/Level Envelope")),
      m_envelopes(DefaultPresetCurves())
{
}

void TLevelEnvelopeConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WritePresetCurves(m_envelopes, stream);
}

void TLevelEnvelopeConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadPresetCurves(m_envelopes, stream);
}
