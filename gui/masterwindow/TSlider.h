#pragma once

#include <QSlider>

namespace MasterSection {

class TLevelSliderHost;

// One channel's gain fader on the shared level scale: positions 0 to 9999,
// +10 dB at the top. Moving it sets the channel's gain in the master
// section (linked channels follow unless the fader is unlinked); a double
// click puts it back to 0 dB.
class TSlider : public QSlider
{
  Q_OBJECT

public:
  explicit TSlider(QWidget* parent = nullptr);

  void SetChannel(int channel) { m_channel = channel; }
  int Channel() const { return m_channel; }
  void SetLabelText(const QString& text);
  const QString& LabelText() const { return m_labelText; }
  bool IsUnlinked() const { return m_unlinked; }
  // Sets the position as the master section's gain changed elsewhere.
  void SetValueAndNotify(int position);
  // While held, the fader's moves are not sent to the controllers.
  void HoldFeedback(bool held) { m_feedbackHeld = held; }
  // The pixels the handle travels over.
  int TravelLength() const;

signals:
  void SignalTicksUpdated();
  void SignalTicksUpdated(int height, int sliderMoveRange);
  // The reset gesture (a double click).
  void SignalResetValueRequest();

public slots:
  void _ResetSlider();
  void _Link(bool state);
  void _SliderChanged(int value);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  TLevelSliderHost* m_host;
  QString m_labelText;
  int m_channel = -1;
  bool m_unlinked = false;
  bool m_feedbackHeld = false;
};

} // namespace MasterSection
