#include "gui/appkit/TCommonFontSet.h"
#include "gui/waveview/KeptTextLayouts.h"
#include "gui/waveview/RulerLabelTexts.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveMagnetArray.h"
#include "gui/waveview/TimeGridSteps.h"
#include "gui/waveview/tests/FakeMagnetScene.h"
#include "model/audio/TTimeFormat.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMs = TTimeGridSteps::kUnitsPerSecond / 1000;

TTimeFormat Format(int unit, int rate, quint32 code = 0x3c1)
{
  TTimeFormat format(rate);
  format.unit = unit;
  format.timeFormat = ETimeFormat(code);
  return format;
}

} // namespace

TEST(TimeGridSteps, ClockTimeStepsAndSubdivisions)
{
  struct Case
  {
    qint64 minSamples;
    qint64 step;
    int subdivisions;
  };
  const Case cases[] = {
      {3000, 100 * kMs, 10},        // 62.5 ms at 48 kHz
      {48000 * 50, 60000 * kMs, 6}, // 50 s: one minute
      {48000LL * 3000, 3600000 * kMs, 6},
      {48000 * 4, 5000 * kMs, 10},
  };
  for (const Case& c : cases) {
    const TTimeGridSteps grid = ChooseTimeGridSteps(Format(1, 48000), c.minSamples, 0);
    EXPECT_EQ(grid.step, c.step) << c.minSamples;
    EXPECT_EQ(grid.subdivisions, c.subdivisions) << c.minSamples;
    EXPECT_EQ(grid.displayCode, 0x3c1u);
  }
  const TTimeGridSteps fine = ChooseTimeGridSteps(Format(1, 48000), 5, 0);
  EXPECT_LT(fine.step, kMs);
  EXPECT_EQ(fine.displayCode, 0x7c1u);
  EXPECT_EQ(fine.stepSamples, 10); // 200 us at 48 kHz: 9.6 rounds to 10
}

TEST(TimeGridSteps, TimecodeStepsSnapToFrames)
{
  auto timecode = [](quint32 code) {
    TTimeFormat format = Format(2, 48000, code);
    format.metrics.m_framesPerSecond = 25;
    return format;
  };
  // A 30 ms table step: one frame (40 ms), or 30 ms with quarter frames.
  const qint64 samples30ms = 48 * 25; // 25 ms asks for the 30 ms step
  EXPECT_EQ(ChooseTimeGridSteps(timecode(0x2), samples30ms, 0).step, 40 * kMs);
  EXPECT_EQ(ChooseTimeGridSteps(timecode(0x802), samples30ms, 0).step, 30 * kMs);
  // A 100 ms table step: three frames.
  EXPECT_EQ(ChooseTimeGridSteps(timecode(0x2), 48 * 70, 0).step, 120 * kMs);
  // One second and more is kept.
  EXPECT_EQ(ChooseTimeGridSteps(timecode(0x2), 48000 * 2, 0).step, 2000 * kMs);
}

TEST(TimeGridSteps, SamplesBarsAndUnknownUnits)
{
  struct Case
  {
    qint64 minSamples;
    qint64 step;
    int subdivisions;
  };
  const Case cases[] = {{5, 5, 5}, {6, 10, 10}, {120, 200, 10}, {760, 1000, 10}, {700, 750, 10}};
  for (const Case& c : cases) {
    const TTimeGridSteps grid = ChooseTimeGridSteps(Format(3, 44100), c.minSamples, 0);
    EXPECT_EQ(grid.step, c.step) << c.minSamples;
    EXPECT_EQ(grid.stepSamples, c.step);
    EXPECT_EQ(grid.subdivisions, c.subdivisions);
  }
  // The first position lies one step before the aligned start.
  EXPECT_EQ(ChooseTimeGridSteps(Format(3, 44100), 150, 1234).firstValue, 800);
  // A unit the ruler does not know is drawn as samples.
  const TTimeGridSteps unknown = ChooseTimeGridSteps(Format(9, 44100), 150, 0);
  EXPECT_EQ(unknown.unit, 3);
  EXPECT_EQ(unknown.step, 200);
  // Bars and beats at 120 bpm, 4/4, 480 ticks: one beat is 22050 samples.
  const TTimeGridSteps beats = ChooseTimeGridSteps(Format(4, 44100), 30000, 0);
  // 30000 samples are 653 ticks: more than a beat, less than a bar, so the
  // step is two beats.
  EXPECT_EQ(beats.step, 960);
  EXPECT_EQ(beats.stepSamples, 44100);
  // More than a bar: whole bars.
  EXPECT_EQ(ChooseTimeGridSteps(Format(4, 44100), 100000, 0).step, 1920 * 2);
}

