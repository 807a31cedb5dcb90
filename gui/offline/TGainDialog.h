#pragma once
// The "Gain" tool: multiplies the process range by a level given in
// decibels (-60 ... +24 dB); "Find Current Peak Level" reports the range's
// peak.
#include "engine/offline/TGainConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class TAudioLevelEditControl;
class QPushButton;

class TGainDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TGainDialog(QWidget* parent);
  TAudioLevelEditControl* GainControl() const { return m_gain; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  void _FindPeak();

private:
  TGainConfig m_preset;
  TAudioLevelEditControl* m_gain;
  QPushButton* m_findPeak;
};

// The peak of the file's process range ("The peak value is %1"): sample
// peaks (kind 0) or true peaks (1).
void ShowPeakValue(QWidget* parent, TWave& document, int kind, int midSideMode);

// The one "Gain" dialog below the parent, made when there is none, shown
// and raised.
void ShowGainDialog(QWidget* parent);
