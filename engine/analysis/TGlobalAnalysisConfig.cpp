/*
 * Holds the settings of an audio analysis together with the results for one document. Only the
 * settings are compared and stored, and those three methods each name them one by one, so a new
 * setting has to be added to all of them. Results are either cleared to an unmeasured state or
 * prepared with starting values for a run, and preparing clears first. Lists of found points are
 * handed out by kind, as pointers into this object.
 */
#include "engine/analysis/TGlobalAnalysisConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TAudioObject.h"

#include <algorithm>
#include <cmath>

namespace {
// The shortest peak granule: shorter ones would cost a granule per few samples.
constexpr double kShortestPeakGranule = 0.1;
// Stored lengths beyond these (a granule of more than a day, a window of
// more than a minute) serve no file, and their frame counts would not fit.
constexpr double kLongestGranuleSeconds = 86400;
// In milliseconds, the unit of RmsResol; 60000 of them are one minute.
constexpr float kLongestRmsWindowMs = 60000;
// Upper bound for the stored point counts: 5000000 is read as 1000000, and a negative count as 0.
constexpr qint32 kMostHotPoints = 1000000;

// A stored number that is no number falls back to the default, any other
// is brought into the range a run takes.
template <class T> T Bounded(T value, T fallback, T lowest, T highest)
{
  // The test has to come first: comparisons with NaN are false, so clamp would hand a NaN back
  // unchanged. An infinite value needs no test, as it is clamped to the nearer bound.
  return std::isnan(double(value)) ? fallback : std::clamp(value, lowest, highest);
}
// What "PeaksGran" reads as when the older tag is missing.
constexpr float kNoOlderGranule = -1.0f;
} // namespace

TGlobalAnalysisConfig::TGlobalAnalysisConfig()
    : TOfflinePreset(QStringLiteral("GlobalAnalysis"), QStringLiteral("Presets/GlobalAnalysis"))
{
  // With no document the id is null and the loudness values read as unmeasured until a run
  // prepares them.
  ClearResults(nullptr);
}

// Compares the settings alone, so two presets with different results can be equal. Floating-point
// values are compared exactly, without a tolerance.
bool TGlobalAnalysisConfig::SameValues(const TGlobalAnalysisConfig& o) const
{
  return PeaksGranD == o.PeaksGranD && PeaksMaxPoints == o.PeaksMaxPoints && PeaksOn == o.PeaksOn &&
         RmsResol == o.RmsResol && RmsGran == o.RmsGran && RmsMaxPoints == o.RmsMaxPoints &&
         RmsThreshold == o.RmsThreshold && RmsOn == o.RmsOn && PitchOn == o.PitchOn &&
         DcOffset == o.DcOffset && ErrDoClip == o.ErrDoClip && ErrDoGlitch == o.ErrDoGlitch &&
         ErrClipThresh == o.ErrClipThresh && ErrGran == o.ErrGran && ErrMaxPoints == o.ErrMaxPoints &&
         ErrGlitchThresh == o.ErrGlitchThresh && ErrGlitchSens == o.ErrGlitchSens;
}

// Writes the granule under "PeaksGranD" only. The older "PeaksGran" must not be written as well,
// since RestoreState would prefer it and its float precision.
void TGlobalAnalysisConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(PeaksGranD, "PeaksGranD");
  stream.SetValue(int(PeaksMaxPoints), "PeaksMaxPoints");
  stream.SetValue(PeaksOn, "PeaksOn");
  stream.SetValue(RmsResol, "RmsResol");
  stream.SetValue(RmsGran, "RmsGran");
  stream.SetValue(int(RmsMaxPoints), "RmsMaxPoints");
  stream.SetValue(RmsThreshold, "RmsThreshold");
  stream.SetValue(RmsOn, "RmsOn");
  stream.SetValue(PitchOn, "PitchOn");
  stream.SetValue(DcOffset, "DcOffset");
  stream.SetValue(ErrDoClip, "ErrDoClip");
  stream.SetValue(ErrDoGlitch, "ErrDoGlitch");
  stream.SetValue(int(ErrClipThresh), "ErrClipThresh");
  stream.SetValue(ErrGran, "ErrGran");
  stream.SetValue(int(ErrMaxPoints), "ErrMaxPoints");
  stream.SetValue(int(ErrGlitchThresh), "ErrGlitchThresh");
  stream.SetValue(int(ErrGlitchSens), "ErrGlitchSens");
}

void TGlobalAnalysisConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // Older presets hold the granule as a float under "PeaksGran", which wins
  // when present; a preset with neither tag gets 10 seconds.
  const float older = stream.GetValue(kNoOlderGranule, "PeaksGran");
  // The marker is -1, so a stored -1 counts as a missing tag too. Unlike the settings below, the
  // granule falls back to a fixed 10 seconds and not to the value the preset holds.
  PeaksGranD = older == kNoOlderGranule ? stream.GetValue(10.0, "PeaksGranD") : double(older);
  // Applies to both tags: a granule of 0.05 seconds becomes 0.1, and one of 100000 becomes 86400.
  PeaksGranD = Bounded(PeaksGranD, 10.0, kShortestPeakGranule, kLongestGranuleSeconds);
  // Used only where a stored value is NaN. A missing tag keeps the value this preset already has,
  // which need not be the default.
  const TGlobalAnalysisConfig defaults;
  PeaksMaxPoints = std::clamp(stream.GetValue(int(PeaksMaxPoints), "PeaksMaxPoints"), 0, kMostHotPoints);
  PeaksOn = stream.GetValue(PeaksOn, "PeaksOn");
  RmsResol = Bounded(stream.GetValue(RmsResol, "RmsResol"), defaults.RmsResol, 0.0f, kLongestRmsWindowMs);
  RmsGran =
      Bounded(stream.GetValue(RmsGran, "RmsGran"), defaults.RmsGran, 0.0f, float(kLongestGranuleSeconds));
  RmsMaxPoints = std::clamp(stream.GetValue(int(RmsMaxPoints), "RmsMaxPoints"), 0, kMostHotPoints);
  // A stored 1.5 is read as 1 and a negative threshold as 0.
  RmsThreshold = Bounded(stream.GetValue(RmsThreshold, "RmsThreshold"), defaults.RmsThreshold, 0.0f, 1.0f);
  RmsOn = stream.GetValue(RmsOn, "RmsOn");
  PitchOn = stream.GetValue(PitchOn, "PitchOn");
  DcOffset = stream.GetValue(DcOffset, "DcOffset");
  ErrDoClip = stream.GetValue(ErrDoClip, "ErrDoClip");
  ErrDoGlitch = stream.GetValue(ErrDoGlitch, "ErrDoGlitch");
  // Zero and negative values become 1; there is no upper bound.
  ErrClipThresh = std::max(stream.GetValue(int(ErrClipThresh), "ErrClipThresh"), 1);
  ErrGran =
      Bounded(stream.GetValue(ErrGran, "ErrGran"), defaults.ErrGran, 0.0f, float(kLongestGranuleSeconds));
  ErrMaxPoints = std::clamp(stream.GetValue(int(ErrMaxPoints), "ErrMaxPoints"), 0, kMostHotPoints);
  ErrGlitchThresh = stream.GetValue(int(ErrGlitchThresh), "ErrGlitchThresh");
  // It divides a time constant.
  ErrGlitchSens = std::max(stream.GetValue(int(ErrGlitchSens), "ErrGlitchSens"), 1);
}

