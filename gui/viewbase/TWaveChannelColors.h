#pragma once

#include "gui/viewbase/TStateColors.h"

// The colour block of one waveform lane: axis and level lines, the lane's
// background gradient, the bars and their outline (in the line modes the
// selected and unselected curve), and the montage's clip edge.
class TWaveChannelColors
{
public:
  // The upper lane's defaults; the lower lane has "bac" and "bab" exchanged
  // so that the two gradients mirror each other.
  explicit TWaveChannelColors(int lane = 0);

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TWaveChannelColors& other) const;

  bool AxisDotted() const { return axisStyle & 4; }
  bool ShowsLevelLines() const { return levelLineStyle & 2; }
  bool LevelLinesDotted() const { return levelLineStyle & 4; }

  QColor axis;               // "cax": not drawn when transparent
  qint32 axisStyle = 10;     // "sax": bit 2 dotted
  QColor levelLines;         // "chx": the +0.5 and -0.5 lines
  qint32 levelLineStyle = 6; // "shx": bit 1 shown, bit 2 dotted
  TStateColors backTop;      // "bac"
  TStateColors backBottom;   // "bab"
  TStateColors wave;         // "wav"
  TStateColors waveOutline;  // "wao"
  TStateColors edge;         // "edg"
};
