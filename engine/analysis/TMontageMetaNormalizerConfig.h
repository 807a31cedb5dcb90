#pragma once
// The loudness meta-normalizer's preset ("Presets/MontageMetaNormalizer"):
// the settings of its three stages (the clips, the montage output, the
// master section output) and its options. Levels are linear factors; a
// loudness is kept 3.0103 dB below its LUFS figure (the meters' level
// convention), so -23 LUFS is stored as 0.0500593.
#include "engine/offline/TOfflinePreset.h"

// What one stage measures and aims at.
struct TMetaNormalizeStage
{
  // Which loudness figure the stage's meter delivers.
  enum EReference : qint32
  {
    kIntegrated = 0,
    kMaxShortTerm = 1,
    kRangeTop = 2 // the 95th percentile of the gated short-term loudness
  };
  // What the stage does to the loudness; the output stages know only
  // "no change" and, for any other value, "match the reference loudness".
  enum EMode : qint32
  {
    kNoLoudnessChange = 0,
    kMatchLoudestClip = 1,
    kMatchFocusedClip = 2,
    kMatchReference = 3,
    kUnoffered = 4, // gives the clip stage a reference of 0
    kEqualizePeaks = 5
  };
  enum EPeakHandling : qint32
  {
    kNoPeakControl = -1,
    kSamplePeaks = 0,
    kTruePeaks = 1
  };

  qint32 reference = kRangeTop;         // "Ref"
  qint32 mode = kNoLoudnessChange;      // "Mode"
  qint32 peakHandling = kNoPeakControl; // "Pk"
  float referenceLoudness;              // "LdRef"
  float maxPeak = 1.0f;                 // "MaxPeak"
  bool active = false;                  // "Active"

  TMetaNormalizeStage();
  // Whether the stage changes anything when it runs.
  bool HasWork() const { return active && (mode != kNoLoudnessChange || peakHandling != kNoPeakControl); }
  bool SameValues(const TMetaNormalizeStage& other) const;
  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  // A missing section leaves the stage as it is, a missing tag its field.
  void RestoreState(TTaggedInputStream& stream, const char* section);
};

// The loudness convention of the stored levels: a LUFS figure as a linear level.
float LoudnessToLevel(double lufs);

class TMontageMetaNormalizerConfig : public TOfflinePreset<TMontageMetaNormalizerConfig>
{
public:
  TMontageMetaNormalizerConfig();

  // Every stage field and option; the name and title do not count.
  bool SameValues(const TMontageMetaNormalizerConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The number of measuring passes: one per active stage.
  int PassCount() const;

  TMetaNormalizeStage clips;         // section "cli"
  TMetaNormalizeStage montageOutput; // section "mon"
  TMetaNormalizeStage masterSection; // section "Mas"
  bool onlySelectedClips = false;    // "Sel"
  bool excludeEffects = false;       // "NoF"
  bool forceEqualLoudness = true;    // "fel": with peak control, lower all clips together
  bool testOnly = false;             // "tst"
  bool showLog = false;              // "log"
};
