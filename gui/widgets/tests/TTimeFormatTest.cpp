/*
 * Checks how a ruler's time format is stored, restored and turned into text, and does the same
 * round trip for the ruler style. State is written to a byte array by Written() and read back from
 * an input stream over those bytes. The fields of a format depend on each other: timeFormat is the
 * code in force, and SelectUnit or UpdateBarsFormat has to bring it in line after the unit or the
 * offset has changed. Expected texts often come from QStringFromTime with the same metrics, so
 * those checks compare codes and flags rather than wording. One test works on the three global
 * defaults and has to put them back.
 */
#include "model/audio/TTimeFormat.h"
#include "gui/widgets/TTimeRulerStyle.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

namespace {

// Runs the writer on a fresh binary stream and returns the bytes. Both lambdas and plain functions
// such as WriteTimeRulerFormatSettings can be passed.
QByteArray Written(const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  write(out);
  return out.GetAsByteArray();
}

// Values are chosen to differ from those of a new record, for example bpf 7 instead of 4, so that
// a field lost on the way shows up when records are compared.
TTimeFormat Sample()
{
  TTimeFormat f(96000);
  // The shift needs a 64-bit operand, as shifting an int by 34 is undefined. Cut to 32 bits the
  // value would come back as -7.
  f.offset = -(qint64(1) << 34) - 7; // more than 32 bits, within a day at the highest rate
  f.unit = k_unitTimecode;
  f.timeFormat = kTimeFormatTimecodeUnits;
  f.timecodeFormat = kTimeFormatTimecodeUnits;
  f.clockFormat = kTimeFormatCompact;
  f.metrics.m_framesPerSecond = 29.97;
  f.metrics.m_timecodeFlags = TTimeMetrics::kDropFrame;
  f.metrics.m_music.tempo = 93.5;
  f.bpf = 7;
  return f;
}

} // namespace

TEST(TTimeFormat, NewRecordsHoldTheDefaults)
{
  const TTimeFormat f;
  EXPECT_EQ(f.offset, 0);
  EXPECT_EQ(f.unit, k_unitClock);
  EXPECT_EQ(f.timeFormat, ETimeFormat(0x3c1));
  EXPECT_EQ(f.timecodeFormat, ETimeFormat(2));
  EXPECT_EQ(f.clockFormat, ETimeFormat(0x3c1));
  EXPECT_EQ(f.bpf, 4);
  EXPECT_EQ(f.metrics, TTimeMetrics());
  EXPECT_EQ(TTimeFormat(48000).metrics.m_sampleRate, 48000);
}

TEST(TTimeFormat, WriteThenReadRestoresEveryField)
{
  const TTimeFormat written = Sample();
  TTaggedInputStream in(TTaggedStream::kBinaryMode,
                        Written([&](TTaggedOutputStream& out) { written.WriteState(out, "trf", 2); }));
  TTimeFormat read;
  EXPECT_TRUE(read.RestoreState(in, 0, "trf", 2));
  EXPECT_EQ(read, written);
  // Compared on its own as well, so that a truncated offset is caught without relying on
  // operator==.
  EXPECT_EQ(read.offset, written.offset);
  // The stream is back at its top: a second read finds the section again.
  TTimeFormat again;
  EXPECT_TRUE(again.RestoreState(in, 0, "trf", 2));
  EXPECT_EQ(again, written);
}

TEST(TTimeFormat, MissingTagsKeepTheirValuesAndAMissingSectionChangesNothing)
{
  // The section holds nothing but the unit, so every other field of the record being read has to
  // keep what it had.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written([](TTaggedOutputStream& out) {
                          out.MoveDown("trf");
                          out.SetValue(int(k_unitSamples), "Uni");
                        }));
  TTimeFormat f = Sample();
  f.bpf = 4;
  EXPECT_TRUE(f.RestoreState(in, 0, "trf"));
  EXPECT_EQ(f.unit, k_unitSamples);
  EXPECT_EQ(f.bpf, 4);
  EXPECT_EQ(f.clockFormat, kTimeFormatCompact);

  const TTimeFormat before = Sample();
  TTimeFormat unchanged = before;
  // A section name that is not in the stream makes RestoreState return false with the record
  // untouched.
  EXPECT_FALSE(unchanged.RestoreState(in, 0, "other"));
  EXPECT_EQ(unchanged, before);
}

