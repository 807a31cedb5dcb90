/*
 * Compares the settings of a time stretch and carries them to and from a tagged stream. Writing
 * and reading go through the same tags in the same order, the base class's state first and the
 * envelopes last. Each read offers the current value as the fallback, so a setting the stream
 * lacks stays as it is. What was read is bounded before it is kept.
 */
#include "engine/offline/TTimeStretchConfig.h"

#include "engine/offline/PresetCurves.h"
#include "engine/offline/StretchEngine.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>
#include <cmath>

TTimeStretchConfig::TTimeStretchConfig()
    : TOfflinePreset(QStringLiteral("TimeStretching"), QStringLiteral("Presets/TimeStretching")),
      m_envelopes(DefaultPresetCurves())
{
}

bool TTimeStretchConfig::SameValues(const TTimeStretchConfig& o) const
{
  // Exact comparison, doubles included. A new setting belongs here as well as in WriteState and
  // RestoreState, or a change to it goes unnoticed.
  return m_ratio == o.m_ratio && m_audioQuantize == o.m_audioQuantize && m_keepPitch == o.m_keepPitch &&
         m_pitchInsteadOfTime == o.m_pitchInsteadOfTime && m_useEnvelope == o.m_useEnvelope &&
         m_quality == o.m_quality && m_rhythmAccuracy == o.m_rhythmAccuracy && m_engine == o.m_engine &&
         m_mode == o.m_mode && EnvelopeSetsEqual(m_envelopes, o.m_envelopes);
}

void TTimeStretchConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_ratio, "rat");
  stream.SetValue(m_audioQuantize, "aqu");
  stream.SetValue(m_keepPitch, "kpi");
  stream.SetValue(m_pitchInsteadOfTime, "pib");
  stream.SetValue(m_useEnvelope, "uev");
  stream.SetValue(m_quality, "qua");
  stream.SetValue(m_rhythmAccuracy, "rac");
  stream.SetValue(m_engine, "eng");
  stream.SetValue(m_mode, "dir");
  WritePresetCurves(m_envelopes, stream);
}

void TTimeStretchConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // A stored ratio is used beyond the dialog's range too, as far as the
  // engine goes; one that is no positive number keeps the current one.
  const double ratio = stream.GetValue(m_ratio, "rat");
  // NaN fails the first test and infinity the second, so std::clamp sees only finite, positive
  // numbers; a stored 0 or -2 leaves m_ratio alone.
  if (ratio > 0 && std::isfinite(ratio))
    m_ratio = std::clamp(ratio, kLowestStretchFactor, kHighestStretchFactor);
  m_audioQuantize = stream.GetValue(m_audioQuantize, "aqu");
  m_keepPitch = stream.GetValue(m_keepPitch, "kpi");
  m_pitchInsteadOfTime = stream.GetValue(m_pitchInsteadOfTime, "pib");
  m_useEnvelope = stream.GetValue(m_useEnvelope, "uev");
  m_quality = stream.GetValue(m_quality, "qua");
  m_rhythmAccuracy = stream.GetValue(m_rhythmAccuracy, "rac");
  m_engine = stream.GetValue(m_engine, "eng");
  m_mode = stream.GetValue(m_mode, "dir");
  // Runs once all four choices are read, since it takes them together.
  BoundStretchChoices(m_quality, m_rhythmAccuracy, m_engine, m_mode);
  ReadPresetCurves(m_envelopes, stream);
}
