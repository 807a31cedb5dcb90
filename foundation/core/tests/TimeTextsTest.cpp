/*
 * Checks the conversions between counts of sample frames and time texts, in both directions, and
 * the arithmetic of the metrics they depend on. The tests of texts compare fixed strings first,
 * then feed the produced text back through the reader and expect it to reproduce itself. The
 * metrics are also written to a tagged stream and restored, and tempo is derived from bars and
 * checked by converting the bars back to seconds.
 */
#include "foundation/core/TimeTexts.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The musical fields keep their defaults, so the bar and beat rows below rest on the default tempo
// and meter.
TTimeMetrics Metrics(double rate, double fps = 30, qint32 flags = 0)
{
  TTimeMetrics m;
  m.m_sampleRate = rate;
  m.m_framesPerSecond = fps;
  m.m_timecodeFlags = flags;
  return m;
}

} // namespace

TEST(TimeTexts, NamedCodesGiveTheirTexts)
{
  struct Case
  {
    quint32 format;
    TTimeMetrics metrics;
    double frames;
    const char* text;
  };
  const TTimeMetrics ms = Metrics(1000);
  // Times are frame counts at the row's own rate: at 1000 Hz a frame is a millisecond, so 3723456
  // is 1 h 2 mn 3.456 s. At 48000 Hz and 25 fps a timecode frame lasts 1920 samples, so the half
  // second in 61.5 s is 12.5 frames and shows as 12. The extra 480 samples are a quarter of a
  // frame (".1"), 960 are half of one (".50"). In the last row 0.25 s is half a beat, 240 ticks.
  const Case cases[] = {
      {0x3c1, ms, 3723456, "01 h 02 mn 03 s 456 ms"},
      {0x1c1, ms, 3723456, "01 h 02 mn 03 s"},
      {0x3c5, Metrics(44100), 44100 * 2 + 100, "00 h 00 mn 02 s 002 ms 012 smp"},
      {0x181, ms, 7384000, "123 mn 04 s"},
      {2, Metrics(48000, 25), 48000 * 61.5, "00:01:01.12"},
      {0x2c002, Metrics(48000, 25), 48000, "00:00:01.00 TC"},
      {0x140002, Metrics(44100, 75), 44100 + 588, "00:00:01.01"},
      {0x2 | 0x800, Metrics(48000, 25), 1920 + 480, "00:00:00.01.1"},
      {0x2 | 0x1000, Metrics(48000, 25), 1920 + 960, "00:00:00.01.50"},
      {0x1004002, Metrics(48000, 25), 48000 * 10, "250"},
      {4, Metrics(44100), 123456, "123456"},
      {0x8004, Metrics(44100), -5, "-5 smp"},
      {0x400008, Metrics(44100), 0, "1:1.000"},
      {0x800008, Metrics(44100), 44100 * 2.5, "1:1.000"}, // 120 bpm, 4/4: 2.5 s = one bar and one beat
      {8, Metrics(44100), 44100 * 0.25 + 441 * 0, "0:0.240"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QStringFromTime(c.frames, ETimeFormat(c.format), c.metrics), c.text) << std::hex << c.format;

  EXPECT_EQ(QStringFromTime(-1500, kTimeFormatDefault, ms), "-00 h 00 mn 01 s 500 ms");
  EXPECT_EQ(QStringFromTime(1500, kTimeFormatDefault, ms, kTimeTextSigned), "+00 h 00 mn 01 s 500 ms");
  EXPECT_EQ(TimeToString(1500, kTimeFormatDefault, ms).qString(), "00 h 00 mn 01 s 500 ms");
  // A format code of 0 selects no field at all and gives an empty text.
  EXPECT_TRUE(QStringFromTime(1, ETimeFormat(0), ms).isEmpty());
}

TEST(TimeTexts, EveryNamedCodeReadsBackItsOwnText)
{
  const quint32 codes[] = {0x3c1, 0x1c1,  0x3c5, 0x180002, 0x140002, 2,           0x2c002,      0x1004002,
                           4,     0x8004, 8,     0x400008, 0x800008, 0x2 | 0x800, 0x2 | 0x1000, 0x1 | 0x400};
  const TTimeMetrics metrics[] = {Metrics(44100, 75), Metrics(48000, 25), Metrics(96000, 30)};
  for (quint32 code : codes) {
    for (const TTimeMetrics& m : metrics) {
      // Besides zero and a single frame, the values cover just over an hour at 44100 Hz with 17
      // odd samples, and a negative time for the sign.
      for (double frames : {0.0, 1.0, 12345.0, 44100.0 * 3725.0 + 17, -9600.0}) {
        const QString text = QStringFromTime(frames, ETimeFormat(code), m);
        double back = -1;
        ASSERT_TRUE(TimeTextToFrames(text, ETimeFormat(code), m, &back))
            << std::hex << code << " " << text.toStdString();
        // The text holds the time at the format's resolution: reading it
        // back gives the same text.
        EXPECT_EQ(QStringFromTime(back, ETimeFormat(code), m), text) << std::hex << code;
        // Magnitudes are compared because cutting goes toward zero for negative times too; 1e-6
        // absorbs floating-point noise. Code 2 at 48000 Hz and 25 fps shows 12345 as 6 whole
        // frames, which is 11520 samples.
        EXPECT_LE(std::fabs(back), std::fabs(frames) + 1e-6) << "times are cut, never rounded up";
      }
    }
  }
  double frames;
  EXPECT_FALSE(TimeTextToFrames("12:00", kTimeFormatDefault, Metrics(1000), &frames));
  EXPECT_FALSE(TimeTextToFrames("", ETimeFormat(4), Metrics(1000), &frames));
  // Unpadded numbers are read as well: 3600000 + 120000 + 3000 + 4 = 3723004.
  ASSERT_TRUE(TimeTextToFrames("1 h 2 mn 3 s 4 ms", kTimeFormatDefault, Metrics(1000), &frames));
  EXPECT_EQ(frames, 3723004);
}

TEST(TimeTexts, DropFrameTimecodeSkipsFrameNumbers)
{
  const TTimeMetrics df = Metrics(48000, 29.97, TTimeMetrics::kDropFrame);
  const auto text = [&](qint64 count) {
    // One sample past the frame's start keeps a rounding error from cutting the text to the
    // previous frame; a frame lasts about 1601.6 samples, so the count stays the same.
    return QStringFromTime(count * 48000 / 29.97 + 1, ETimeFormat(2), df);
  };
  // Numbers 00 and 01 are skipped at each minute except every tenth. Count 1800 is therefore
  // labelled .02, and ten minutes hold 10 * 1800 - 9 * 2 = 17982 frames.
  EXPECT_EQ(text(1799), "00:00:59.29");
  EXPECT_EQ(text(1800), "00:01:00.02");
  EXPECT_EQ(text(17982), "00:10:00.00") << "every tenth minute keeps its first frames";
  double frames;
  ASSERT_TRUE(TimeTextToFrames("00:01:00.02", ETimeFormat(2), df, &frames));
  EXPECT_NEAR(frames * 29.97 / 48000, 1800, 1e-6);
}

TEST(TimeTexts, MillisecondTexts)
{
  // Below a minute the seconds keep three digits in all, as in 1.50 and 12.5; from a minute on the
  // fraction goes.
  const std::pair<qint64, const char*> cases[] = {{0, "0 ms"},           {850, "850 ms"},
                                                  {1500, "1.50 s"},      {12500, "12.5 s"},
                                                  {125000, "2 mn 05 s"}, {3725000, "1 h 02 mn 05 s"},
                                                  {-2000, "-2.00 s"}};
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(StringFromMilliseconds(ms), text) << ms;
}

TEST(TTimeMetrics, ConversionsAndStreams)
{
  TTimeMetrics m(48000);
  EXPECT_EQ(m.FramesToMs(48000), 1000);
  EXPECT_EQ(m.MsToFrames(500), 24000);
  // One frame short of two hours counts as one whole hour.
  EXPECT_EQ(m.FramesToHours(48000.0 * 3600 * 2 - 1), 1);
  EXPECT_EQ(FramesFromMilliseconds(10, 44100), 441);
  EXPECT_DOUBLE_EQ(m.m_music.BarsToSeconds(1, 1, 240), 2.0 + 0.5 + 0.25);

  m.m_framesPerSecond = 29.97;
  m.m_timecodeFlags = TTimeMetrics::kDropFrame;
  m.m_music.tempo = 97.5;
  m.m_music.beatsPerBar = 7;
  m.m_music.beatUnit = 8;
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "T");
  m.WriteState(out, "tm", 2);
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());
  TTimeMetrics back;
  // Asking for version 0 of a state written as version 2 must fail, leave the object at its
  // defaults, and still let the next call read the same stream.
  EXPECT_FALSE(back.RestoreState(in, "tm", 0));
  EXPECT_EQ(back, TTimeMetrics());
  ASSERT_TRUE(back.RestoreState(in, "tm", 2));
  EXPECT_EQ(back, m);
}

