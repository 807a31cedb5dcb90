#pragma once

// The strip on the left of the effects window: which chain is shown (clip,
// track or output) and the gain and pan of that place, each change one undo
// step of the montage. The gain slider spans the chosen range (±3 to ±60 dB);
// the output shows no pan but where its gain applies (before or after its
// effects). Main thread.

#include <QWidget>

class QComboBox;
class QDial;
class QDoubleSpinBox;
class QSlider;
class QToolButton;
class TDspUnit;
class TDspUnitModel;
class TMontage;

class TLevelPanWidget : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kRangeCount = 10;
  // The maximum (dB) of each gain range.
  static int RangeMaximum(int range);
  // The smallest range that holds the gain.
  static int RangeForGain(double gain);

  explicit TLevelPanWidget(QWidget* parent = nullptr);
  // The montage's fader range goes back to its default with the strip.
  ~TLevelPanWidget() override;

  // The model whose shown chain the strip edits; null shows nothing.
  void SetModel(TDspUnitModel* model);
  void UpdateFromChain();
  int GainRange() const { return m_range; }

  QToolButton* ClipButton() const { return m_clipButton; }
  QToolButton* TrackButton() const { return m_trackButton; }
  QToolButton* OutputButton() const { return m_masterButton; }
  QSlider* GainSlider() const { return m_gainSlider; }
  QDoubleSpinBox* GainEdit() const { return m_gain; }
  QDial* PanKnob() const { return m_panSlider; }
  QComboBox* PanMode() const { return m_panMode; }
  QToolButton* PrePost() const { return m_prePostGain; }
  QToolButton* RangeButton() const { return m_gainRangeButton; }
  QWidget* PanSection() const { return m_panSection; }
  // The two channels' gains at the place's pan and the chosen law.
  QString PanLevelsText() const;

signals:
  void SignalShowClip();
  void SignalShowTrack();
  void SignalShowOutput();

public slots:
  void _GainSliderChanged();
  void _GainValueChanged(double dB);
  void _PanSliderChanged();
  void _PrePostMode(bool after);
  void _ResetGain();
  void _ResetPan();
  void _PanModeChanged();
  void _RangeGain(int range);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum EEditSource
  {
    kNoSource = 0,
    kFromEdit = 1,
    kFromSlider = 2,
    kFromKnob = 3
  };
  TDspUnit* Place() const;
  float PlaceGain() const;
  float PlacePan() const;
  int PlacePanLaw() const;
  void ChangeGain(double gain, EEditSource source);
  void ChangePan(double pan, EEditSource source);
  void UpdateRangeMenu(double gain);
  // The strip's range is the montage's fader range (remote gain among it).
  void SetGainRange(int range);
  void ShowPanLevels(bool atKnob);

  TDspUnitModel* m_model = nullptr;
  QToolButton* m_clipButton;
  QToolButton* m_trackButton;
  QToolButton* m_masterButton;
  QWidget* m_gainSection;
  QToolButton* m_gainRangeButton;
  QToolButton* m_prePostGain;
  QToolButton* m_resetGain;
  QSlider* m_gainSlider;
  QDoubleSpinBox* m_gain;
  QWidget* m_panSection;
  QToolButton* m_resetPan;
  QDial* m_panSlider;
  QComboBox* m_panMode;
  int m_range = 2;
  EEditSource m_editSource = kNoSource;
};
