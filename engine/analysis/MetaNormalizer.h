#pragma once
// The loudness meta-normalizer of montages: the measuring unit of a stage
// and the gains its measurements lead to (the passes that measure are
// TMetaNormalizerRun's). Applying
// changes every clip gain and the montage's gain in one undo step "Meta
// Normalizing"; the master section's gain is set outside the montage's
// history. Levels are linear factors, loudness values 3.0103 dB below their
// LUFS figure; a level not above 1e-6 (-120 dB) is silence.
#include "engine/analysis/TMontageMetaNormalizerConfig.h"
#include "foundation/core/TOperation.h"
#include "foundation/core/TResult.h"
#include "model/document/TSampleBlock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Loudness;
class TMontage;
class TruePeak;

// The peak and the loudness of one stage's signal, measured as the stage's
// settings ask: the loudness only for loudness modes, true peaks only for
// true-peak control (sample peaks always).
class TMetaNormalizeUnit
{
public:
  TMetaNormalizeUnit();
  ~TMetaNormalizeUnit();
  TMetaNormalizeUnit(TMetaNormalizeUnit&&) noexcept;
  TMetaNormalizeUnit& operator=(TMetaNormalizeUnit&&) noexcept;

  void Setup(int sampleRate, int channels, const TMetaNormalizeStage& stage);
  bool IsSetUp() const { return m_setUp; }
  void Measure(const float* const* channels, int frames, bool measureLoudness);
  // Reads the loudness of the stage's reference kind and the true peak
  // into the two figures.
  void Finish();

  float peak = 0;
  float loudness = 0;

private:
  TMetaNormalizeStage m_stage;
  int m_channels = 0;
  bool m_setUp = false;
  std::unique_ptr<Loudness> m_loudness;
  std::unique_ptr<TruePeak> m_truePeak;
};

// One clip's measurement and the gain the clip stage gives it.
struct TClipLevels
{
  int clipId = 0;
  QString name; // its display name
  float gain = 1;
  float peak = 0;
  float loudness = 0;
  double pendingGain = 1; // the new clip gain; -1: unchanged
};

// The colours of the report: reference, warning, neutral (nothing
// changed), note.
struct TReportColors
{
  static constexpr const char* kReference = "#1f5fa8";
  static constexpr const char* kWarning = "#c05a00";
  static constexpr const char* kNeutral = "#808080";
  static constexpr const char* kNote = "#a01818";
};

// The clip stage's gains, clips in montage order. focusedClipId: the
// montage's focused clip (0 none). With a report, its lines are appended.
void ComputeClipStageGains(std::vector<TClipLevels>& clips, const TMetaNormalizeStage& stage,
                           bool forceEqualLoudness, int focusedClipId, QStringList* report);
// The factor by which an output stage changes its signal (1: none).
float ComputeOutputStageFactor(const TMetaNormalizeStage& stage, double peak, double loudness);
// The master section stage's new gain, or -1 to leave it: with peak
// control alone it only lowers a gain above the factor.
double ComputeMasterSectionGain(const TMetaNormalizeStage& stage, double peak, double loudness,
                                double currentMaxGain);
// One line of the report. Names inside the prefix are the caller's to escape.
QString FormatGainReportLine(const QString& prefix, const QString& note, double gain, double peak,
                             double loudness);

// What a run found and decided.
struct TMetaNormalizerOutcome
{
  std::vector<TClipLevels> clips;
  float montageGain = -1; // the new montage gain; -1 unchanged
  double masterGain = -1; // the new master section gain; -1 unchanged
  QStringList report;     // with "log" only
  int passes = 0;
};

// The clip gains and the montage gain of the outcome as one undo step
// "Meta Normalizing" (nothing recorded when nothing changes). The master
// section's gain is the caller's; a refused step takes back the others and
// answers why. Main thread.
[[nodiscard]] TSubmitResult ApplyMetaNormalizerGains(TMontage& montage,
                                                     const TMetaNormalizerOutcome& outcome);