// Leaves the settings alone. With a document the results are tied to its id and sample pattern;
// without one the id becomes null and the pattern stays as it was.
void TGlobalAnalysisConfig::ClearResults(const TAudioObject* document)
{
  if (document) {
    documentId = document->GetId();
    samplePattern = document->GetSamplePattern();
  } else {
    documentId = QUuid();
  }
  bitResolution = -1.0f;
  for (THitPointList* list : {&momentaryMaxPoints, &momentaryMinPoints, &shortTermMaxPoints,
                              &shortTermMinPoints, &clipPoints, &glitchPoints})
    list->clear();
  // The marker for a value not measured; PrepareResults replaces it in all of these with numbers.
  for (float* value : {&momentaryMax, &momentaryMin, &shortTermMax, &shortTermMin, &loudnessRange, &rangeHigh,
                       &rangeLow, &integrated})
    *value = kNoLoudness;
  for (TGlobalAnalysisChannelResult& channel : channels) {
    // The peak sample is left as it was: only the peak tells whether it counts.
    const float peakSample = channel.peakSample;
    // Assigning a default result resets the channel's point lists along with its numbers, so they
    // need no clearing of their own.
    channel = TGlobalAnalysisChannelResult();
    channel.peakSample = peakSample;
  }
}

// To be called before measuring, since it discards the earlier results. Highs start low and lows
// start high, so that the first value compared with them can replace both.
void TGlobalAnalysisConfig::PrepareResults(const TAudioObject* document)
{
  ClearResults(document);
  // A mono document prepares one channel, and one with more channels than the array holds is cut
  // to the array's size. Without a document two are prepared. Channels past the count stay as
  // ClearResults left them.
  const int count = document ? std::min<int>(document->GetChannelCount(), int(channels.size())) : 2;
  for (int c = 0; c < count; ++c) {
    TGlobalAnalysisChannelResult& channel = channels[size_t(c)];
    // This also zeroes the peak sample that ClearResults has just preserved, but only in the
    // channels counted.
    channel.dcOffset = channel.peak = channel.truePeak = channel.peakSample = 0.0f;
    channel.reserved = 0;
    channel.cursorLevel = channel.cursorSample = 0.0f;
    channel.maxRms = 0.0;
    // RMS here is linear with full scale at 1, so the minimum starts at the top and the maximum at
    // 0.
    channel.minRms = 1.0;
  }
  // The same scheme for loudness: a first value of -20 lies above -144 and below 48, so it becomes
  // both the maximum and the minimum.
  momentaryMax = shortTermMax = rangeHigh = -144.0f;
  momentaryMin = shortTermMin = rangeLow = 48.0f;
  loudnessRange = integrated = 0.0f;
}

// The pointer leads into this object: it is valid while the preset lives, and the list behind it
// is emptied by the next ClearResults or PrepareResults. Callers must expect null, which kNone
// gives.
const THitPointList* TGlobalAnalysisConfig::HotPoints(EHotPointKind kind) const
{
  switch (kind) {
  case EHotPointKind::kNone:
    return nullptr;
  case EHotPointKind::kLeftPeaks:
  case EHotPointKind::kRightPeaks:
    // Left is channel 0 and right channel 1, here and in the paired cases below.
    return &channels[kind == EHotPointKind::kLeftPeaks ? 0 : 1].peakPoints;
  case EHotPointKind::kLeftTruePeaks:
  case EHotPointKind::kRightTruePeaks:
    return &channels[kind == EHotPointKind::kLeftTruePeaks ? 0 : 1].truePeakPoints;
  case EHotPointKind::kLeftMaxRms:
  case EHotPointKind::kRightMaxRms:
    return &channels[kind == EHotPointKind::kLeftMaxRms ? 0 : 1].maxRmsPoints;
  case EHotPointKind::kLeftMinRms:
  case EHotPointKind::kRightMinRms:
    return &channels[kind == EHotPointKind::kLeftMinRms ? 0 : 1].minRmsPoints;
  case EHotPointKind::kMomentaryMin:
    return &momentaryMinPoints;
  case EHotPointKind::kMomentaryMax:
    return &momentaryMaxPoints;
  case EHotPointKind::kShortTermMin:
    return &shortTermMinPoints;
  case EHotPointKind::kShortTermMax:
    return &shortTermMaxPoints;
  case EHotPointKind::kGlitches:
    return &glitchPoints;
  case EHotPointKind::kClips:
    return &clipPoints;
  }
  // Reached only by a value that is none of the kinds above, such as a number cast to the enum.
  // The switch has no default label, so a compiler can warn when a new kind is not handled.
  return nullptr;
}
