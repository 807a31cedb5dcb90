/*
 * Compares, writes and restores the normalizer's settings. A new setting needs a line in all three
 * methods: left out of SameValues, a change to it would still compare as equal, and without a tag
 * it would not be stored.
 */
#include "engine/offline/TNormalizerConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TNormalizerConfig::TNormalizerConfig()
    : TOfflinePreset(QStringLiteral("Normalizer"), QStringLiteral("Presets/Normalizer"))
{
}

bool TNormalizerConfig::SameValues(const TNormalizerConfig& o) const
{
  // The floats are compared exactly, so levels of 1.0 and 0.9999 make two different presets.
  return m_level == o.m_level && m_peakType == o.m_peakType && m_stereoLink == o.m_stereoLink &&
         m_onlyIfClipping == o.m_onlyIfClipping && m_mixToMono == o.m_mixToMono &&
         m_toLoudness == o.m_toLoudness && m_loudness == o.m_loudness;
}

void TNormalizerConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_level, "Lev");
  stream.SetValue(m_peakType, "Pk");
  stream.SetValue(m_stereoLink, "Ste");
  stream.SetValue(m_onlyIfClipping, "Noc");
  stream.SetValue(m_mixToMono, "Mix");
  stream.SetValue(m_toLoudness, "Lnd");
  stream.SetValue(m_loudness, "Luf");
}

void TNormalizerConfig::RestoreState(TTaggedInputStream& stream)
{
  // The base state comes first, as in WriteState, and each tag must match the one written there.
  TAbstractPreset::RestoreState(stream);
  m_level = stream.GetValue(m_level, "Lev");
  m_peakType = stream.GetValue(m_peakType, "Pk");
  m_stereoLink = stream.GetValue(m_stereoLink, "Ste");
  m_onlyIfClipping = stream.GetValue(m_onlyIfClipping, "Noc");
  m_mixToMono = stream.GetValue(m_mixToMono, "Mix");
  m_toLoudness = stream.GetValue(m_toLoudness, "Lnd");
  m_loudness = stream.GetValue(m_loudness, "Luf");
}
