/*
 * Holds the meta-normalizer's settings: their defaults, comparison, and storage in a tagged
 * stream. Each of the three stages reads and writes itself inside a named section, and the preset
 * adds its options after them, behind what the base class stores. Writing and restoring must agree
 * on every section name and tag, since a tag that is not found is no error and silently yields a
 * fallback. Levels are checked once, on restoring, so that later gain calculations can work on
 * finite numbers.
 */
#include "engine/analysis/TMontageMetaNormalizerConfig.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/LevelMath.h"

#include <algorithm>
#include <cmath>

namespace {
// 10·log10(2): the meters' levels lie this far below their LUFS figures.
constexpr double kHalfPowerDb = 3.0102999566398121;
constexpr double kDefaultLoudness = -23.0;
// +120 dB: far above any level a meter delivers.
constexpr float kHighestStoredLevel = 1e6f;
} // namespace

float LoudnessToLevel(double lufs)
{
  // For -23 LUFS this is -26.0103 dB, a factor of 0.0500593; 0 LUFS gives 0.7071.
  return float(DbToGain(lufs - kHalfPowerDb));
}

// The other fields have their defaults in the class; this one is calculated, and the conversion is
// not a constant expression.
TMetaNormalizeStage::TMetaNormalizeStage() : referenceLoudness(LoudnessToLevel(kDefaultLoudness)) {}

bool TMetaNormalizeStage::SameValues(const TMetaNormalizeStage& o) const
{
  // Exact comparisons: a NaN level differs from everything.
  return reference == o.reference && mode == o.mode && peakHandling == o.peakHandling &&
         referenceLoudness == o.referenceLoudness && maxPeak == o.maxPeak && active == o.active;
}

void TMetaNormalizeStage::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  // The section is open as long as the scope lives, so three stages can use the same tags without
  // overwriting each other.
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(int(reference), "Ref");
  stream.SetValue(int(mode), "Mode");
  stream.SetValue(active, "Active");
  stream.SetValue(int(peakHandling), "Pk");
  stream.SetValue(referenceLoudness, "LdRef");
  stream.SetValue(maxPeak, "MaxPeak");
}

void TMetaNormalizeStage::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return;
  // The present value is handed in as the fallback, so a missing tag leaves the field alone.
  reference = stream.GetValue(int(reference), "Ref");
  mode = stream.GetValue(int(mode), "Mode");
  active = stream.GetValue(active, "Active");
  peakHandling = stream.GetValue(int(peakHandling), "Pk");
  // Levels that are no number, or beyond any a meter measures, would turn
  // every gain decided from them into no number.
  const auto level = [](float stored, float fallback) {
    // The NaN test must come before the clamp: comparisons with NaN are false, so clamp would hand
    // it through. A negative level becomes 0, and infinity 1e6.
    return std::isnan(stored) ? fallback : std::clamp(stored, 0.0f, kHighestStoredLevel);
  };
  referenceLoudness = level(stream.GetValue(referenceLoudness, "LdRef"), referenceLoudness);
  maxPeak = level(stream.GetValue(maxPeak, "MaxPeak"), maxPeak);
}

TMontageMetaNormalizerConfig::TMontageMetaNormalizerConfig()
    : TOfflinePreset(QStringLiteral("MonMetaNormalizer"), QStringLiteral("Presets/MontageMetaNormalizer"))
{
  clips.active = true;
  clips.reference = TMetaNormalizeStage::kIntegrated;
  clips.mode = TMetaNormalizeStage::kMatchLoudestClip;
  // The mode stays at no loudness change, so peak control alone gives this stage work. The master
  // section stage stays inactive.
  montageOutput.active = true;
  montageOutput.peakHandling = TMetaNormalizeStage::kSamplePeaks;
}

bool TMontageMetaNormalizerConfig::SameValues(const TMontageMetaNormalizerConfig& o) const
{
  return clips.SameValues(o.clips) && montageOutput.SameValues(o.montageOutput) &&
         masterSection.SameValues(o.masterSection) && onlySelectedClips == o.onlySelectedClips &&
         excludeEffects == o.excludeEffects && forceEqualLoudness == o.forceEqualLoudness &&
         testOnly == o.testOnly && showLog == o.showLog;
}

void TMontageMetaNormalizerConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  clips.WriteState(stream, "cli");
  montageOutput.WriteState(stream, "mon");
  masterSection.WriteState(stream, "Mas");
  stream.SetValue(onlySelectedClips, "Sel");
  stream.SetValue(excludeEffects, "NoF");
  stream.SetValue(forceEqualLoudness, "fel");
  stream.SetValue(showLog, "log");
  stream.SetValue(testOnly, "tst");
}

void TMontageMetaNormalizerConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  clips.RestoreState(stream, "cli");
  montageOutput.RestoreState(stream, "mon");
  masterSection.RestoreState(stream, "Mas");
  // The two selections a preset file may lack fall back to off; the other
  // options keep what they were.
  onlySelectedClips = stream.GetValue(false, "Sel");
  excludeEffects = stream.GetValue(false, "NoF");
  forceEqualLoudness = stream.GetValue(forceEqualLoudness, "fel");
  showLog = stream.GetValue(showLog, "log");
  testOnly = stream.GetValue(testOnly, "tst");
}

int TMontageMetaNormalizerConfig::PassCount() const
{
  // Counts active stages even if HasWork() is false for them. A new preset gives 1 + 1 + 0 = 2.
  return int(clips.active) + int(montageOutput.active) + int(masterSection.active);
}
