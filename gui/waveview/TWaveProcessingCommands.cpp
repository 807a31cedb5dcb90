// The wave control's processing and analysis commands: the edits it runs
// itself over the process range, the dialogs and analyses it opens, the
// sample corrections, the peak display and the master-section bypass.

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/document/SampleRewriting.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/WaveEditSupport.h"
#include "model/file/TAudioFile.h"

#include <QVariant>

namespace {

// The correction applied last, for the parent command that repeats it.
int g_lastCorrectionId = -1;

} // namespace

void TWaveControl::ProcessRangeCommand(const TActionRegistry* ar, bool reverse)
{
  if (!ExecutesCommand(ar, m_document && TWaveProcessRules::HasProcessRange(*m_document)))
    return;
  if (reverse && m_channelDisplay == 1) {
    AutoCloseMessage_Info(MidSideModeRefusal().text, 2000);
    return;
  }
  bool wholeFile = false;
  const TFrameRange range = m_document->GetProcessRange(wholeFile);
  try {
    if (reverse)
      ShowIfFailed(TWaveSampleRewriting::Reverse(*m_document, m_document->GetEditChannels(), range.first,
                                                 range.last, true));
    else
      ShowIfFailed(TWaveSampleRewriting::InvertPhase(*m_document, m_document->GetEditChannels(), range.first,
                                                     range.last, m_channelDisplay, true));
  } catch (const std::exception& error) {
    TApplication::WarnUser(error, true);
  }
}

void TWaveControl::_ActInvertPhase(const TActionRegistry* ar)
{
  ProcessRangeCommand(ar, false);
}

void TWaveControl::_ActReverseWave(const TActionRegistry* ar)
{
  ProcessRangeCommand(ar, true);
}

void TWaveControl::_ActEliminateDcOffset(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document && TWaveProcessRules::HasProcessRange(*m_document)))
    ShowIfFailed(EliminateDcOffset(m_document, false, m_channelDisplay));
}

void TWaveControl::ToolDialogCommand(const TActionRegistry* ar, EWaveToolDialog dialog, bool enabled)
{
  if (ExecutesCommand(ar, enabled))
    WaveEditorServices().OpenToolDialog(dialog, window());
}

void TWaveControl::_ActGain(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kGain, true);
}

void TWaveControl::_ActNormalizer(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kNormalizer, true);
}

void TWaveControl::_ActWaveLevelEnvelope(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kLevelEnvelope, true);
}

void TWaveControl::_ActPitchBend(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kPitchBend, true);
}

void TWaveControl::_ActTimeStretching(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kTimeStretching, true);
}

void TWaveControl::_ActPitchCorrection(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kPitchCorrection, true);
}

void TWaveControl::_ActWaveformRestorer(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kWaveformRestorer, true);
}

void TWaveControl::_ActSilence(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kSilence, true);
}

void TWaveControl::_ActGlobalAnalysis(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kGlobalAnalysis, true);
}

void TWaveControl::_ActXFadeLooper(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kXFadeLooper,
                    m_document && m_document->GetMarkerSequence()->GetLoopCount() > 0);
}

void TWaveControl::_ActLoopToneEq(const TActionRegistry* ar)
{
  ToolDialogCommand(ar, EWaveToolDialog::kLoopUniformizer,
                    m_document && m_document->GetMarkerSequence()->GetLoopCount() > 0);
}

void TWaveControl::_ActConvertSampleRate(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document != nullptr))
    WaveEditorServices().OpenResampleDialog(window(), *m_document);
}

void TWaveControl::_ActSpectrum3D(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document && TWaveProcessRules::HasProcessRange(*m_document)))
    WaveEditorServices().ShowSpectrum3d(window(), *m_document);
}

void TWaveControl::_ActPitchQuantize(const TActionRegistry* ar)
{
  ExecutesCommand(ar, true); // enabled, and nothing to run
}

void TWaveControl::_ActLoudnessDistribution(const TActionRegistry* ar)
{
  ExecutesCommand(ar, true); // enabled, and nothing to run
}

void TWaveControl::_ActCorrectSamples(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  // The command's own button runs the chosen method itself; from a key or a
  // menu the method applied last is applied again.
  if (g_lastCorrectionId >= 0)
    _ActApplySpecificCorrection2(ar, g_lastCorrectionId);
}

void TWaveControl::_ActApplySpecificCorrection2(const TActionRegistry* ar)
{
  // The method comes with the triggering, or as the argument of the command
  // made for it ("ActApplySpecificCorrection2>3").
  QVariant variant = ar ? ar->CurrentTriggerData() : QVariant();
  if (!variant.isValid() && ar && ar->CurrentlyExecutedAction()) {
    const QByteArray key = ar->CurrentlyExecutedAction()->Key();
    const int argument = key.indexOf('>');
    bool isNumber = false;
    const int id = argument >= 0 ? key.mid(argument + 1).toInt(&isNumber) : 0;
    if (isNumber)
      variant = id;
  }
  _ActApplySpecificCorrection2(ar, variant);
}

void TWaveControl::_ActApplySpecificCorrection2(const TActionRegistry* ar, QVariant variant)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()) || !variant.isValid())
    return;
  bool isNumber = false;
  const int id = variant.toInt(&isNumber);
  if (!isNumber)
    return;
  g_lastCorrectionId = id;
  const TFrameRange selection = m_document->GetSelection();
  WaveEditorServices().ApplySampleCorrection(*m_document, m_document->GetEditChannels(), selection.first,
                                             selection.last, WaveEditorServices().SampleCorrectionMethod(id),
                                             m_channelDisplay);
}

void TWaveControl::_ActRebuildPeakDisplay(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  // Built again in the background; the scenes follow the builder's progress.
  for (TAudioFile* file : {m_document->GetMainFile(), m_document->GetSecondFile()})
    if (file)
      file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, m_document, false, true);
  RepaintScene();
}

void TWaveControl::_ActPlayThoughMasterSection(const TActionRegistry* ar)
{
  const bool bypassed = m_document && !m_document->GetUseMasterSection();
  if (ExecutesCommand(ar, m_document != nullptr, bypassed))
    m_document->ToggleUseMasterSection();
}
