#pragma once
// The pitch correction tool ("Pitch Shifting"): transposes the process
// range by semitones and cents, keeping a chosen share of its length; it
// can measure the selection's pitch and compute the shift to a target key.
#include "engine/offline/TPitchCorrectionConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TDecimalNumberEditControl;
class TFreqEditControl;

class TPitchCorrectionDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TPitchCorrectionDialog(QWidget* parent);
  TPitchCorrectionConfig& Preset() { return m_preset; }
  TDecimalNumberEditControl* SemitonesControl() const { return m_semitones; }

  // The whole shift in cents from a detected pitch to the target, as
  // semitones and cents (both toward zero).
  static void ShiftToTarget(double detected, double target, int& semitones, int& cents);

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  void _FindPitch();
  void _SetRequiredPitch();
  void _NewSelectedEngine();
  void _EnableRhythmAccuracy();

private:
  float DetectedPitch();

  TPitchCorrectionConfig m_preset;
  TDecimalNumberEditControl* m_semitones;
  TDecimalNumberEditControl* m_cents;
  QPushButton* m_findPitch;
  QLabel* m_labelFindPitch;
  QPushButton* m_detectPitch;
  TFreqEditControl* m_targetKey;
  TDecimalNumberEditControl* m_lengthPreservation;
  QComboBox* m_quality;
  QCheckBox* m_preserveFormants;
  // The stretch engine's own controls, hidden while it has one engine; the
  // preset's values pass through them.
  QComboBox* m_engine;
  QComboBox* m_engineMode;
  QLabel* m_labelRhythmAccuracy;
  TDecimalNumberEditControl* m_rhythmAccuracy;
  QCheckBox* m_quantizeStretch;
  QCheckBox* m_useEnvelope;
};

// The one "PitchCorrection" dialog below the parent, made when there is none, shown
// and raised.
void ShowPitchCorrectionDialog(QWidget* parent);
