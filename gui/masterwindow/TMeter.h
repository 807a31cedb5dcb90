#pragma once

#include <QColor>
#include <QFrame>

namespace MasterSection {

// The narrow level meter beside a fader, on the fader's own scale: the
// bar of one channel's level and a 2-pixel peak-hold line, in the zone
// colours of the level meter (red above 0 dB, yellow to -1.5 dB, then
// green). It computes nothing: the frame hands it the values each tick.
class TMeter : public QFrame
{
  Q_OBJECT

public:
  struct TZoneColours
  {
    QColor green{0xff00ff00u};
    QColor yellow{0xffffff00u};
    QColor red{0xffff0000u};
  };

  explicit TMeter(QWidget* parent = nullptr);

  void SetChannel(int channel) { m_channel = channel; }
  void SetLabelText(const QString& text);
  const QString& LabelText() const { return m_labelText; }
  // Gain factors; repaints only when one changed.
  void SetLevels(float level, float peakHold);
  float Level() const { return m_level; }
  float PeakHold() const { return m_peakHold; }
  // The zone colours of every meter: those of the level meter window
  // while it exists, else the ones set here (opaque green, yellow, red at
  // first).
  static void SetZoneColours(const TZoneColours& colours);
  static TZoneColours ZoneColours();
  // The cache key of the groove image for a size and the current colours.
  static QString GrooveKey(int width, int height);

public slots:
  void _UpdateSliderMetrics(int hSlider, int sliderMoveRange);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap Groove(int offset) const;

  QString m_labelText;
  int m_channel = -1;
  float m_level = 0;
  float m_peakHold = 0;
  int m_faderHeight = 0;
  int m_travel = 0;
};

} // namespace MasterSection
