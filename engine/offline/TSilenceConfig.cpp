/*
 * Compares, writes and restores the silence generator's settings after the base state. The kind
 * and the destination are stored as plain numbers, so renumbering their enumerators would change
 * what saved presets mean.
 */
#include "engine/offline/TSilenceConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TSilenceConfig::TSilenceConfig()
    : TOfflinePreset(QStringLiteral("Silence"), QStringLiteral("Presets/Silence"))
{
}

bool TSilenceConfig::SameValues(const TSilenceConfig& o) const
{
  // Every field counts, even one the chosen kind leaves idle: two true-silence presets with
  // different noise files are not equal.
  return m_length == o.m_length && m_asSelection == o.m_asSelection && m_fades == o.m_fades &&
         m_fadeTime == o.m_fadeTime && m_kind == o.m_kind && m_noiseFile == o.m_noiseFile &&
         m_noiseGain == o.m_noiseGain && m_destination == o.m_destination;
}

void TSilenceConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  // The length goes out and comes back as long long; 32 bits would end at about 13.5 hours at
  // 44100 frames per second.
  stream.SetValue(static_cast<long long>(m_length), "fra");
  stream.SetValue(m_asSelection, "sel");
  stream.SetValue(m_fades, "cfa");
  stream.SetValue(m_fadeTime, "fad");
  stream.SetValue(m_kind, "typ");
  stream.SetValue(m_noiseFile, "fil");
  stream.SetValue(m_noiseGain, "gai");
  stream.SetValue(m_destination, "emo");
}

void TSilenceConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  m_length = stream.GetValue(static_cast<long long>(m_length), "fra");
  m_asSelection = stream.GetValue(m_asSelection, "sel");
  m_fades = stream.GetValue(m_fades, "cfa");
  m_fadeTime = stream.GetValue(m_fadeTime, "fad");
  m_kind = stream.GetValue(m_kind, "typ");
  m_noiseFile = stream.GetValue(m_noiseFile, "fil");
  m_noiseGain = stream.GetValue(m_noiseGain, "gai");
  m_destination = stream.GetValue(m_destination, "emo");
}
