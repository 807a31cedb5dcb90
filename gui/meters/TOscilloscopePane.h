#pragma once

#include "engine/meters/TOscilloscope.h"
#include "gui/meters/TMeterPane.h"

// Draws the oscilloscope: a lane per channel (two at most) with its label,
// a centre line and one sample per pixel from the trigger; in difference
// mode a pair shows L + R and R - L; auto-zoom scales the highest sample to
// the lane's edge.
class TOscilloscopePane : public TMeterPane
{
  Q_OBJECT
public:
  TOscilloscopePane(QWidget* parent, TAudioMeterManager* manager, int orientation);
  ~TOscilloscopePane() override;

  TOscilloscope& Oscilloscope() { return m_scope; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  void UpdateLayout() override;
  // The lane of a channel in the native frame.
  QRect Lane(int channel) const { return m_lanes[channel]; }
  // The row of a sample in a lane of that top and thickness.
  static int RowOfSample(int top, int bottom, float sample, float gain);

  static QByteArray s_geometries[2];

protected:
  void UpdateSizePolicy() override;
  bool UsesBackgroundCache() const override { return false; }
  void PaintBackground(QPainter&) override {}
  void PaintContent(QPainter& painter) override;

private:
  TOscilloscope m_scope;
  TOscilloscopeFrame m_difference;
  QRect m_lanes[2];
};
