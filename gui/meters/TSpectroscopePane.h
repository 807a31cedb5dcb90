#pragma once

#include "engine/meters/TSpectroscope.h"
#include "gui/meters/TMeterPane.h"

#include <QFont>

// The decibel range a spectroscope pane shows, from max at the top of a
// strip down to min.
struct TSpectroscopeLevelRange
{
  // The bottoms the range commands offer, and the top above them.
  static constexpr int kLowestMin = -96;
  static constexpr int kHighestMin = -44;
  static constexpr int kHighestMax = 0;

  int min = -70;
  int max = -10;
};

// Draws the spectroscope: per channel (two at most) a strip of 60 bars on
// a logarithmic frequency axis with a decibel grid every 12 dB, frequency
// labels and the channel's name, and a peak mark on each bar while a source
// is followed.
class TSpectroscopePane : public TMeterPane
{
  Q_OBJECT
public:
  TSpectroscopePane(QWidget* parent, TAudioMeterManager* manager, int orientation, bool recording);
  ~TSpectroscopePane() override;

  TSpectroscope& Spectroscope() { return m_engine; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  void UpdateLayout() override;
  // Bar i of the first strip in the native frame.
  QRect Bar(int band) const { return m_bars[band]; }
  float PixelsPerDb() const { return m_pixelsPerDb; }
  const TSpectroscopeLevelRange& Range() const { return *m_range; }

  // The application-wide ranges and geometries of the settings group
  // "Spectroscope".
  static TSpectroscopeLevelRange s_playRange;
  static TSpectroscopeLevelRange s_recordRange;
  static QByteArray s_geometries[2];
  static bool s_hideFrame;

protected:
  void UpdateSizePolicy() override;
  void PaintBackground(QPainter& painter) override;
  void PaintContent(QPainter& painter) override;

private:
  int StripTop(int channel) const;
  int StripCount() const { return std::max(1, m_engine.ShownChannels()); }

  TSpectroscope m_engine;
  const TSpectroscopeLevelRange* m_range;
  QRect m_bars[60];
  int m_leftMargin = 0;
  int m_stripHeight = 0;
  float m_pixelsPerDb = 1.0f;
  QFont m_font;
};

// The colour of a value on the spectrum's hue cycle (0 to 1199).
QColor SpectrumColor(int value);
// "44Hz", "170Hz", "1.3kHz": a band's frequency as its label shows it.
QString SpectroscopeFrequencyText(float frequency);
