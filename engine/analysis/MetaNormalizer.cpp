/*
 * Measures peak and loudness, turns them into gains for clips, the output stage and the master
 * section, and applies clip and montage gains as one macro. A unit is set up, fed block by block
 * and finished before its peak and loudness are read. Levels and gains are linear factors
 * throughout and become decibel or LUFS text only in the report. A pending or master gain of -1
 * means "leave as it is", so a consumer has to test for a positive value before using one.
 */
#include "engine/analysis/MetaNormalizer.h"

#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeak.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/core/TChiefOperator.h"
#include "model/document/TSampleBlock.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

const TOperation::TTemplate kMetaNormalizingTemplate("TOp_MetaNormalizing", 8,
                                                     QT_TRANSLATE_NOOP("TOperation", "Meta Normalizing"));

namespace {

// At or below it a level is silence.
constexpr double kSilenceFloor = 1e-6;
// Factors this close to 1 change nothing.
constexpr double kUnchanged = 0.0001;
constexpr float kTruePeakOversampling = 4.0f;
// Levels in the report: at most two decimals.
constexpr int kReportDecimals = 0x20;
// √2: a loudness level back to its LUFS figure.
const double kSqrt2 = std::sqrt(2.0);

QString Tr(const char* text)
{
  return QCoreApplication::translate("MetaNormalizer", text);
}

QString Bold(const QString& text)
{
  return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// The colour is filled in before the text is appended, so a percent sign in the text is never
// taken for a place marker.
QString Colored(const QString& text, const char* color)
{
  return QStringLiteral("<font color=\"%1\">").arg(QLatin1String(color)) + text + QStringLiteral("</font>");
}

QString Level(double factor)
{
  return QStringFromAudioLevel(factor, kLevelFromFactor, kReportDecimals);
}

// The √2 matters for the text only: gains are ratios of two loudness levels, where it would cancel
// out.
QString LoudnessText(double level)
{
  return QStringFromAudioLevel(kSqrt2 * level, kLevelFromFactor | kLevelUnitLUFS, kReportDecimals);
}

const QString kSeparator = QStringLiteral("; ");

// Names come from files and the user: in the report they are text, not markup.
QString QuotedName(const QString& name, const char* color = nullptr)
{
  // Escaping comes first, so that the font tag put around the name stays markup.
  const QString quoted = QLatin1Char('"') + name.toHtmlEscaped() + QLatin1Char('"');
  return color ? Colored(quoted, color) : quoted;
}

} // namespace

// --- the measuring unit -----------------------------------------------------

TMetaNormalizeUnit::TMetaNormalizeUnit() = default;
// Defaulted here, where Loudness and TruePeak are complete types, which destroying the owned
// meters requires.
TMetaNormalizeUnit::~TMetaNormalizeUnit() = default;
TMetaNormalizeUnit::TMetaNormalizeUnit(TMetaNormalizeUnit&&) noexcept = default;
TMetaNormalizeUnit& TMetaNormalizeUnit::operator=(TMetaNormalizeUnit&&) noexcept = default;

// Drops the meters and levels of an earlier run, so a unit can be used again. With an inactive
// stage no meter is made, and Measure gathers the plain sample peak only.
void TMetaNormalizeUnit::Setup(int sampleRate, int channels, const TMetaNormalizeStage& stage)
{
  m_stage = stage;
  m_channels = channels;
  m_setUp = true;
  peak = loudness = 0;
  m_loudness.reset();
  m_truePeak.reset();
  if (!stage.active)
    return;
  // Only modes that compare loudness get this meter; in the others loudness stays 0, which the
  // report line then leaves out.
  if (stage.mode != TMetaNormalizeStage::kNoLoudnessChange &&
      stage.mode != TMetaNormalizeStage::kEqualizePeaks) {
    m_loudness = std::make_unique<Loudness>(TSampleBlock::kBlockFrames, double(sampleRate));
    m_loudness->SetSpeakerArrangement(channels, channels, 0, LoudnessHelper::ChannelMaskForCount(channels));
    m_loudness->Prepare();
  }
  if (stage.peakHandling == TMetaNormalizeStage::kTruePeaks) {
    m_truePeak =
        std::make_unique<TruePeak>(TSampleBlock::kBlockFrames, double(sampleRate), kTruePeakOversampling);
    m_truePeak->SetChannels(channels, channels);
    m_truePeak->Prepare();
  }
}

// Called once per block, in order; the peak grows over the calls. With measureLoudness false the
// block still counts for both kinds of peak, but not for the loudness.
void TMetaNormalizeUnit::Measure(const float* const* channels, int frames, bool measureLoudness)
{
  if (frames < 1)
    return;
  for (int c = 0; c < m_channels; ++c)
    for (int i = 0; i < frames; ++i)
      peak = std::max(peak, std::fabs(channels[c][i]));
  LoudnessHelper::Feed(measureLoudness ? m_loudness.get() : nullptr, m_truePeak.get(), channels, m_channels,
                       frames);
}

void TMetaNormalizeUnit::Finish()
{
  if (m_loudness)
    loudness = LoudnessHelper::GetLevel(m_loudness.get(), m_stage.reference);
  if (m_truePeak) {
    // Flushed before the reading, after the last block. The true peak then replaces the sample
    // peak that Measure gathered.
    m_truePeak->Flush();
    peak = m_truePeak->GetOverallPeak();
  }
}

// --- the gains --------------------------------------------------------------

void ComputeClipStageGains(std::vector<TClipLevels>& clips, const TMetaNormalizeStage& stage,
                           bool forceEqualLoudness, int focusedClipId, QStringList* report)
{
  if (report)
    *report << Bold(Tr("Clip Stage"));
  float reference = 0;
  // Set only when the clips are searched for the highest value. A focused clip is named in the
  // reference line, but gets neither the colour nor the limiting note of a reference clip in its
  // own line.
  const TClipLevels* referenceClip = nullptr;
  const TClipLevels* namedClip = nullptr; // the clip the reference comes from
  switch (stage.mode) {
  case TMetaNormalizeStage::kMatchLoudestClip:
  case TMetaNormalizeStage::kEqualizePeaks: {
    const bool byPeak = stage.mode == TMetaNormalizeStage::kEqualizePeaks;
    for (const TClipLevels& clip : clips) {
      const float value = byPeak ? clip.peak : clip.loudness;
      // Strictly greater, so the first of several equal clips becomes the reference, and silent
      // clips alone leave it at 0 with no clip named.
      if (value > reference) {
        reference = value;
        referenceClip = namedClip = &clip;
      }
    }
    break;
  }
  case TMetaNormalizeStage::kMatchFocusedClip:
    for (const TClipLevels& clip : clips)
      if (clip.clipId == focusedClipId) {
        reference = clip.loudness;
        namedClip = &clip;
      }
    break;
  case TMetaNormalizeStage::kMatchReference:
    reference = stage.referenceLoudness;
    break;
  default:
    break;
  }
  if (report) {
    const bool peaks = stage.mode == TMetaNormalizeStage::kEqualizePeaks;
    QString line = Colored((peaks ? Tr("Peak Reference: %1") : Tr("Loudness Reference: %1"))
                               .arg(Bold(peaks ? Level(reference) : LoudnessText(reference))),
                           TReportColors::kReference);
    const QString name = namedClip ? QuotedName(namedClip->name, TReportColors::kReference) : QString();
    if (stage.mode == TMetaNormalizeStage::kMatchLoudestClip && namedClip)
      line += kSeparator + Tr("obtained from <b>loudest</b> clip: %1").arg(name);
    else if (stage.mode == TMetaNormalizeStage::kMatchFocusedClip && namedClip)
      line += kSeparator + Tr("obtained from <b>active</b> clip: %1").arg(name);
    else if (stage.mode == TMetaNormalizeStage::kEqualizePeaks && namedClip)
      line += kSeparator + Tr("obtained from clip with highest peak: %1").arg(name);
    else if (stage.mode == TMetaNormalizeStage::kMatchReference)
      line += kSeparator + Tr("obtained from specified setting");
    *report << line << QString();
  }

  // With equal loudness forced, a first round finds the common reduction
  // that keeps every clip under the peak limit; the last round writes.
  float common = 1;
  // Example with maxPeak 0.9 and reference 0.2: clip A has loudness 0.2 and peak 0.9, clip B 0.1
  // and 0.6. B needs factor 2, which gives peak 1.2 and ratio 0.75. Forced, both are scaled by
  // 0.75 and end at loudness 0.15; not forced, only B is lowered and A stays at 0.2.
  const int rounds = forceEqualLoudness ? 2 : 1;
  for (int round = 0; round < rounds; ++round) {
    const bool last = round == rounds - 1;
    if (round == 1 && report && common != 1)
      *report << Colored(Tr("To achieve equal loudness, the loudness of the reference clip has been reduced"),
                         TReportColors::kWarning) +
                     QStringLiteral(" : ") + Level(common);
    for (TClipLevels& clip : clips) {
      float factor = 1;
      if (stage.mode != TMetaNormalizeStage::kNoLoudnessChange) {
        const float value = stage.mode == TMetaNormalizeStage::kEqualizePeaks ? clip.peak : clip.loudness;
        // A silent clip keeps factor 1 here, which also avoids dividing by almost nothing.
        if (value > kSilenceFloor)
          factor = reference / value;
      }
      QString note;
      if (stage.peakHandling != TMetaNormalizeStage::kNoPeakControl) {
        // No second peak test is needed: common is the smallest ratio of the first round, and the
        // factors are worked out anew from the same levels.
        if (round == 1) {
          factor *= common;
        } else if (clip.peak * factor > stage.maxPeak + kUnchanged) {
          const float ratio = stage.maxPeak / (clip.peak * factor);
          if (forceEqualLoudness)
            common = std::min(common, ratio);
          else
            factor *= ratio;
          if (&clip == referenceClip)
            note = Tr("Peak Limiting has occurred");
        }
      }
      if (!last)
        continue;
      // The factor is relative to the clip's present gain, while pendingGain is the absolute gain
      // to set: gain 0.5 and factor 1.5 give 0.75.
      clip.pendingGain = std::fabs(factor - 1) < kUnchanged ? -1.0 : double(clip.gain) * factor;
      if (report) {
        const QString prefix =
            Tr("Clip:") + QLatin1Char(' ') +
            QuotedName(clip.name, &clip == referenceClip ? TReportColors::kReference : nullptr);
        *report << FormatGainReportLine(prefix, note, factor, clip.peak, clip.loudness);
      }
    }
  }
}

// The loudness is matched first and the peak limit has the last word. With reference 0.2, loudness
// 0.1, peak 0.8 and maxPeak 0.9, factor 2 would give peak 1.6, so the result is 1.125 and the
// loudness reaches only 0.1125.
float ComputeOutputStageFactor(const TMetaNormalizeStage& stage, double peak, double loudness)
{
  float factor = 1;
  if (stage.mode != TMetaNormalizeStage::kNoLoudnessChange && loudness > kSilenceFloor)
    factor = float(stage.referenceLoudness / loudness);
  if (stage.peakHandling != TMetaNormalizeStage::kNoPeakControl && peak * factor > stage.maxPeak)
    factor = float(factor * stage.maxPeak / (peak * factor));
  return factor;
}

double ComputeMasterSectionGain(const TMetaNormalizeStage& stage, double peak, double loudness,
                                double currentMaxGain)
{
  double factor = 1;
  if (stage.mode != TMetaNormalizeStage::kNoLoudnessChange && loudness > kSilenceFloor)
    factor = stage.referenceLoudness / loudness;
  if (stage.peakHandling != TMetaNormalizeStage::kNoPeakControl && factor * peak > stage.maxPeak)
    factor *= stage.maxPeak / (factor * peak);
  // The factor is compared with the current gain directly, as an absolute gain. Peak 1.2 under
  // maxPeak 0.9 gives 0.75: a current gain of 1 is replaced by it, one of 0.5 is already lower and
  // yields -1.
  if (stage.mode == TMetaNormalizeStage::kNoLoudnessChange) {
    // Peak control alone only ever lowers the master gain.
    return stage.peakHandling != TMetaNormalizeStage::kNoPeakControl && currentMaxGain > factor ? factor
                                                                                                : -1.0;
  }
  return factor != 1 ? factor : -1.0;
}

// Takes peak and loudness as they were before the gain and works out the new ones itself; values
// of 0 are left out. Prefix and note go in as markup, so names in them must be escaped beforehand.
QString FormatGainReportLine(const QString& prefix, const QString& note, double gain, double peak,
                             double loudness)
{
  QString gainText, newPeak, newLoudness;
  if (std::fabs(gain - 1) < kUnchanged) {
    gainText = Bold(Colored(Tr("None"), TReportColors::kNeutral));
  } else {
    gainText = Bold(Level(gain));
    if (gain * peak > 0)
      newPeak = kSeparator + Tr("New Peak:") + QLatin1Char(' ') + Level(gain * peak);
    if (gain * loudness > 0)
      newLoudness = kSeparator + Tr("New Loudness:") + QLatin1Char(' ') + LoudnessText(gain * loudness);
  }
  QString line = prefix.isEmpty() ? QString() : prefix + QStringLiteral(" : ");
  line += Tr("Gain change:") + QLatin1Char(' ') + gainText + newPeak + QLatin1Char(' ') + newLoudness +
          QStringLiteral(" (");
  QStringList inside;
  if (!note.isEmpty())
    inside << Colored(note, TReportColors::kNote);
  if (peak > 0)
    inside << Tr("original peak:") + QLatin1Char(' ') + Level(peak);
  if (loudness > 0)
    inside << Tr("original loudness:") + QLatin1Char(' ') + LoudnessText(loudness);
  return line + inside.join(kSeparator) + QLatin1Char(')');
}

TSubmitResult ApplyMetaNormalizerGains(TMontage& montage, const TMetaNormalizerOutcome& outcome)
{
  montage.StartMacroRecording(kMetaNormalizingTemplate);
  QList<QPair<TClip*, float>> gains;
  // Gains are collected first, so that all clips change in a single operation. Clips no longer
  // found by their id are passed over, as are pending gains of -1 or 0. The comparison is made in
  // float, the type the clip is given, so rounding alone causes no change.
  for (const TClipLevels& level : outcome.clips) {
    TClip* clip = montage.FindClipById(level.clipId);
    if (clip && level.pendingGain > 0 && float(level.pendingGain) != clip->GetGain())
      gains.append({clip, float(level.pendingGain)});
  }
  TSubmitResult adjusted = ESubmitted::kNothingToChange;
  if (!gains.isEmpty())
    adjusted = TOp_AdjustMultiGain::Submit(montage, gains);
  // Tried only if the clip step did not fail; a montage gain of 0 or less means none is wanted.
  if (adjusted && outcome.montageGain > 0)
    adjusted = montage.ChangeGeneralGain(outcome.montageGain);
  // A refused gain step takes back the whole normalisation.
  if (!adjusted) {
    // Each way out after StartMacroRecording has to pass through ValidateMacroRecording, or the
    // recording would stay open.
    montage.ValidateMacroRecording(false);
    return adjusted;
  }
  return montage.ValidateMacroRecording(true) ? ESubmitted::kDone : ESubmitted::kNothingToChange;
}
