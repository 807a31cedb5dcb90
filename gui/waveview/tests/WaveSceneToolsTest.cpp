// The play tool, the pencil and the ruler's playback over views of audio
// files opened from generated Wave files.
#include "foundation/core/TUndoMemento.h"
#include "gui/appkit/TMouseAction.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/tests/ViewPlaybackFakes.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

namespace {

using WaveTestAudio::TChannels;

// Generates a file under a new path and opens it as a document. The formats are installed before
// each opening, so that call has to tolerate being repeated.
std::unique_ptr<TWave> WaveFile(int channels, qint32 format = kFormatInt16LE, frame_t frames = 20000)
{
  InstallAudioFormats();
  return WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(), channels, format, frames,
                                          WaveTestAudio::ExactLevel);
}

// The base shows and settles the view first; the tool is set in the constructor body, once the
// preferences without zero-crossing snapping exist.
struct TToolHarness : TViewHarness
{
  TTestWaveEditorPreferences editorPreferences{NoZeroCrossings()};

  explicit TToolHarness(std::unique_ptr<TWave> shown, int tool = TWaveView::kToolTimeSelection)
      : TViewHarness(std::move(shown))
  {
    view->SetTool(tool);
  }
  // A point in the band at the level (full scale +-1).
  QPoint AtLevel(int x, int band, double level) const { return QPoint(x, Scene().LevelToY(band, level)); }
  int RulerY() const { return Scene().GetLayout().rulerHeight - 2; }
  // The action of the gesture in progress. Tests call its OnTimer() by hand, so that scrubbing
  // advances without waiting for a real timer.
  TMouseAction* Action() const { return Scene().GetMouseObserver().Action(); }
};

} // namespace

TEST(WaveScenePencil, AStrokeRedrawsTheChannelOfItsBandInEveryFormat)
{
  for (const WaveTestAudio::TWaveFileFormat& format : WaveTestAudio::kWaveFileFormats) {
    for (const int channels : {1, 2, 6}) {
      // The second band of a stereo file draws its second channel.
      for (const int band : channels == 2 ? std::vector<int>{0, 1} : std::vector<int>{0}) {
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, band " << band);
        TToolHarness h(WaveFile(channels, format.format), TWaveView::kToolPen);
        const TChannels before = WaveTestAudio::ReadChannels(h.Doc());
        const QPoint from = h.AtLevel(100, band, 0.5), to = h.AtLevel(300, band, -0.5);
        h.Press(from);
        h.Move(h.AtLevel(200, band, 0.25));
        h.Move(to);
        // Press and two moves make three points. They belong to the scene until the release, which
        // writes them into the audio and empties the list.
        EXPECT_EQ(h.Scene().PencilPoints().size(), 3u) << "the stroke shows while it is drawn";
        h.Release(to);
        EXPECT_TRUE(h.Scene().PencilPoints().empty());

        // The whole stroke is one undo step, not one for each segment.
        ASSERT_EQ(h.Doc().GetNumUndoableOperations(), 1);
        EXPECT_EQ(WaveTestAudio::LatestUndoStepName(h.Doc()), "Redraw samples");
        const TChannels after = WaveTestAudio::ReadChannels(h.Doc());
        const frame_t first = h.At(100), middle = h.At(200), last = h.At(300);
        for (int c = 0; c < channels; ++c) {
          // The pencil changes the channel whose index equals the band. With six channels in one
          // band that is the first, and the other five must come out unchanged.
          if (c != band) {
            WaveTestAudio::ExpectSameSamples({after[size_t(c)]}, {before[size_t(c)]});
            continue;
          }
          // The expected level is read back from the pixel row, not taken as 0.5, because a row
          // can stand for a slightly different level than the one asked for.
          EXPECT_NEAR(after[size_t(c)][size_t(first)], h.Scene().YToLevel(band, from.y()), 1e-6);
          EXPECT_NEAR(after[size_t(c)][size_t(middle)],
                      h.Scene().YToLevel(band, h.AtLevel(200, band, 0.25).y()), 1e-6);
          EXPECT_NEAR(after[size_t(c)][size_t(last)], h.Scene().YToLevel(band, to.y()), 1e-6);
          // Straight between the points, untouched outside them.
          const frame_t between = (first + middle) / 2;
          EXPECT_NEAR(after[size_t(c)][size_t(between)],
                      (after[size_t(c)][size_t(first)] + after[size_t(c)][size_t(middle)]) / 2, 1e-3);
          // The samples directly beside the stroke show that it ends exactly on its first and last
          // point.
          EXPECT_EQ(after[size_t(c)][size_t(first - 1)], before[size_t(c)][size_t(first - 1)]);
          EXPECT_EQ(after[size_t(c)][size_t(last + 1)], before[size_t(c)][size_t(last + 1)]);
        }
      }
    }
  }
}

