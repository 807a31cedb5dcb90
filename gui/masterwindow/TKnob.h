#pragma once

#include <QDial>

namespace MasterSection {

// The knob value of a speaker gain in dB and back: 0 is -18 dB, 500 is
// 0 dB, 1000 is +18 dB, 0.036 dB a unit.
float SpeakerGainDbOfKnob(int value);
int KnobPositionOfSpeakerGain(float gain);

// The speaker-gain knob of the master section: the gain of the current
// speaker configuration of the audio connections, up to +/-18 dB. Turning
// it stores the gain in the settings and hands it to the streaming engine;
// a double click puts it back to 0 dB. It shows the gain in a popup.
class TKnob : public QDial
{
  Q_OBJECT

public:
  explicit TKnob(QWidget* parent = nullptr);

  // The gain popup; a negative gain shows the engine's current one.
  void ShowGainPopup(bool atKnob, float gain);
  // The popup's text for a gain.
  static QString GainText(float gain);

signals:
  // The reset gesture (a double click).
  void SignalResetRequested();

public slots:
  void _SetSpeakerGain(int x);
  void _ResetSpeakerGain();

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void ApplySpeakerGain(float gain);
};

} // namespace MasterSection
