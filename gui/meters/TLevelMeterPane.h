#pragma once

#include "engine/meters/TLevelMeter.h"
#include "gui/meters/LevelMeterPanDrawing.h"
#include "gui/meters/TMeterPane.h"

#include <QFont>

// Draws the level/pan meter of one stereo pair or one or two single
// channels: a peak bar per channel in three colour zones with its hold and
// readouts, the VU bar with its recent range, a decibel scale with the
// K-System offsets and, for a stereo pair when "Pan" is on, the pan meter. Drawn in a horizontal frame,
// turned a quarter for the vertical orientation.
class TLevelMeterPane : public TMeterPane
{
  Q_OBJECT
public:
  TLevelMeterPane(QWidget* parent, TAudioMeterManager* manager, int orientation,
                  const TLevelMeterConfig* settings = nullptr);
  ~TLevelMeterPane() override;

  TLevelMeter& LevelMeter() { return m_meter; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Recomputed after a settings change too (then repainted).
  void UpdateLayout() override;
  // The x position of a level in the horizontal frame.
  int PositionOfDb(double db) const;
  // The rows of a channel's peak and VU bars in the horizontal frame.
  QRect PeakRow(int channel) const { return m_peakRow[channel]; }
  QRect VuRow(int channel) const { return m_vuRow[channel]; }
  bool HasReadoutFont() const { return m_hasReadoutFont; }
  const TPanMeterLayout& PanLayout() const { return m_pan; }

  // The geometries of the settings group "LevelMeter".
  static QByteArray s_geometries[2];

protected:
  void UpdateSizePolicy() override;
  void PaintBackground(QPainter& painter) override;
  void PaintContent(QPainter& painter) override;

private:
  void PaintBar(QPainter& painter, const QRect& row, float value, int middle, int top, double yellowDb,
                double redDb, const QColor& low, const QColor& mid, const QColor& high);
  QColor ZoneColour(double db, double yellowDb, double redDb, const QColor& low, const QColor& mid,
                    const QColor& high) const;
  int Length() const { return IsRotated() ? height() : width(); }
  int Across() const { return IsRotated() ? width() : height(); }

  TLevelMeter m_meter;
  QRect m_group;
  QRect m_peakRow[2];
  QRect m_vuRow[2];
  int m_scaleTop = 0;
  int m_scaleBottom = 0;
  int m_barLength = 0;
  int m_barEnd = 0;
  int m_thickness = 2;
  float m_pixelsPerDb = 1.0f;
  int m_zone[4] = {};
  TPanMeterLayout m_pan;
  QFont m_labelFont;
  QFont m_readoutFont;
  bool m_hasReadoutFont = false;
};

// The peak-hold readout of frozen meters in the unit the settings name
// ("pu"): 1 decibels, 4 percent, 8, 16, 32 and 64 integer sample values of
// 8, 16, 20 and 24 bits, anything else the float value.
QString LevelMeterFrozenPeakText(float value, int unit);
