#pragma once
// The "Loop Tone Uniformizer": evens out the sound of one loop so that it
// repeats without audible changes of timbre, by slice mixing, chorus
// smoothing and a crossfade of the audio before the loop into the end of
// the loop, in one Apply and one undo step.
#include "engine/loops/LoopToolPresets.h"
#include "gui/loops/TLoopDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TDecimalNumberEditControl;
class TXFadeEnvelope;

class TLoopUniformizerDialog : public TLoopDialog
{
  Q_OBJECT
public:
  explicit TLoopUniformizerDialog(QWidget* parent);
  ~TLoopUniformizerDialog() override;

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  void _UpdateSampleMemory();
  void _UpdateXfadeIcon();
  void _UpdateXFadeIndicator();

private:
  TLooperUniformizerConfig m_preset;

  QTabWidget* m_tabs = nullptr;
  QGroupBox* m_sliceMixingGroupBox = nullptr;
  TDecimalNumberEditControl* m_numSliceMixing = nullptr;
  QGroupBox* m_chorusSmoothingGroupBox = nullptr;
  TDecimalNumberEditControl* m_timbre = nullptr;
  TDecimalNumberEditControl* m_chorusing = nullptr;
  QCheckBox* m_warmth = nullptr;
  QCheckBox* m_stereoExpand = nullptr;
  TXFadeEnvelope* m_xfadeWindow = nullptr;
  QGroupBox* m_xfadeGroupBox = nullptr;
  TDecimalNumberEditControl* m_xfadeLength = nullptr;
  TDecimalNumberEditControl* m_xfadeShape = nullptr;
  QLabel* m_labelXFadeMs = nullptr;
};

void ShowLoopUniformizerDialog(QWidget* mainWindow);
