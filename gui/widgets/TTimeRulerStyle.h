#pragma once

#include <QColor>

class TTaggedInputStream;
class TTaggedOutputStream;

// The drawing options of a time ruler, kept in the audio-file colour
// scheme: flags, label font, tick and label colours and the ruler mode. The
// ruler painter gives them their visible effect.
class TTimeRulerStyle
{
public:
  // The colour ticks and labels take until a scheme sets its own.
  static QColor DefaultRulerColor();

  TTimeRulerStyle();

  // The ruler's height for a label font of that height.
  static int RulerHeightForFont(int fontHeight) { return (fontHeight * 5 - 5) / 3; }

  // A section (tag, index) holding "fla", "fon", "rou", "cti", "ctx" and
  // "mod". Reading keeps the present value of every missing tag; a missing
  // section changes nothing and answers false.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, int context, const char* tag, int index = 0);

  bool operator==(const TTimeRulerStyle& other) const;

  qint32 flags = 1;    // "fla": low bits 1 fill and base line, 0x2 own colours
  qint32 font = 2;     // "fon": font of the common font set for the labels
  qint32 rounding = 0; // "rou"
  QColor tickColor;    // "cti"
  QColor textColor;    // "ctx"
  qint32 mode = 2;     // "mod": the envelope editor's ruler uses 1
};
