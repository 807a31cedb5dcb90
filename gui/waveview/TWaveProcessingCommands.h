/*
 * Gives an audio-file pane's processing commands their entry points as Qt slots that take the
 * action registry. The class declares no data and inherits its constructors, so its objects hold
 * just what TWaveCommandFamily holds. Two private helpers take the registry together with a flag
 * or a dialog choice.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

#include <QVariant>

// Declared without its values, which is enough to pass it by value below. A scoped enum rests on
// int unless stated, so the definition must keep int.
enum class EWaveToolDialog;

// The processing commands of an audio-file pane: the offline processes and their tool
// dialogs, the corrections, the analyses and the peak display's rebuild.
class TWaveProcessingCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActInvertPhase(const TActionRegistry* ar);
  void _ActReverseWave(const TActionRegistry* ar);
  void _ActEliminateDcOffset(const TActionRegistry* ar);
  void _ActGain(const TActionRegistry* ar);
  void _ActNormalizer(const TActionRegistry* ar);
  void _ActWaveLevelEnvelope(const TActionRegistry* ar);
  void _ActPitchBend(const TActionRegistry* ar);
  void _ActTimeStretching(const TActionRegistry* ar);
  void _ActPitchCorrection(const TActionRegistry* ar);
  void _ActWaveformRestorer(const TActionRegistry* ar);
  void _ActSilence(const TActionRegistry* ar);
  void _ActConvertSampleRate(const TActionRegistry* ar);
  void _ActPitchQuantize(const TActionRegistry* ar);
  void _ActCorrectSamples(const TActionRegistry* ar);
  void _ActApplySpecificCorrection2(const TActionRegistry* ar);
  // Two slots share this name, so a connect by member pointer needs qOverload to tell them apart.
  void _ActApplySpecificCorrection2(const TActionRegistry* ar, QVariant variant);
  void _ActGlobalAnalysis(const TActionRegistry* ar);
  void _ActSpectrum3D(const TActionRegistry* ar);
  void _ActLoudnessDistribution(const TActionRegistry* ar);
  void _ActRebuildPeakDisplay(const TActionRegistry* ar);
  void _ActPlayThoughMasterSection(const TActionRegistry* ar);
  void _ActXFadeLooper(const TActionRegistry* ar);
  void _ActLoopToneEq(const TActionRegistry* ar);

private:
  void ProcessRangeCommand(const TActionRegistry* ar, bool reverse);
  void ToolDialogCommand(const TActionRegistry* ar, EWaveToolDialog dialog, bool enabled);
};
