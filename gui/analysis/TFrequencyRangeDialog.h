#pragma once
// "3D Analysis Options": the frequency range and its axis, linear or
// decibel heights, the colour style and the background of a 3D view.
#include "gui/analysis/FrequencyLandscapeOptions.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QRadioButton;
class TFreqEditControl;

class TFrequencyRangeDialog : public TDialog
{
  Q_OBJECT
public:
  TFrequencyRangeDialog(QWidget* parent, const TFrequencyLandscapeOptions& options);

  // The options as the dialog leaves them (the range swapped when the top
  // was given below the bottom).
  const TFrequencyLandscapeOptions& Options() const { return m_options; }

  TFreqEditControl* m_topFreq;
  TFreqEditControl* m_bottomFreq;
  QCheckBox* m_logRuler;
  QRadioButton* m_linearAmp;
  QRadioButton* m_logAmp;
  QComboBox* m_styleCombo;
  QComboBox* m_background;
  QDialogButtonBox* m_buttonBox;

protected:
  void LoadData() override;
  void SaveData() override;

private:
  TFrequencyLandscapeOptions m_options;
};
