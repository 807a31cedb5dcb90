#pragma once
// The "Silence Generator": digital silence, or background noise from a
// file, over the selection, at the edit cursor, or from the end of the file
// until the cursor, of the selection's or a given length, with fades at its
// edges.
#include "engine/offline/TSilenceConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class TAudioLevelEditControl;
class TFileNameControl;
class TTimeEditControl;

class TSilenceDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TSilenceDialog(QWidget* parent);
  TSilenceConfig& Preset() { return m_preset; }
  QRadioButton* DestinationButton(int destination) const;
  QRadioButton* BackgroundNoiseButton() const { return m_asFile; }
  TFileNameControl* NoiseFileControl() const { return m_noiseFileName; }
  TAudioLevelEditControl* NoiseGainControl() const { return m_gain; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override { return !HasNoActiveWave(); }
  void Apply() override;
  void OnTargetChanged() override;

private slots:
  // Remembers the clicked destination, to come back to it when the file's
  // selection or cursor allows it again.
  void _DesiredDestination();

private:
  QWidget* BuildTypeOfSilence();
  void EnableLength();

  TSilenceConfig m_preset;
  QRadioButton* m_trueSilence;
  QRadioButton* m_asFile;
  TFileNameControl* m_noiseFileName;
  TAudioLevelEditControl* m_gain;
  QGroupBox* m_durationBox;
  int m_desired = TSilenceConfig::kInsertAtCursor; // the destination clicked last
  QCheckBox* m_asSelection;
  TTimeEditControl* m_silenceLength;
  QCheckBox* m_canFade;
  TTimeEditControl* m_fadeTime;
  QButtonGroup* m_destinations;
};

// The one "Silence" dialog below the parent, made when there is none, shown
// and raised.
void ShowSilenceDialog(QWidget* parent);
