/*
 * Holds the pitch bend's settings and curve, with the curve kept through the shared preset-curve
 * helpers after the plain values. The constructor sets only the curves, as the other defaults sit
 * on the fields; a reset assigns a fresh object and so restores both.
 */
#include "engine/offline/TPitchBendConfig.h"

#include "engine/offline/PresetCurves.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TPitchBendConfig::TPitchBendConfig()
    : TOfflinePreset(QStringLiteral("PitchBend"), QStringLiteral("Presets/Pitch Bend")),
      m_envelopes(DefaultPresetCurves())
{
}

bool TPitchBendConfig::SameValues(const TPitchBendConfig& o) const
{
  return m_range == o.m_range && m_preserveDuration == o.m_preserveDuration &&
         m_followEnvelope == o.m_followEnvelope && m_quality == o.m_quality && m_mode == o.m_mode &&
         EnvelopeSetsEqual(m_envelopes, o.m_envelopes);
}

void TPitchBendConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_range, "ran");
  stream.SetValue(m_preserveDuration, "pre");
  stream.SetValue(m_followEnvelope, "aen");
  stream.SetValue(m_quality, "qua");
  stream.SetValue(m_mode, "dir");
  WritePresetCurves(m_envelopes, stream);
}

void TPitchBendConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The sign is kept as stored: with range -2, curve value 1.5 bends by -1 semitone.
  m_range = stream.GetValue(m_range, "ran");
  m_preserveDuration = stream.GetValue(m_preserveDuration, "pre");
  m_followEnvelope = stream.GetValue(m_followEnvelope, "aen");
  m_quality = stream.GetValue(m_quality, "qua");
  m_mode = stream.GetValue(m_mode, "dir");
  ReadPresetCurves(m_envelopes, stream);
}
