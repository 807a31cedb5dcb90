#pragma once
// The "Split Clip at Silences" dialog: the minimum length of the resulting
// clips, the minimum silence between them, the silence level (off with the
// automatic level detection), and whether the pieces are separated by the
// montage's default gap. It edits the auto split preset in place on OK.
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class TAudioLevelEditControl;
class TAutoSplitConfig;
class TTimeEditControl;

class TAutoSplitClipDialog : public TDialog
{
  Q_OBJECT
public:
  TAutoSplitClipDialog(QWidget* parent, TAutoSplitConfig& preset);

  TTimeEditControl* MinimumClipLength() const { return m_msSilenceBetweenRegions; }
  TTimeEditControl* MinimumSilence() const { return m_msMinDuration; }
  TAudioLevelEditControl* SilenceLevel() const { return m_silenceMaxLevel; }
  QCheckBox* AutoLevel() const { return m_autoLevel; }
  QCheckBox* FixedGap() const { return m_setPregap; }
  QDialogButtonBox* Buttons() const { return m_buttonBox; }

  void PresetToDialog();
  void DialogToPreset();

protected:
  void LoadData() override { PresetToDialog(); }
  void SaveData() override { DialogToPreset(); }

private:
  TAutoSplitConfig& m_preset;
  // The names are the form's; the first row edits the minimum region and
  // the second the minimum silence, as their labels, texts and ranges say.
  TTimeEditControl* m_msSilenceBetweenRegions;
  TTimeEditControl* m_msMinDuration;
  QLabel* m_labelasSilenceLevel;
  TAudioLevelEditControl* m_silenceMaxLevel;
  QCheckBox* m_autoLevel;
  QCheckBox* m_setPregap;
  QDialogButtonBox* m_buttonBox;
};