namespace {

struct TRulerFixture
{
  TViewZoom zoom;
  TTimeFormat format = Format(3, 44100);
  TTimeRulerStyle style;
  QImage image{2400, 30, QImage::Format_RGB32};

  std::vector<int> Paint(frame_t start, TAbstractMagnetArray* magnets = nullptr)
  {
    image.fill(Qt::white);
    TTimeRulerPainter ruler(&zoom, style, Qt::white);
    ruler.m_format = &format;
    QPainter painter(&image);
    std::vector<int> ticks{-7}; // emptied first
    PaintTimeGrid(ruler, painter, start, QRect(0, 0, 2400, 30), nullptr, &ticks, magnets);
    return ticks;
  }
};

} // namespace

TEST(PaintTimeGrid, MajorTicksEveryStepInEveryUnit)
{
  TRulerFixture f;
  f.zoom.SetSteps(1, 0);
  for (int unit : {1, 2, 3, 4, 5, 0, 77}) {
    SCOPED_TRACE(unit);
    f.format.unit = unit;
    const std::vector<int> ticks = f.Paint(0);
    ASSERT_GE(ticks.size(), 2u);
    const int spacing = ticks[1] - ticks[0];
    EXPECT_GT(spacing, 0);
    for (size_t i = 1; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i] - ticks[i - 1], spacing, 1);
    EXPECT_GE(ticks.front(), 0);
    EXPECT_LE(ticks.back(), 2400);
  }
}

TEST(PaintTimeGrid, PositionsBeforeTheStartNeedAnOrigin)
{
  TRulerFixture f;
  f.zoom.SetSteps(1, 0);
  f.format.unit = 3;
  // Scrolled left of the file start: without an origin nothing left of the
  // start is labelled or ticked.
  std::vector<int> ticks = f.Paint(-300);
  ASSERT_FALSE(ticks.empty());
  EXPECT_GE(ticks.front(), 300);
  f.format.offset = 1000;
  ticks = f.Paint(-300);
  EXPECT_LT(ticks.front(), 300);
}

TEST(PaintTimeGrid, TicksBecomeMagnetsOncePerRefresh)
{
  TFakeMagnetScene scene;
  scene.samplesPerColumn = 1;
  scene.visible = 2400;
  scene.length = 10000;
  scene.selEnd = scene.selStart - 1;
  TWaveMagnetArray magnets(scene);
  TRulerFixture f;
  f.zoom.SetSteps(1, 0);
  const std::vector<int> ticks = f.Paint(0, &magnets);
  ASSERT_EQ(magnets.Magnets().size(), 5 + ticks.size());
  EXPECT_EQ(magnets.Magnets()[5].kind, TAbstractMagnetArray::kTimeTick);
  EXPECT_EQ(magnets.Magnets()[5].rect.left(), ticks[0]);
  EXPECT_EQ(magnets.Magnets()[6].position, ticks[1]);
  f.Paint(0, &magnets); // already filled: nothing more
  EXPECT_EQ(magnets.Magnets().size(), 5 + ticks.size());
}

