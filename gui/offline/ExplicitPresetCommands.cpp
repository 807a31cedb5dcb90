/*
 * Each command names a preset type and hands a small lambda to the shared template, which loads
 * the preset, checks the document, fetches range and channels and calls the lambda with them. The
 * lambda only unpacks these into the argument list of its engine function. The returned status
 * goes to the error box, so the callers get no result. Silence follows its own path, because its
 * target does not come from the process range. The parent widget is unused throughout.
 */
#include "gui/offline/ExplicitPresetCommands.h"

#include "engine/offline/CurveProcessing.h"
#include "engine/offline/Normalize.h"
#include "engine/offline/SilenceGeneration.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSampleRewriting.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Reads the preset and runs the tool over the file's process range.
template <class TPreset>
void Run(TWave* document, const QString& presetFile,
         const std::function<TStatus(TWave&, quint64, const TFrameRange&, const TPreset&)>& tool)
{
  TPreset preset;
  // The preset is read before the document is looked at, so an unreadable one is reported even
  // when there is no document to process.
  if (!preset.LoadFromRelativeFileName(presetFile)) {
    StopMessage(QCoreApplication::translate("TWave", "The preset \"%1\" cannot be read.").arg(presetFile));
    return;
  }
  // The order matters: the null check protects the two calls after it, and the check that can show
  // a message comes last, so a document without a process range ends here quietly.
  if (!document || !TWaveProcessRules::HasProcessRange(*document) ||
      !ShowIfFailed(document->CanStartProcessing()))
    return;
  // Only filled because the call wants it; the tools get the range itself, whether or not it
  // covers the whole file.
  bool whole = false;
  const TFrameRange range = document->GetProcessRange(whole);
  ShowIfFailed(tool(*document, document->GetEditChannels(), range, preset));
}

} // namespace

void ApplyGainPresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  // The preset type has to be spelled out, since it can't be deduced from a lambda passed as a
  // std::function. Capturing by reference holds because the tool is called before Run returns,
  // while displayMode is still alive.
  Run<TGainConfig>(wave, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TGainConfig& p) {
    // Of the preset only the gain value is passed on; the other tools below that take the whole
    // preset read their settings from it themselves.
    return TWaveSampleRewriting::ChangeGain(w, m, r.first, r.last, displayMode, p.m_gain);
  });
}

void ApplyNormalizerPresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  Run<TNormalizerConfig>(wave, presetFile,
                         [&](TWave& w, quint64 m, const TFrameRange& r, const TNormalizerConfig& p) {
                           return NormalizeRange(w, m, r.first, r.last, p, displayMode);
                         });
}

void ExplicitTimeStretch(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  Run<TTimeStretchConfig>(wave, presetFile,
                          [&](TWave& w, quint64 m, const TFrameRange& r, const TTimeStretchConfig& p) {
                            return TimeStretchWave(w, m, r.first, r.last, p, displayMode);
                          });
}

void ApplyPitchCorrectionPresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  Run<TPitchCorrectionConfig>(
      wave, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TPitchCorrectionConfig& p) {
        return PitchShiftRange(w, m, r.first, r.last, p, displayMode);
      });
}

void ApplyPitchBendPresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  Run<TPitchBendConfig>(
      wave, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TPitchBendConfig& p) {
        // The curve is the first entry of the preset's envelopes, and the range setting goes along
        // with it as a separate argument.
        return ApplyPitchBend(w, m, r.first, r.last, p.m_envelopes.front(), p.m_range, displayMode);
      });
}

void ApplyLevelEnvelopePresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  Run<TLevelEnvelopeConfig>(
      wave, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TLevelEnvelopeConfig& p) {
        return ApplyLevelEnvelope(w, m, r.first, r.last, p.m_envelopes.front(), displayMode);
      });
}

void ApplySilencePresetFile(QWidget*, TWave* wave, const QString& presetFile, int displayMode)
{
  // The same load and message as in Run, repeated here because Run would refuse a document without
  // a process range.
  TSilenceConfig preset;
  if (!preset.LoadFromRelativeFileName(presetFile)) {
    StopMessage(QCoreApplication::translate("TWave", "The preset \"%1\" cannot be read.").arg(presetFile));
    return;
  }
  if (!wave || !ShowIfFailed(wave->CanStartProcessing()))
    return;
  // The whole document and preset are handed over, with neither range nor channel mask.
  ShowIfFailed(ApplySilence(*wave, preset, displayMode));
}
