#pragma once

#include "gui/viewbase/TLevelRulerStyle.h"
#include "gui/viewbase/TWaveChannelColors.h"
#include "gui/viewbase/TWaveStyleCondition.h"
#include "gui/widgets/TTimeRulerStyle.h"

#include <QString>

// Every colour and look of one waveform display: a colour block per lane,
// separator, label, cursor, end-of-audio and ruler-mark colours, the looks
// of the time and level rulers, and the condition that says for which audio
// files the scheme's style is meant. Schemes are values kept in the display
// styles.
class TWaveColorScheme
{
public:
  TWaveColorScheme();

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  // Keeps the present value of every missing tag; false without the section.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  // The factory schemes carry English colour words in their names; the
  // first occurrence of each is shown translated.
  static QString TranslateColorWords(QString name);

  bool operator==(const TWaveColorScheme& other) const;

  TWaveChannelColors lanes[2];    // "cha" 0 and 1
  TWaveStyleCondition condition;  // "con"
  QColor laneSeparator;           // "ccs": not drawn when transparent
  QString name;                   // "na8"
  qint32 npo = 66;                // "npo": kept and copied, not drawn
  QColor labelBackground;         // "cnb": drawn only when not transparent
  QColor labelText;               // "cna"
  QColor selectedLabelText;       // "bna"
  QColor selectedLabelBackground; // "bns"
  TTimeRulerStyle timeRuler;      // "tru"
  TLevelRulerStyle levelRuler;    // "lru"
  QColor rulerMarkLine;           // "cml"
  QColor endOfAudio;              // "ceo": 2 px line
  QColor cursorFocused;           // "ccf"
  QColor cursorUnfocused;         // "ccn"
  QColor playbackCursor;          // "cpc"
  qint32 cursorWidth = 2;         // "cw"
};