TEST(PaintTimeGrid, TickLengthsAtMajorMiddleAndMinor)
{
  TRulerFixture f;
  f.zoom.SetSteps(1, 0);
  f.format.unit = 3;
  f.style.flags = 2; // own colours
  f.style.tickColor = Qt::black;
  f.style.textColor = Qt::white; // labels invisible on white
  const std::vector<int> ticks = f.Paint(0);
  ASSERT_GE(ticks.size(), 2u);
  const int step = ticks[1] - ticks[0];
  auto tickTop = [&](int x) {
    for (int y = 0; y < 30; ++y)
      if (f.image.pixel(x, y) == qRgb(0, 0, 0))
        return y;
    return -1;
  };
  const int major = tickTop(ticks[0]);
  const int middle = tickTop(ticks[0] + step / 2);
  const int minor = tickTop(ticks[0] + step / 10);
  EXPECT_GE(major, 0);
  EXPECT_LT(major, middle);
  EXPECT_LT(middle, minor);
}

// Kept layouts draw the pixels drawText draws, the first time, from the
// kept layout and from the kept picture, in every numbered font and style,
// on plain and patterned grounds, at any point, inside and across a clip and
// the image's edges, in another pen, with texts that shape alike and apart.
TEST(TKeptTextLayouts, DrawLikeDrawText)
{
  const QString texts[] = {QStringLiteral("0:00:05.000"), QStringLiteral("1 h 23 mn 45 s"),
                           QStringLiteral("AVAWfi ffl"),  QStringLiteral("12.5 KB"),
                           QStringLiteral("Ťřé ąß"),      QStringLiteral("")};
  const QColor pens[] = {QColor(40, 30, 20), QColor(40, 30, 20), QColor(250, 250, 250)};
  for (int number = 0; number < 10; ++number)
    for (int style : {0, 1, 2}) {
      const QFont font = TCommonFontSet::Font(number, style);
      for (const QString& text : texts)
        for (const QPoint at :
             {QPoint(3, 30), QPoint(-4, 17), QPoint(40, 45), QPoint(61, 76), QPoint(200, 40)})
          for (bool patterned : {false, true})
            for (int round = 0; round < 3; ++round) {
              if (round == 0 && at.x() == 3)
                TKeptTextLayouts::ForgetAll(); // drawn the first time, then again
              SCOPED_TRACE(testing::Message() << "font " << number << ", style " << style << ", "
                                              << text.toStdString() << " at " << at.x() << ", " << at.y()
                                              << (patterned ? ", patterned" : "") << ", round " << round);
              QImage expected(320, 80, QImage::Format_RGB32), drawn(expected.size(), expected.format());
              for (QImage* image : {&expected, &drawn}) {
                image->fill(qRgb(230, 235, 240));
                QPainter painter(image);
                if (patterned)
                  painter.fillRect(image->rect(), QBrush(QColor(20, 90, 160), Qt::DiagCrossPattern));
                if (at.x() == 200)
                  painter.setClipRect(QRect(0, 0, 250, 80)); // long labels run past the clip
                painter.setFont(font);
                painter.setPen(pens[round]);
                if (image == &expected)
                  painter.drawText(at, text);
                else
                  TKeptTextLayouts(font).Draw(painter, at, text);
              }
              EXPECT_EQ(drawn, expected);
              EXPECT_EQ(TKeptTextLayouts(font).Advance(text), QFontMetrics(font).horizontalAdvance(text));
            }
    }
}

