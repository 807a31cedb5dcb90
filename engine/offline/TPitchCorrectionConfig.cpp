/*
 * Turns the stored shift into the two factors for pitch and time, and checks it against the
 * offered limits. TimeFactor builds on PitchRatio, while CheckShift is separate: neither factor
 * method calls it, so a caller that wants the limits enforced must ask for it.
 */
#include "engine/offline/TPitchCorrectionConfig.h"

#include "engine/offline/PresetCurves.h"
#include "engine/offline/StretchEngine.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

TPitchCorrectionConfig::TPitchCorrectionConfig()
    : TOfflinePreset(QStringLiteral("PitchCorrection"), QStringLiteral("Presets/PitchCorrection")),
      m_envelopes(DefaultPresetCurves())
{
}

bool TPitchCorrectionConfig::SameValues(const TPitchCorrectionConfig& o) const
{
  return m_semitones == o.m_semitones && m_cents == o.m_cents &&
         m_lengthPreservation == o.m_lengthPreservation && m_formants == o.m_formants &&
         m_rhythmAccuracy == o.m_rhythmAccuracy && m_quality == o.m_quality && m_mode == o.m_mode &&
         m_engine == o.m_engine && m_useEnvelope == o.m_useEnvelope && m_audioQuantize == o.m_audioQuantize &&
         EnvelopeSetsEqual(m_envelopes, o.m_envelopes);
}

float TPitchCorrectionConfig::PitchRatio() const
{
  // Cents are hundredths of a semitone: 7 semitones and 50 cents make 7.5 / 12 octaves, a ratio of
  // about 1.542.
  return float(std::pow(2.0, (double(m_semitones) + double(m_cents) / 100.0) / 12.0));
}

double TPitchCorrectionConfig::TimeFactor() const
{
  // Bounded here as well as in RestoreState, because the field is public and can be set without a
  // restore.
  const double kept = double(qBound(0, m_lengthPreservation, 100)) / 100.0;
  const double r = PitchRatio();
  // The divisor blends 1 and r, both positive. For an octave up, r is 2: 100 percent kept gives
  // factor 1, 50 percent gives 1 / 1.5 and 0 percent gives 0.5.
  return 1.0 / (kept * (1.0 - r) + r);
}

TStatus TPitchCorrectionConfig::CheckShift() const
{
  // Widened before abs, since the lowest int has no positive counterpart. Semitones and cents are
  // checked apart, so 12 semitones with 99 cents still passes.
  if (std::abs(qint64(m_semitones)) <= kMostSemitones && std::abs(qint64(m_cents)) <= kMostCents)
    return {};
  return TError{QCoreApplication::translate("TWave",
                                            "The preset shifts the pitch by %1 semitones and %2 cents: "
                                            "pitch shifting goes up to %3 semitones and %4 cents "
                                            "either way.")
                    .arg(m_semitones)
                    .arg(m_cents)
                    .arg(kMostSemitones)
                    .arg(kMostCents)};
}

void TPitchCorrectionConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_semitones, "sem");
  stream.SetValue(m_cents, "cen");
  stream.SetValue(m_lengthPreservation, "lpr");
  stream.SetValue(m_formants, "for");
  stream.SetValue(m_useEnvelope, "uev");
  stream.SetValue(m_audioQuantize, "aqu");
  stream.SetValue(m_quality, "qua");
  stream.SetValue(m_rhythmAccuracy, "rac");
  stream.SetValue(m_engine, "eng");
  stream.SetValue(m_mode, "dir");
  WritePresetCurves(m_envelopes, stream);
}

void TPitchCorrectionConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  m_semitones = stream.GetValue(m_semitones, "sem");
  m_cents = stream.GetValue(m_cents, "cen");
  m_lengthPreservation = std::clamp(stream.GetValue(m_lengthPreservation, "lpr"), 0, 100);
  m_formants = stream.GetValue(m_formants, "for");
  m_useEnvelope = stream.GetValue(m_useEnvelope, "uev");
  m_audioQuantize = stream.GetValue(m_audioQuantize, "aqu");
  m_quality = stream.GetValue(m_quality, "qua");
  m_rhythmAccuracy = stream.GetValue(m_rhythmAccuracy, "rac");
  m_engine = stream.GetValue(m_engine, "eng");
  m_mode = stream.GetValue(m_mode, "dir");
  // Runs once all four choices have been read, as it takes them together; an earlier call would
  // let later reads replace what it had bounded.
  BoundStretchChoices(m_quality, m_rhythmAccuracy, m_engine, m_mode);
  ReadPresetCurves(m_envelopes, stream);
}
