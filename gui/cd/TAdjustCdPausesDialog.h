#pragma once

// "Adjust Pauses between Clips": the pause part of a montage's CD wizard
// settings (a specific pause time, or the existing pauses rounded to whole
// seconds, and whether contiguous clips stay joined), edited in the
// dialog's own copy, which replaces the montage's on OK.

#include "gui/appkit/TDialog.h"
#include "model/montage/TCdWizardSettings.h"

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class TMontage;
class TTimeEditControl;

class TAdjustCdPausesDialog : public TDialog
{
  Q_OBJECT
public:
  TAdjustCdPausesDialog(QWidget* parent, const TMontage& montage);
  ~TAdjustCdPausesDialog() override;

  // The settings as OK left them.
  const TCdWizardSettings& Settings() const { return m_settings; }

  QRadioButton* SpecificButton() const { return m_specific; }
  QRadioButton* RoundButton() const { return m_round; }
  TTimeEditControl* TimeEdit() const { return m_time; }
  QCheckBox* SkipNullPausesBox() const { return m_skipNullPauses; }

protected:
  bool CommitData() override;

private:
  void BuildForm();
  void UpdateTimeEnabled();

  TCdWizardSettings m_settings;
  QGroupBox* m_procedure = nullptr;
  QRadioButton* m_specific = nullptr;
  QRadioButton* m_round = nullptr;
  TTimeEditControl* m_time = nullptr;
  QCheckBox* m_skipNullPauses = nullptr;
  QButtonGroup* m_modes = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Runs the dialog; on OK its settings become the montage's and are applied
// to the clips (one undo step when clips moved). False when cancelled.
bool ShowAdjustCdPausesDialog(QWidget* parent, TMontage& montage);