// Kept label texts are the texts QStringFromTime writes, whichever format,
// metrics and flags were asked for last: formats that share positions but
// differ in one field of their metrics, their code or their flags, taken in
// turn, more of them than are kept, each position asked for twice.
TEST(RulerTimeText, TheTextsOfQStringFromTime)
{
  TTimeMetrics plain(44100), otherRate(48000), pal(44100), drop(44100), slow(44100), waltz(44100);
  pal.m_framesPerSecond = 25;
  drop.m_framesPerSecond = 29.97;
  drop.m_timecodeFlags = TTimeMetrics::kDropFrame;
  slow.m_music.tempo = 90;
  waltz.m_music.beatsPerBar = 3;
  struct TCase
  {
    ETimeFormat format;
    TTimeMetrics metrics;
    int flags;
  };
  const TCase cases[] = {{kTimeFormatDefault, plain, 0},
                         {kTimeFormatDefault, otherRate, 0},
                         {kTimeFormatClockSeconds, plain, 0},
                         {kTimeFormatClockSamples, plain, kTimeTextSamples},
                         {kTimeFormatClockSamples, plain, 0},
                         {kTimeFormatCompact, pal, 0},
                         {kTimeFormatCompact, drop, 0},
                         {kTimeFormatCompact, plain, 0},
                         {kTimeFormatTimecodeUnits, pal, 0},
                         {kTimeFormatAbsoluteFrames, drop, 0},
                         {kTimeFormatSamplesUnits, plain, kTimeTextSamples},
                         {kTimeFormatBarsPosition, plain, 0},
                         {kTimeFormatBarsPosition, slow, 0},
                         {kTimeFormatBarsPosition, waltz, 0},
                         {kTimeFormatBarsLength, waltz, 0},
                         {kTimeFormatDefault, plain, kTimeTextSigned}};
  const frame_t positions[] = {0, 1, 441, 44100, 48000, 1234567, 158760000, -44100, -1};
  for (int round = 0; round < 2; ++round)
    for (frame_t position : positions)
      for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << std::hex << quint32(c.format) << std::dec << ", rate "
                                        << c.metrics.m_sampleRate << ", flags " << c.flags << ", at "
                                        << position << ", round " << round);
        EXPECT_EQ(RulerTimeText(position, c.format, c.metrics, c.flags),
                  QStringFromTime(double(position), c.format, c.metrics, c.flags));
      }
}

// A kept picture stands in only on a ground of one colour: one pixel of
// another colour anywhere under the text, at every column of its box and
// at its top and bottom rows, keeps the text drawn over it as drawText
// draws it.
TEST(TKeptTextLayouts, OneOddPixelOfTheGroundIsKept)
{
  const QFont font = TCommonFontSet::Font(2, 0);
  const QString text = QStringLiteral("00 h 01 mn 05 s 000 ms");
  const QPoint at(20, 30);
  const QRect box = QFontMetrics(font).boundingRect(text).translated(at);
  std::vector<QPoint> specks;
  for (int x = box.left() - 2; x <= box.right() + 2; ++x)
    specks.emplace_back(x, box.center().y());
  for (int x = box.left(); x <= box.right(); x += 5) {
    specks.emplace_back(x, box.top());
    specks.emplace_back(x, box.bottom());
  }
  TKeptTextLayouts::ForgetAll();
  for (const QPoint& speck : specks) {
    SCOPED_TRACE(testing::Message() << "speck at " << speck.x() << ", " << speck.y());
    QImage expected(box.right() + 40, 60, QImage::Format_RGB32), drawn(expected.size(), expected.format());
    for (QImage* image : {&expected, &drawn}) {
      image->fill(qRgb(230, 235, 240));
      image->setPixel(speck, qRgb(230, 235, 241));
      QPainter painter(image);
      painter.setFont(font);
      painter.setPen(QColor(40, 30, 20));
      if (image == &expected) {
        painter.drawText(at, text);
      } else {
        // Seen before on a plain ground, so that its picture is kept.
        QImage plain(expected.size(), expected.format());
        plain.fill(qRgb(230, 235, 240));
        QPainter before(&plain);
        before.setFont(font);
        before.setPen(QColor(40, 30, 20));
        TKeptTextLayouts(font).Draw(before, at, text);
        TKeptTextLayouts(font).Draw(before, at, text);
        TKeptTextLayouts(font).Draw(painter, at, text);
      }
    }
    EXPECT_EQ(drawn, expected);
  }
}
