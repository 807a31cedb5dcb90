#pragma once
// The "Waveform Restorer": repairs clicks and damaged passages in the
// selection of the active audio file by a method of the restoration
// bundle, chosen in a list that shows its description.
#include "gui/offline/TWaveBaseDialog.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class TWaveformRestorer;

class TWaveformRestorerDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TWaveformRestorerDialog(QWidget* parent);
  // The bundle the dialog uses (the program's unless a test gives one).
  void SetRestorer(TWaveformRestorer* restorer);
  QComboBox* MethodBox() const { return m_method; }
  QLabel* DescriptionLabel() const { return m_labelMethod; }
  QLabel* SelectionLabel() const { return m_labelSelection; }
  QAbstractButton* Apply_() const { return m_apply; }

protected:
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  void _NewSelectedMethod();

private:
  void FillMethods();
  // The chosen method's description below the box.
  void ShowDescription();

  TWaveformRestorer* m_restorer = nullptr;
  QGroupBox* m_groupBox = nullptr;
  QComboBox* m_method = nullptr;
  QLabel* m_labelMethod = nullptr;
  QLabel* m_labelSelection = nullptr;
  QAbstractButton* m_apply = nullptr;
  int m_filling = 0;
};

// Runs a restoration for the editor's correction commands and the dialog,
// and shows what the user must know (a selection over 60 seconds, nothing
// corrected).
bool RunWaveformRestoration(TWaveformRestorer* restorer, TWave& wave, quint64 channels, frame_t first,
                            frame_t last, int methodIndex, int displayType);
// The method last chosen in a dialog in this run (the largest int at start).
int& RememberedRestorationMethod();
