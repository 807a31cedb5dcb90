#pragma once

#include <QColor>

class TTaggedInputStream;
class TTaggedOutputStream;

// The looks of the level ruler beside a waveform, kept in every colour
// scheme: label font, tick and label colours and the ruler style (0 hidden,
// 1 plain background, 2 lane gradients with these colours, other values lane
// gradients with the default colours).
class TLevelRulerStyle
{
public:
  TLevelRulerStyle() { Reset(); }
  void Reset();

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TLevelRulerStyle& other) const
  {
    return font == other.font && tickColor == other.tickColor && textColor == other.textColor &&
           style == other.style;
  }

  qint32 font;      // "fon"
  QColor tickColor; // "cti"
  QColor textColor; // "ctx"
  qint32 style;     // "sty"
};