TEST(TTimeFormat, PositionsTakeTheOffsetOnlyWhenAsked)
{
  TTimeFormat f(1000);
  // Code 4 prints the plain sample count, so the offset is directly visible: 100 + 500 gives
  // "600".
  f.timeFormat = ETimeFormat(4);
  f.offset = 500;
  EXPECT_EQ(f.FormatPosition(100, false), "100");
  EXPECT_EQ(f.FormatPosition(100, true), "600");
  EXPECT_EQ(f.FormatLength(100), "100"); // lengths never
}

TEST(TTimeFormat, SampleCodesPassTheSampleFlag)
{
  // With the sample flag the text is the one made with that flag word.
  TTimeFormat f(48000);
  for (ETimeFormat code : {kTimeFormatSamplesUnits, kTimeFormatClockSamples, kTimeFormatDefault}) {
    f.timeFormat = code;
    // The text flag is derived from the code itself; codes without kTimeSamples must be formatted
    // with no flags.
    const int flags = (code & kTimeSamples) ? kTimeTextSamples : 0;
    EXPECT_EQ(f.FormatPosition(123457, false), QStringFromTime(123457, code, f.metrics, flags));
    EXPECT_EQ(f.FormatLength(123457), QStringFromTime(123457, code, f.metrics, flags));
  }
}

TEST(TTimeFormat, LengthsInBarsCountFromZero)
{
  TTimeFormat f(1000);
  f.metrics.m_music.tempo = 60; // a beat is a second, a bar four seconds
  const struct
  {
    // The position code is swapped for the length code when a length is formatted. The other two
    // codes are used as they are.
    ETimeFormat code;
    QString length;
  } cases[] = {
      {kTimeFormatBarsPosition, QStringFromTime(5000, kTimeFormatBarsLength, f.metrics)},
      {kTimeFormatBarsLength, QStringFromTime(5000, kTimeFormatBarsLength, f.metrics)},
      {ETimeFormat(8), QStringFromTime(5000, ETimeFormat(8), f.metrics)},
  };
  for (const auto& c : cases) {
    f.timeFormat = c.code;
    EXPECT_EQ(f.FormatLength(5000), c.length) << c.code;
  }
  // At 1000 samples per second and 60 bpm a beat is 1000 samples and a bar 4000. 5000 samples are
  // therefore one whole bar plus one beat, with nothing left over.
  EXPECT_EQ(QStringFromTime(5000, kTimeFormatBarsLength, f.metrics), "1:1.000");
}

TEST(TTimeFormat, UnitsSelectTheCodeInForce)
{
  TTimeFormat f;
  // The clock and timecode codes are set first because SelectUnit copies the one that belongs to
  // the unit into timeFormat.
  f.clockFormat = kTimeFormatCompact;
  f.timecodeFormat = kTimeFormatAbsoluteFrames;
  f.SelectUnit(k_unitTimecode);
  EXPECT_EQ(f.timeFormat, kTimeFormatAbsoluteFrames);
  f.SelectUnit(k_unitClock);
  EXPECT_EQ(f.timeFormat, kTimeFormatCompact);
  f.SelectUnit(k_unitSamples);
  EXPECT_EQ(f.timeFormat, ETimeFormat(0x8004));
  f.SelectUnit(k_unitFileSize);
  EXPECT_EQ(f.timeFormat, ETimeFormat(0x8004));
  f.SelectUnit(k_unitBars);
  EXPECT_EQ(f.timeFormat, kTimeFormatBarsPosition);
  // Assigning the offset does not touch timeFormat. Selecting bars again does, and any offset
  // other than 0 calls for the length code.
  f.offset = 10;
  f.SelectUnit(k_unitBars);
  EXPECT_EQ(f.timeFormat, kTimeFormatBarsLength);
}

TEST(TTimeFormat, UpdateBarsFormatActsOnlyOnBarsRulers)
{
  TTimeFormat clock;
  // An offset on a clock ruler changes nothing, and the call returns false.
  clock.offset = 44;
  EXPECT_FALSE(clock.UpdateBarsFormat());
  EXPECT_EQ(clock.timeFormat, kTimeFormatDefault);

  TTimeFormat bars;
  bars.SelectUnit(k_unitBars);
  // The return value tells whether timeFormat changed. With offset 0 SelectUnit has already chosen
  // the position code, so there is nothing to do.
  EXPECT_FALSE(bars.UpdateBarsFormat());
  // A negative offset counts like a positive one. The second call after it returns false because
  // the code already fits.
  bars.offset = -100;
  EXPECT_TRUE(bars.UpdateBarsFormat());
  EXPECT_EQ(bars.timeFormat, kTimeFormatBarsLength);
  EXPECT_FALSE(bars.UpdateBarsFormat());
  bars.offset = 0;
  EXPECT_TRUE(bars.UpdateBarsFormat());
  EXPECT_EQ(bars.timeFormat, kTimeFormatBarsPosition);
}