TEST(WaveScenePencil, ShiftDrawsBothChannelsAndGoingBackRedrawsThePassage)
{
  TToolHarness h(WaveFile(2), TWaveView::kToolPen);
  const int y = h.Scene().LevelToY(0, 0.5);
  h.Press(QPoint(100, y), Qt::ShiftModifier);
  h.Move(QPoint(300, y));
  // Back to 200, at another level: the points from 200 on are drawn again.
  h.Move(QPoint(200, h.Scene().LevelToY(0, -0.5)));
  const std::vector<QPoint>& points = h.Scene().PencilPoints();
  // The points stay ordered by x, not by time: drawn as 100, 300, 200, they are kept as 100, 200,
  // 300. The point at 300 survives the way back with its old level.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].x(), 100);
  EXPECT_EQ(points[1], QPoint(200, h.Scene().LevelToY(0, -0.5)));
  EXPECT_EQ(points[2].x(), 300);
  // The release is at the height of level 0.5, yet -0.5 is expected at column 200: the release
  // itself adds no point.
  h.Release(QPoint(200, y), Qt::ShiftModifier);
  const TChannels after = WaveTestAudio::ReadChannels(h.Doc());
  for (size_t c = 0; c < 2; ++c) {
    EXPECT_NEAR(after[c][size_t(h.At(200))], -0.5, 0.01) << "channel " << c;
    EXPECT_NEAR(after[c][size_t(h.At(300))], 0.5, 0.01) << "channel " << c;
  }
}

TEST(WaveScenePencil, AStrokePastTheEndWritesUpToTheLastSample)
{
  // A short file: its end lies inside the view.
  TToolHarness h(WaveFile(1, kFormatFloat32LE, 3000), TWaveView::kToolPen);
  // 3000 frames at 7.5 samples per pixel take about 400 columns, so the file ends inside the view
  // with empty space behind it.
  h.Scene().SetZoom(0, 0, false, 3000.0 / 400);
  const int end = h.Column(2999);
  ASSERT_LT(end, h.Scene().width() - 50);
  const int y = h.Scene().LevelToY(0, 0.75);
  // Half of the 80 pixels lie behind the end. That part must neither lengthen the file nor keep
  // the last sample, index 2999, from being drawn.
  h.Press(QPoint(end - 40, y));
  h.Move(QPoint(end + 40, y));
  h.Release(QPoint(end + 40, y));
  EXPECT_EQ(h.Doc().GetLength(), 3000);
  const TChannels after = WaveTestAudio::ReadChannels(h.Doc());
  EXPECT_NEAR(after[0][2999], 0.75, 0.01);
  EXPECT_NEAR(after[0][size_t(h.At(end - 20))], 0.75, 0.01);
}

TEST(WaveScenePlayTool, PlaysTheChannelsOfThePressedZoneUntilRelease)
{
  struct TCase
  {
    const char* name;
    int channels;
    int band;
    int dy; // from the band's centre line
    quint64 played;
  };
  // The mask has one bit per channel, so 0x3F stands for all six. A negative dy is above the
  // centre line. In stereo the halves that face each other play both channels; mono gives 1 even
  // in the lower half, where a first stereo band gives 3.
  const TCase cases[] = {{"mono", 1, 0, 10, 1},
                         {"upper half of the first band", 2, 0, -10, 1},
                         {"lower half of the first band", 2, 0, 10, 3},
                         {"upper half of the second band", 2, 1, -10, 3},
                         {"lower half of the second band", 2, 1, 10, 2},
                         {"six channels, upper half: one band holds them all", 6, 0, -10, 0x3F},
                         {"six channels, lower half", 6, 0, 10, 0x3F}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TToolHarness h(WaveFile(c.channels, kFormatInt24LE), TWaveView::kToolPlay);
    TPlaybackStarts playback;
    const QPoint p(250, h.Scene().GetLayout().centreLine[c.band] + c.dy);
    h.Press(p);
    ASSERT_EQ(playback.starts.size(), 1u);
    EXPECT_EQ(playback.starts[0].start, h.At(250));
    EXPECT_EQ(playback.starts[0].channels, c.played);
    // Moving while the tool plays starts nothing new, and the release 40 pixels further on stops
    // once. The cursor still goes to column 250 and not 290.
    h.Move(p + QPoint(40, 0));
    h.Release(p + QPoint(40, 0));
    EXPECT_EQ(playback.stops, 1);
    EXPECT_EQ(h.Doc().GetCursor(), h.At(250)) << "the cursor goes where playing began";
  }
}

