#pragma once
// The "Time Stretching" tool: the process range gets a new duration by a
// factor from 0.5 to 2, given as a percentage, a target duration or a
// target tempo (from the source's tempo, typed or found from its length in
// bars and beats), keeping the pitch or letting it follow the speed. Every
// field derives from the one factor.
#include "engine/offline/TTimeStretchConfig.h"
#include "foundation/core/TTimeMetrics.h"
#include "gui/offline/TWaveBaseDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TDecimalNumberEditControl;
class TTimeEditControl;
class TTimeSignature;

class TTimeStretchingDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TTimeStretchingDialog(QWidget* parent);
  double Factor() const { return m_factorValue; }
  TDecimalNumberEditControl* PercentageControl() const { return m_factor; }
  TTimeEditControl* FinalTimeControl() const { return m_finalTime; }
  TDecimalNumberEditControl* FinalTempoControl() const { return m_finalTempo; }
  QGroupBox* TargetDurationGroup() const { return m_desiredFinalTime; }
  QGroupBox* TargetTempoGroup() const { return m_desiredFinalTempo; }
  QGroupBox* TargetFactorGroup() const { return m_desiredPercentage; }
  QGroupBox* EditTempoGroup() const { return m_editSourceTempo; }
  QGroupBox* EditBarsGroup() const { return m_editSourceBars; }
  TTimeEditControl* SourceBarsControl() const { return m_sourceBars; }
  TTimeSignature* SourceSignatureControl() const { return m_sourceSignature; }
  TDecimalNumberEditControl* SourceTempoControl() const { return m_sourceTempo; }
  const TTimeMetrics& Metrics() const { return m_metrics; }
  frame_t SourceLength() const { return m_sourceLength; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  void _NewFactor();
  void _NewFinalTime();
  void _NewFinalTempo();
  void _NewSourceTempo();
  void _NewSourceBars();
  void _NewSourceSignature(int beatsPerBar, int beatUnit);
  void _ResetPercentage();
  void _EditSourceTempo(bool on);
  void _EditSourceBars(bool on);
  void _EditFinalTime(bool on);
  void _EditFinalTempo(bool on);
  void _EditPercentage(bool on);
  void _UseEnvelope(bool useEnv);
  void _NewSelectedEngine();
  void _EnableRhythmAccuracy();

private:
  // Rewrites the result fields but the one just edited.
  void UpdateResultFields(int skip);
  // Rewrites the source fields given by the bits: 1 the duration text, 2
  // the tempo, 4 the bars (the source length), 8 the signature.
  void UpdateSourceFields(int bits);
  void ReadSourceLength();
  // The bars field counts in the dialog's metrics.
  void ApplyMetricsToBars();

  TTimeStretchConfig m_preset;
  frame_t m_sourceLength = 44100;
  double m_factorValue = 1.0;
  // The source's sample rate, tempo and signature.
  TTimeMetrics m_metrics;
  int m_rewriting = 0;
  int m_rewritingBars = 0;
  QLabel* m_labSourceTime;
  QLabel* m_sourceTime;
  QGroupBox* m_editSourceTempo;
  TDecimalNumberEditControl* m_sourceTempo;
  QGroupBox* m_editSourceBars;
  TTimeEditControl* m_sourceBars;
  TTimeSignature* m_sourceSignature;
  QGroupBox* m_desiredFinalTime;
  TTimeEditControl* m_finalTime;
  QGroupBox* m_desiredFinalTempo;
  TDecimalNumberEditControl* m_finalTempo;
  QGroupBox* m_desiredPercentage;
  TDecimalNumberEditControl* m_factor;
  QToolButton* m_resetFactor;
  QCheckBox* m_preservePitch;
  QComboBox* m_quality;
  // The stretch engine's own controls, hidden while it has one engine.
  QComboBox* m_engine;
  QComboBox* m_engineMode;
  QLabel* m_labelRhythmAccuracy;
  TDecimalNumberEditControl* m_rhythmAccuracy;
  QCheckBox* m_quantizeStretch;
  QCheckBox* m_useEnvelope;
};

// The one "TimeStretching" dialog below the parent, made when there is none, shown
// and raised.
void ShowTimeStretchingDialog(QWidget* parent);
