#pragma once
// The "Level Normalizer" tool: brings the peak of the process range to a
// level, with stereo link or mixed to mono.
#include "engine/offline/TNormalizerConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class QCheckBox;
class QGroupBox;
class TDecimalNumberEditControl;
class QPushButton;
class TAudioLevelEditControl;

class TNormalizerDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TNormalizerDialog(QWidget* parent);
  QCheckBox* StereoLinkBox() const { return m_stereoLink; }
  QCheckBox* MixToMonoBox() const { return m_mixToMono; }
  QGroupBox* LoudnessGroup() const { return m_loudnessGroup; }
  TDecimalNumberEditControl* LoudnessControl() const { return m_loudness; }
  const TNormalizerConfig& Preset() const { return m_preset; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override { return ActiveWaveHasProcessRange(); }
  void Apply() override;
  void OnTargetChanged() override;

private:
  TNormalizerConfig m_preset;
  TNormalizerConfig m_remembered; // the stereo options while a mono range is active
  TAudioLevelEditControl* m_level;
  QCheckBox* m_stereoLink;
  QCheckBox* m_mixToMono;
  QCheckBox* m_onlyIfClipping;
  QGroupBox* m_loudnessGroup; // checked: to a loudness, the peak level as its ceiling
  TDecimalNumberEditControl* m_loudness;
  QPushButton* m_findMax;
};

// The one "Normalizer" dialog below the parent, made when there is none, shown
// and raised.
void ShowNormalizerDialog(QWidget* parent);