TEST(TMusicMetrics, TheTempoAtWhichBarsLastADurationReadsBackThroughTheBars)
{
  struct TCase
  {
    qint32 beatsPerBar, beatUnit;
    double seconds, bars, beats, ticks, tempo;
  };
  const TCase cases[] = {
      {4, 4, 8.0, 4, 0, 0, 120.0},  // 16 quarters in 8 s
      {3, 4, 6.0, 2, 1, 0, 70.0},   // 7 quarters in 6 s
      {6, 8, 3.0, 1, 0, 0, 60.0},   // six eighths: 3 quarters in 3 s
      {4, 4, 1.0, 0, 0, 240, 30.0}, // half a quarter in 1 s
      {4, 4, 0.0, 4, 0, 0, 97.0},   // no duration: the tempo stays
      {4, 4, 5.0, 0, 0, 0, 97.0},   // no count: the tempo stays
  };
  for (const auto& c : cases) {
    TMusicMetrics metrics;
    // A start value that no computed row yields, so an untouched tempo can be told from a derived
    // one.
    metrics.tempo = 97.0;
    metrics.beatsPerBar = c.beatsPerBar;
    metrics.beatUnit = c.beatUnit;
    const double tempo = metrics.TimeToTempo(c.seconds, c.bars, c.beats, c.ticks);
    EXPECT_NEAR(tempo, c.tempo, 1e-9) << c.seconds << " s, " << c.bars << " bars";
    // Rows that kept their tempo have no duration or no count, so there is nothing to convert
    // back.
    if (c.seconds > 0 && tempo != 97.0) {
      metrics.tempo = tempo;
      EXPECT_NEAR(metrics.BarsToSeconds(c.bars, c.beats, c.ticks), c.seconds, 1e-9);
    }
  }
}
