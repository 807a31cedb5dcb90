#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace MasterSection {

class TMeter;
class TRuler;
class TSlider;

// The parts of one output channel: fader, meter, a small ruler and the
// labels of its gain and its highest peak. The frame lays the parts out
// in its own layouts; this widget only keeps them together and is never
// shown itself.
class TChannel : public QWidget
{
  Q_OBJECT

public:
  TChannel(QWidget* parent, int channelIndex);

  // Strip widths, colour and names from the master section's layout.
  void UpdateFromMasterSection();
  // The fader follows the channel's gain without writing it back.
  void SyncFaderToGain();
  // A linear peak; above 0 dBFS it shows in the warning colour.
  void SetPeakText(float peak);
  // Hands the master section's shown level and hold to the meter.
  void UpdateMeter(float level, float hold);
  void setVisible(bool visible) override;

  int Index() const { return m_index; }
  TSlider* Fader() const { return m_fader; }
  TMeter* Meter() const { return m_meter; }
  TRuler* Ruler() const { return m_ruler; }
  QLabel* GainLabel() const { return m_gainLabel; }
  QLabel* PeakLabel() const { return m_peakLabel; }
  bool PartsVisible() const { return m_partsVisible; }

  // The name and colour of a channel for a channel count and speaker code.
  static QString ChannelName(int index, int channelCount, int speaker);
  static QColor ChannelColour(int index, int channelCount, int speaker);
  // The text of a gain or peak label.
  static QString LevelText(float gain);

signals:
  void SignalLinkSliders(bool unlinked);
  void SignalFadersLocked(bool locked);
  // A press on the meter or the peak label: the frame resets the peaks.
  void SignalResetPeaksRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  int m_index;
  TSlider* m_fader;
  TMeter* m_meter;
  TRuler* m_ruler;
  QLabel* m_gainLabel;
  QLabel* m_peakLabel;
  bool m_partsVisible = false;
  static constexpr int kNarrowStrip = 32;
  static constexpr int kWideStrip = 40;
};

} // namespace MasterSection
