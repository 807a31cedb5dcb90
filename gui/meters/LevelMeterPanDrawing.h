#pragma once
// The pan meter below the level bars of a stereo pair: for each side a peak
// row and a VU row that grow outwards from a centre line, the left channel's
// to the left, the right one's to the right, by how many decibels the side
// is louder than the other, up to the range "pdr"; its scale and title are
// painted once with the pane's background, its bars, holds and readouts on
// every repaint. All positions are in the pane's horizontal frame.
#include "engine/meters/TLevelMeter.h"

#include <QFont>
#include <QRect>

class QPainter;

struct TPanMeterLayout
{
  bool shown = false;
  QRect peakRow; // both halves, split at the centre
  QRect vuRow;
  int left = 0;   // K: where the rows start
  int centre = 0; // J
  float pixelsPerDb = 1.0f;
  int range = 6;  // "pdr"
  QRect group;    // the pane's group, which the scale closes
  int barEnd = 0; // D: where the level bars end, right of which the right readouts go

  // How far from the centre a ratio is drawn.
  int OffsetOf(float ratio) const;
};

// The title "Pan" over the rows and the decibel ticks and numbers below.
void PaintPanScale(QPainter& painter, const TPanMeterLayout& layout, const TLevelMeterConfig& settings,
                   const QFont& titleFont, const QFont& labelFont);
// The bars, hold lines and readouts of both sides.
void PaintPanMeter(QPainter& painter, const TPanMeterLayout& layout, const TLevelMeterDisplayState& state,
                   const TLevelMeterConfig& settings, const QFont& readoutFont, bool hasReadoutFont,
                   bool frozen);
