#pragma once

#include "foundation/core/TimeTexts.h"
#include "model/audio/AudioTypes.h"

#include <QMetaType>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// The unit chosen on a time ruler; each selects the code in force.
enum ETimeRulerUnit : qint32
{
  k_unitClock = 1,
  k_unitTimecode = 2,
  k_unitSamples = 3,
  k_unitBars = 4,
  k_unitFileSize = 5,
};

// How a document presents positions and lengths: the unit of its ruler, the
// code in force (every text of the record is made with it), the remembered
// timecode and clock variants, the metrics and the offset that moves the
// ruler's zero point. A plain value, copied by views, documents and
// settings.
class TTimeFormat
{
public:
  TTimeFormat() = default;
  // The integer is the metrics' sample rate.
  explicit TTimeFormat(int sampleRate) : metrics(sampleRate) {}

  // A section (tag, index) holding "Off", "Uni", "Tim", "Clk", "tc", "bpf"
  // and the metrics under "tm". Reading keeps the present value of every
  // missing tag; a missing section changes nothing and answers false.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, int context, const char* tag, int index = 0);

  // The position (plus the offset when asked) in the code in force.
  QString FormatPosition(frame_t position, bool useOffset, int flags = 0) const;
  // A length: never offset, and counted from 0 in bars and beats.
  QString FormatLength(frame_t length) const;

  // Makes the code in force follow the unit just chosen.
  void SelectUnit(ETimeRulerUnit newUnit);
  // For a bars-and-beats ruler, the position form at offset 0 and the length
  // form otherwise; true when the code changed.
  bool UpdateBarsFormat();

  bool operator==(const TTimeFormat& other) const;
  bool operator!=(const TTimeFormat& other) const { return !(*this == other); }

  frame_t offset = 0;
  qint32 unit = k_unitClock;
  ETimeFormat timeFormat = kTimeFormatDefault;
  ETimeFormat timecodeFormat = kTimeTimecode;
  ETimeFormat clockFormat = kTimeFormatDefault;
  TTimeMetrics metrics;
  qint32 bpf = 4; // stored and copied with the record; nothing here reads it
};

// The defaults that views and montages without a stored format take; kept
// in the named setting "TimeRulerFormat".
extern TTimeFormat defWaveMainTimeRulerFormat;
extern TTimeFormat defWaveAltTimeRulerFormat;
extern TTimeFormat defMontageTimeRulerFormat;

// The callbacks of the "TimeRulerFormat" setting.
void ReadTimeRulerFormatSettings(TTaggedInputStream& stream);
void WriteTimeRulerFormatSettings(TTaggedOutputStream& stream);

Q_DECLARE_METATYPE(ETimeFormat)
Q_DECLARE_METATYPE(TTimeMetrics)
