#include "gui/offline/ExplicitPresetCommands.h"

#include "engine/offline/CurveProcessing.h"
#include "engine/offline/Normalize.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Reads the preset and runs the tool over the file's process range.
template <class TPreset>
void Run(TWave* document, const QString& presetFile,
         const std::function<TStatus(TWave&, quint64, const TFrameRange&, const TPreset&)>& tool)
{
  TPreset preset;
  if (!preset.LoadFromRelativeFileName(presetFile)) {
    StopMessage(QCoreApplication::translate("TWave", "The preset \"%1\" cannot be read.").arg(presetFile));
    return;
  }
  if (!document || !document->HasProcessRange() || !ShowIfFailed(document->CanStartProcessing()))
    return;
  bool whole = false;
  const TFrameRange range = document->GetProcessRange(whole);
  ShowIfFailed(tool(*document, document->GetProcessChannels(), range, preset));
}

} // namespace

void ApplyPresetFile(EExplicitTool tool, QWidget*, TWave* document, const QString& presetFile, int midSide)
{
  switch (tool) {
  case EExplicitTool::kGain:
    Run<TGainConfig>(document, presetFile,
                     [&](TWave& w, quint64 m, const TFrameRange& r, const TGainConfig& p) {
                       return TWave::ChangeGain(w, m, r.first, r.last, midSide, p.m_gain);
                     });
    break;
  case EExplicitTool::kNormalizer:
    Run<TNormalizerConfig>(document, presetFile,
                           [&](TWave& w, quint64 m, const TFrameRange& r, const TNormalizerConfig& p) {
                             return NormalizeRange(w, m, r.first, r.last, p, midSide);
                           });
    break;
  case EExplicitTool::kTimeStretch:
    // The ratio is used as stored, beyond the dialog's 0.5 ... 2 too.
    Run<TTimeStretchConfig>(document, presetFile,
                            [&](TWave& w, quint64 m, const TFrameRange& r, const TTimeStretchConfig& p) {
                              return TimeStretchRange(w, m, r.first, r.last, p, midSide);
                            });
    break;
  case EExplicitTool::kPitchCorrection:
    Run<TPitchCorrectionConfig>(
        document, presetFile,
        [&](TWave& w, quint64 m, const TFrameRange& r, const TPitchCorrectionConfig& p) {
          return PitchShiftRange(w, m, r.first, r.last, p, midSide);
        });
    break;
  case EExplicitTool::kPitchBend:
    // Always at varying speed: the stored curve with its positions.
    Run<TPitchBendConfig>(
        document, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TPitchBendConfig& p) {
          return ApplyPitchBend(w, m, r.first, r.last, p.m_envelopes.front(), p.m_range, midSide);
        });
    break;
  case EExplicitTool::kLevelEnvelope:
    Run<TLevelEnvelopeConfig>(
        document, presetFile, [&](TWave& w, quint64 m, const TFrameRange& r, const TLevelEnvelopeConfig& p) {
          return ApplyLevelEnvelope(w, m, r.first, r.last, p.m_envelopes.front(), midSide);
        });
    break;
  }
}
