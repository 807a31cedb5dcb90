#pragma once
// The global analysis preset ("Presets/GlobalAnalysis"): what the analysis
// measures and how it reports hot points, and, after a run, what it
// measured. Only the settings go into preset files; the results travel with
// the object when it is copied.
#include "engine/analysis/THitPoint.h"
#include "engine/offline/TOfflinePreset.h"
#include "model/audio/TSamplePattern.h"

#include <QUuid>

#include <array>

class TAudioObject;

// What the analysis measured of one channel (left or mid, right or side).
struct TGlobalAnalysisChannelResult
{
  float pitch = -1.0f;    // average pitch in Hz; -1 = not measured
  float dcOffset = 100;   // magnitude of the mean sample value
  float peak = -1.0f;     // largest magnitude; -1 = peaks not analysed
  float truePeak = -1.0f; // largest true-peak level; -1 = peaks not analysed
  float peakSample = 0;   // the signed sample that gave the peak
  qint32 reserved = 0;
  float cursorLevel = -1.0f; // magnitude at the cursor; -1 = peaks not analysed
  float cursorSample = 0;
  double maxRms = -1.0; // -1 = RMS not analysed (so for the three below)
  double minRms = -1.0;
  double cursorRms = -1.0;  // also -1 without a cursor in the range
  double averageRms = -1.0; // also -1 when the running RMS never reached the threshold
  THitPointList peakPoints;
  THitPointList truePeakPoints;
  THitPointList maxRmsPoints;
  THitPointList minRmsPoints;
};

class TGlobalAnalysisConfig : public TOfflinePreset<TGlobalAnalysisConfig>
{
public:
  // A loudness figure not measured yet: the largest finite float.
  static constexpr float kNoLoudness = 3.4028235e38f;

  TGlobalAnalysisConfig();

  // The settings alone (exactly: a NaN differs from everything).
  bool SameValues(const TGlobalAnalysisConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  // Resets every result; with a document, takes its identity and sample
  // pattern, without one the identity becomes the null id.
  void ClearResults(const TAudioObject* document);
  // The results a run starts from: cleared, then zero levels and empty
  // lists for the document's channels (two without a document).
  void PrepareResults(const TAudioObject* document);
  // The list the dialog steps through for a kind; null for kNone.
  const THitPointList* HotPoints(EHotPointKind kind) const;

  // Results: the analysed document and range.
  QUuid documentId;
  TSamplePattern samplePattern;
  frame_t rangeStart = -1; // -1 = the whole file
  frame_t rangeEnd = -1;   // inclusive
  frame_t cursor = -1;     // -1 = none

  // Settings, under their preset tags.
  qint32 RmsMaxPoints = 10;
  qint32 PeaksMaxPoints = 10;
  bool PeaksOn = true;
  bool RmsOn = true; // "Analyze Loudness"
  bool ErrDoClip = true;
  bool ErrDoGlitch = false;
  bool PitchOn = false;
  bool DcOffset = true;     // only whether the dialog shows it: it is always measured
  float RmsGran = 10.0f;    // seconds between two RMS hot points
  double PeaksGranD = 10.0; // seconds, at least 0.1: peak granule and distance
  qint32 ErrClipThresh = 4; // consecutive clipped samples that make a run
  float ErrGran = 2.0f;     // seconds between two error hot points
  qint32 ErrMaxPoints = 10;
  qint32 ErrGlitchThresh = 40;        // fast / slow envelope must pass this / 10 + 1
  qint32 ErrGlitchSens = 80;          // divides the fast envelope's time constant
  float RmsThreshold = 0.0031622776f; // -50 dB: the level the average RMS counts from
  float RmsResol = 50.0f;             // milliseconds: the running RMS's window

  // Results of the whole range.
  float bitResolution = -1.0f;
  THitPointList momentaryMaxPoints, momentaryMinPoints, shortTermMaxPoints, shortTermMinPoints;
  // Loudness in LUFS (the range in LU).
  float momentaryMax = kNoLoudness, momentaryMin = kNoLoudness, shortTermMax = kNoLoudness,
        shortTermMin = kNoLoudness, loudnessRange = kNoLoudness, rangeHigh = kNoLoudness,
        rangeLow = kNoLoudness, integrated = kNoLoudness;
  THitPointList clipPoints;
  THitPointList glitchPoints;
  std::array<TGlobalAnalysisChannelResult, 2> channels;
};
