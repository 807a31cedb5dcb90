/*
 * Saves, restores and compares the settings of the two loop tools. Each preset writes its fields
 * under short tags after the base class's own state and reads them back by the same tags, bringing
 * numbers into their permitted range on the way in, so that a damaged or foreign preset cannot
 * carry extreme values into the processing. A new field has to be added to the comparison, the
 * writing and the restoring alike.
 */
#include "engine/loops/LoopToolPresets.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond what the dialog's control offers, and far more than a loop has
// frames to cut into.
constexpr int kMostSlices = 1000;

// A crossfade length in percent of the loop: stored as no number, it keeps
// the value it had; any other is brought to 0 to 100.
double StoredPercent(double stored, double current)
{
  // The NaN test has to come first, since std::clamp passes NaN through unchanged. A stored 130
  // becomes 100 and -5 becomes 0.
  return std::isnan(stored) ? current : std::clamp(stored, 0.0, 100.0);
}

} // namespace

TXFadeLooperConfig::TXFadeLooperConfig()
    : TOfflinePreset(QStringLiteral("LoopTweaker"), QStringLiteral("Presets/LoopTweaker"))
{
}

bool TXFadeLooperConfig::SameValues(const TXFadeLooperConfig& other) const
{
  // Compares the same eight values that WriteState stores itself; what the base class holds is
  // left out. The lengths are compared exactly, without a tolerance.
  const TLoopTweakerSettings& a = m_crossfades;
  const TLoopTweakerSettings& b = other.m_crossfades;
  return m_desiredMatch == other.m_desiredMatch && m_searchAccuracy == other.m_searchAccuracy &&
         a.loopCrossfade == b.loopCrossfade && a.postLoopCrossfade == b.postLoopCrossfade &&
         a.loopLength == b.loopLength && a.postLoopLength == b.postLoopLength && a.loopShape == b.loopShape &&
         a.postLoopShape == b.postLoopShape;
}

void TXFadeLooperConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_desiredMatch, "thr");
  stream.SetValue(m_searchAccuracy, "sac");
  // Both crossfades share the three tags, and the index alone tells them apart: 0 is the loop
  // crossfade, 1 the post-loop one. RestoreState must use the same pairs.
  stream.SetValue(m_crossfades.loopCrossfade, "cxf", 0);
  stream.SetValue(m_crossfades.loopLength, "len", 0);
  stream.SetValue(m_crossfades.loopShape, "sha", 0);
  stream.SetValue(m_crossfades.postLoopCrossfade, "cxf", 1);
  stream.SetValue(m_crossfades.postLoopLength, "len", 1);
  stream.SetValue(m_crossfades.postLoopShape, "sha", 1);
}

void TXFadeLooperConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // Each read is handed the field's present value, and the result is limited afterwards: a stored
  // aim of 1200 becomes 1000, an accuracy of 0 becomes 1.
  m_desiredMatch = std::clamp(stream.GetValue(m_desiredMatch, "thr"), 0, 1000);
  m_searchAccuracy = std::clamp(stream.GetValue(m_searchAccuracy, "sac"), 1, 9);
  TLoopTweakerSettings& c = m_crossfades;
  c.loopCrossfade = stream.GetValue(c.loopCrossfade, "cxf", 0);
  c.loopLength = StoredPercent(stream.GetValue(c.loopLength, "len", 0), c.loopLength);
  c.loopShape = std::clamp(stream.GetValue(c.loopShape, "sha", 0), 0, 100);
  c.postLoopCrossfade = stream.GetValue(c.postLoopCrossfade, "cxf", 1);
  c.postLoopLength = StoredPercent(stream.GetValue(c.postLoopLength, "len", 1), c.postLoopLength);
  c.postLoopShape = std::clamp(stream.GetValue(c.postLoopShape, "sha", 1), 0, 100);
}

TLooperUniformizerConfig::TLooperUniformizerConfig()
    : TOfflinePreset(QStringLiteral("LoopUniformizer"), QStringLiteral("Presets/LoopUniformizer"))
{
}

bool TLooperUniformizerConfig::SameValues(const TLooperUniformizerConfig& other) const
{
  // Covers the ten values written below, so a change to any of them makes two presets differ.
  const TLoopUniformizerSettings& a = m_settings;
  const TLoopUniformizerSettings& b = other.m_settings;
  return a.sliceMixing == b.sliceMixing && a.slices == b.slices && a.chorusSmoothing == b.chorusSmoothing &&
         a.warmth == b.warmth && a.stereoExpansion == b.stereoExpansion && a.timbre == b.timbre &&
         a.chorusing == b.chorusing && a.preCrossfade == b.preCrossfade && a.length == b.length &&
         a.shape == b.shape;
}

void TLooperUniformizerConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  const TLoopUniformizerSettings& s = m_settings;
  // These tags carry no index, as there is one crossfade here; "cxf", "len" and "sha" otherwise
  // match the tweaker's.
  stream.SetValue(s.sliceMixing, "dsm");
  stream.SetValue(s.slices, "nsl");
  stream.SetValue(s.chorusSmoothing, "dhf");
  stream.SetValue(s.warmth, "ew");
  stream.SetValue(s.stereoExpansion, "ste");
  stream.SetValue(s.timbre, "tim");
  stream.SetValue(s.chorusing, "cho");
  stream.SetValue(s.preCrossfade, "cxf");
  stream.SetValue(s.length, "len");
  stream.SetValue(s.shape, "sha");
}

void TLooperUniformizerConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  TLoopUniformizerSettings& s = m_settings;
  s.sliceMixing = stream.GetValue(s.sliceMixing, "dsm");
  // At least two slices, since one would leave nothing to mix: a stored 1 becomes 2, and 5000
  // becomes kMostSlices.
  s.slices = std::clamp(stream.GetValue(s.slices, "nsl"), 2, kMostSlices);
  s.chorusSmoothing = stream.GetValue(s.chorusSmoothing, "dhf");
  s.warmth = stream.GetValue(s.warmth, "ew");
  s.stereoExpansion = stream.GetValue(s.stereoExpansion, "ste");
  s.timbre = std::clamp(stream.GetValue(s.timbre, "tim"), 0, 100);
  s.chorusing = std::clamp(stream.GetValue(s.chorusing, "cho"), 0, 100);
  s.preCrossfade = stream.GetValue(s.preCrossfade, "cxf");
  // Goes through StoredPercent rather than a plain clamp because a floating-point value can be
  // NaN, which the integer fields around it cannot.
  s.length = StoredPercent(stream.GetValue(s.length, "len"), s.length);
  s.shape = std::clamp(stream.GetValue(s.shape, "sha"), 0, 100);
}