TEST(TimeRulerFormatSetting, RoundTripsTheThreeDefaultsAndKeepsMissingOnes)
{
  // These are globals shared with other tests. The checks use EXPECT, which carries on after a
  // failure, so the lines at the end that restore them are still reached.
  const TTimeFormat savedMain = defWaveMainTimeRulerFormat;
  const TTimeFormat savedAlt = defWaveAltTimeRulerFormat;
  const TTimeFormat savedMontage = defMontageTimeRulerFormat;

  // Each default gets a different change, so that two sections mixed up on reading would be
  // noticed.
  defWaveMainTimeRulerFormat = Sample();
  defWaveAltTimeRulerFormat.SelectUnit(k_unitSamples);
  defMontageTimeRulerFormat.offset = 12;
  const QByteArray bytes = Written(WriteTimeRulerFormatSettings);
  const TTimeFormat main = defWaveMainTimeRulerFormat;
  const TTimeFormat alt = defWaveAltTimeRulerFormat;
  const TTimeFormat montage = defMontageTimeRulerFormat;

  // Resetting all three makes sure the values compared below come from the stream and not from
  // what was left in memory.
  defWaveMainTimeRulerFormat = defWaveAltTimeRulerFormat = defMontageTimeRulerFormat = TTimeFormat();
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  ReadTimeRulerFormatSettings(in);
  EXPECT_EQ(defWaveMainTimeRulerFormat, main);
  EXPECT_EQ(defWaveAltTimeRulerFormat, alt);
  EXPECT_EQ(defMontageTimeRulerFormat, montage);

  // Only the alternative default stored: the others keep what they hold.
  defWaveMainTimeRulerFormat = defMontageTimeRulerFormat = TTimeFormat();
  // The section is named after the variable it fills.
  TTaggedInputStream partial(TTaggedStream::kBinaryMode, Written([&](TTaggedOutputStream& out) {
                               Sample().WriteState(out, "defWaveAltTimeRulerFormat");
                             }));
  ReadTimeRulerFormatSettings(partial);
  EXPECT_EQ(defWaveMainTimeRulerFormat, TTimeFormat());
  EXPECT_EQ(defWaveAltTimeRulerFormat, Sample());
  EXPECT_EQ(defMontageTimeRulerFormat, TTimeFormat());

  defWaveMainTimeRulerFormat = savedMain;
  defWaveAltTimeRulerFormat = savedAlt;
  defMontageTimeRulerFormat = savedMontage;
}

TEST(TTimeRulerStyle, DefaultsAndRoundTrip)
{
  TTimeRulerStyle style;
  EXPECT_EQ(style.flags, 1);
  EXPECT_EQ(style.font, 2);
  EXPECT_EQ(style.rounding, 0);
  EXPECT_EQ(style.mode, 2);
  EXPECT_EQ(style.tickColor, TTimeRulerStyle::DefaultRulerColor());
  EXPECT_EQ(style.textColor, TTimeRulerStyle::DefaultRulerColor());
  EXPECT_EQ(TTimeRulerStyle::RulerHeightForFont(13), 20);

  // The four numbers all differ from the defaults checked above, and the tick color has an alpha
  // of 40, so the alpha channel must survive too.
  style.flags = 3;
  style.font = 4;
  style.rounding = 2;
  style.tickColor = QColor(10, 20, 30, 40);
  style.textColor = QColor(200, 100, 0);
  style.mode = 1;
  TTaggedInputStream in(TTaggedStream::kBinaryMode,
                        Written([&](TTaggedOutputStream& out) { style.WriteState(out, "tru"); }));
  TTimeRulerStyle read;
  EXPECT_TRUE(read.RestoreState(in, 0, "tru"));
  EXPECT_EQ(read, style);
  TTimeRulerStyle untouched;
  EXPECT_FALSE(untouched.RestoreState(in, 0, "none"));
  EXPECT_EQ(untouched, TTimeRulerStyle());
}
