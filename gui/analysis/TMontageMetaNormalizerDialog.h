#pragma once
// The modal "Loudness Meta Normalizer" dialog over one montage: the clip
// stage's mode, peak handling, maximum peak and "Force Equal Loudness", the
// peak handling and maximum peak of the montage output and of the master
// section output, and the options "Exclude Audio Montage Effects" and "Only
// Selected Clips". Apply is enabled only when a checked stage has something
// to do. The loudness targets of the output stages, the reference kinds and
// the hidden options pass through unchanged.
#include "engine/analysis/TMontageMetaNormalizerConfig.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class TAudioLevelEditControl;
class TMontage;
class TPresetBox;

class TMontageMetaNormalizerDialog : public TDialog
{
  Q_OBJECT
public:
  // With a log window (the report of a test-only run), it is shown beside.
  TMontageMetaNormalizerDialog(QWidget* parent, TMontage& montage, QWidget* logWindow = nullptr);
  ~TMontageMetaNormalizerDialog() override;

  TMontageMetaNormalizerConfig& Preset() { return m_preset; }

  // One stage's controls.
  struct TStageControls
  {
    QGroupBox* group = nullptr;
    QComboBox* peakType = nullptr;
    QLabel* peakLimitLabel = nullptr;
    TAudioLevelEditControl* peakLimit = nullptr;
  };
  const TStageControls& Stage(int index) const { return m_stages[index]; }
  QComboBox* LoudnessTarget() const { return m_loudnessTarget; }
  QCheckBox* ForceEqualLoudness() const { return m_forceEqualLoudness; }
  QCheckBox* OnlySelectedClips() const { return m_normalizeOnlySelectedClips; }
  QCheckBox* ExcludeEffects() const { return m_excludeEffects; }
  QDialogButtonBox* Buttons() const { return m_buttonBox; }

  void PresetToDialog();
  void DialogToPreset();
  bool CanApply() const override;

protected:
  void LoadData() override { PresetToDialog(); }
  bool CommitData() override;
  void SaveData() override { DialogToPreset(); }

private slots:
  void _LoudnessMode();
  void _PeakType(int stage);
  void _SectionChanged();

private:
  QWidget* BuildStagePanel();
  QGroupBox* BuildClipGroup();
  QGroupBox* BuildOutputGroup(int stage, const QString& title);
  QWidget* BuildOptions();
  void FillPeakCombo(QComboBox* combo, bool offerIgnore, int current);
  void UpdateForceEqualLoudness();
  TMetaNormalizeStage& PresetStage(int index);

  TMontageMetaNormalizerConfig m_preset;
  TMontage& m_montage;
  bool m_hasSelectedClips;
  TStageControls m_stages[3];
  QComboBox* m_loudnessTarget = nullptr;
  QCheckBox* m_forceEqualLoudness = nullptr;
  QCheckBox* m_excludeEffects = nullptr;
  QCheckBox* m_normalizeOnlySelectedClips = nullptr;
  QCheckBox* m_showLog = nullptr;
  QCheckBox* m_testOnly = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};
