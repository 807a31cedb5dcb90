#pragma once
// The "Time Stretching" tool: the process range gets a new duration by a
// factor from 0.5 to 2, given as a percentage, a target duration or a
// target tempo (from the source's tempo), keeping the pitch or letting it
// follow the speed. Every field derives from the one factor.
#include "engine/offline/TTimeStretchConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TDecimalNumberEditControl;
class TTimeEditControl;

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
  void _ResetPercentage();
  void _EditFinalTime(bool on);
  void _EditFinalTempo(bool on);
  void _EditPercentage(bool on);

private:
  // Rewrites the result fields but the one just edited.
  void UpdateResultFields(int skip);
  void ReadSourceLength();

  TTimeStretchConfig m_preset;
  frame_t m_sourceLength = 44100;
  double m_factorValue = 1.0;
  double m_sourceTempoValue = 120.0;
  int m_rewriting = 0;
  QLabel* m_sourceTime;
  TDecimalNumberEditControl* m_sourceTempo;
  QGroupBox* m_desiredFinalTime;
  TTimeEditControl* m_finalTime;
  QGroupBox* m_desiredFinalTempo;
  TDecimalNumberEditControl* m_finalTempo;
  QGroupBox* m_desiredPercentage;
  TDecimalNumberEditControl* m_factor;
  QToolButton* m_resetFactor;
  QCheckBox* m_preservePitch;
  QComboBox* m_quality;
};

// The quality list: "Quick Process" (0) and "Standard Quality" (1).
void FillStretchQualityCombo(QComboBox* box);

// The one "TimeStretching" dialog below the parent, made when there is none, shown
// and raised.
void ShowTimeStretchingDialog(QWidget* parent);