TEST(WaveSceneRuler, ThePlayToolPlaysFromTheRulerAndScrubs)
{
  TToolHarness h(WaveFile(2), TWaveView::kToolPlay);
  TPlaybackStarts playback;
  TFakePlayback engine;
  TScopedViewPreferences preferences;
  const int y = h.RulerY();
  h.Press(QPoint(100, y));
  ASSERT_EQ(playback.starts.size(), 1u);
  EXPECT_EQ(playback.starts[0].kind, EPlayKind::kFromHintToEnd) << "from the pressed sample to the end";
  EXPECT_EQ(playback.starts[0].start, h.At(100));
  // The fake does not begin to play by itself, so the test reports the file as playing after the
  // start was recorded.
  engine.m_playing = &h.Doc();
  ASSERT_TRUE(h.Action());

  // Playback already starts at the pressed sample: the first tick leaves it
  // there. Later moves wait for the delay, and an unchanged position does
  // not move playback again.
  h.Action()->OnTimer();
  // The test uses -1 for "no move requested" and puts it back before each later check that relies
  // on it.
  EXPECT_EQ(engine.m_movedTo, -1) << "not sent back to where it started";
  h.Move(QPoint(160, y));
  h.Action()->OnTimer();
  EXPECT_EQ(engine.m_movedTo, -1) << "within the delay";
  // With no delay the very next tick may move playback, so the test does not have to sleep.
  preferences.preferences.scrubberDelayMs = 0;
  h.Action()->OnTimer();
  EXPECT_EQ(engine.m_movedTo, h.At(160));
  engine.m_movedTo = -1;
  h.Move(QPoint(160, y));
  h.Action()->OnTimer();
  EXPECT_EQ(engine.m_movedTo, -1) << "the position did not change";
  h.Release(QPoint(160, y));
  // Unlike playing in a band, which returns the cursor to the pressed sample, scrubbing on the
  // ruler leaves it where the scrub ended.
  EXPECT_EQ(h.Doc().GetCursor(), h.At(160));
}

TEST(WaveSceneRuler, WhilePlayingAClickPlaysFromThereOrAScrubStops)
{
  TToolHarness h(WaveFile(2));
  TPlaybackStarts playback;
  TFakePlayback engine;
  TScopedViewPreferences preferences;
  const int y = h.RulerY();
  {
    // Nothing plays: a click places the cursor and starts nothing.
    h.Press(QPoint(120, y));
    h.Release(QPoint(120, y));
    EXPECT_TRUE(playback.starts.empty());
    EXPECT_EQ(h.Doc().GetCursor(), h.At(120));
  }
  {
    // Another file plays: this one plays from the click.
    TTestAudioFactory factory;
    TTestAudioObject other(&factory);
    playback.playing = &other;
    h.Press(QPoint(140, y));
    // Checked before the release: when another file plays, the press alone starts this one.
    ASSERT_EQ(playback.starts.size(), 1u);
    EXPECT_EQ(playback.starts.back().start, h.At(140));
    h.Release(QPoint(140, y));
  }
  {
    // This file plays and scrubbing is for the play tool only: the release
    // plays from where it happened.
    preferences.preferences.scrubberOnlyForPlayTool = true;
    // The object of the block above is gone, so the pointer to it has to be replaced before the
    // next press.
    playback.playing = &h.Doc();
    engine.m_playing = &h.Doc();
    playback.starts.clear();
    h.Press(QPoint(200, y));
    h.Release(QPoint(200, y));
    ASSERT_EQ(playback.starts.size(), 1u);
    EXPECT_EQ(playback.starts[0].start, h.At(200));
    EXPECT_FALSE(h.Doc().IsCursorMovedByUser()) << "a short press";
  }
  {
    // A scrub that ends while playing stops there with "StopAfterPlaybackScrub".
    preferences.preferences.scrubberOnlyForPlayTool = false;
    preferences.preferences.stopAfterPlaybackScrub = true;
    preferences.preferences.scrubberDelayMs = 0;
    h.Press(QPoint(200, y));
    h.Move(QPoint(260, y));
    h.Action()->OnTimer();
    // No tick follows this move, so playback is never sent to 300. The cursor therefore ends at
    // 260, the position of the last tick.
    h.Move(QPoint(300, y));
    h.Release(QPoint(300, y));
    EXPECT_EQ(playback.stops, 1);
    EXPECT_EQ(h.Doc().GetCursor(), h.At(260)) << "at the last scrubbed position";
  }
  {
    // A double click plays from the edit cursor and leaves it there.
    playback.playing = nullptr;
    engine.m_playing = nullptr;
    playback.starts.clear();
    h.Doc().MoveCursor(5000, false);
    QTest::mouseDClick(&h.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(400, y));
    ASSERT_FALSE(playback.starts.empty());
    // The start is the cursor set above and not column 400, where the double click happened.
    EXPECT_EQ(playback.starts.back().start, 5000);
    EXPECT_EQ(h.Doc().GetCursor(), 5000);
  }
}
