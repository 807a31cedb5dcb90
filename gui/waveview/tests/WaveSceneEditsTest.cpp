/*
 * Runs the scene's own edits and queries without mouse or keys: nudging the selected audio,
 * snapping a position and showing the playback range. The nudge tests compare the samples before
 * and after, and check that a refused nudge leaves no undo step. The snap and time grid tests
 * depend on painting, since the magnets are gathered while the scene paints and the range is
 * judged by pixels of a grabbed image.
 */
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

using WaveTestAudio::ReadChannels;
using WaveTestAudio::TChannels;

// The selected block trades places with the audio it passes, so the length stays. With a step of
// 50, frames 1000 to 1999 move to 1050 to 2049, and the old frames 2000 to 2049 fill 1000 to 1049.
TEST(WaveSceneNudge, MovesTheSelectedAudioByOnePixel)
{
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  for (int channels : {1, 2, 6})
    for (qint32 format : {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatFloat32LE}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format " << format);
      TViewHarness h(channels, 44100, format);
      TWave& doc = *h.document;
      TWaveScene& scene = h.Scene();
      // Zoomed in so far that a pixel covers less than one frame, the cast gives 0, hence the
      // minimum of one frame.
      const frame_t step = std::max<frame_t>(1, frame_t(scene.GetZoom().m_samplesPerPixel));
      doc.SetSelection(1000, 1999, doc.GetChannelMask(), true, true);
      const TChannels before = ReadChannels(doc);
      ASSERT_TRUE(scene.Nudge(true));
      EXPECT_EQ(doc.GetSelectionStart(), 1000 + step);
      EXPECT_EQ(doc.GetSelectionEnd(), 1999 + step);
      EXPECT_EQ(doc.GetLength(), 44100);
      ASSERT_TRUE(doc.GetLastUndoMemento());
      EXPECT_EQ(doc.GetLastUndoMemento()->GetName(), "Nudge right");
      const TChannels after = ReadChannels(doc);
      for (size_t c = 0; c < after.size(); ++c) {
        EXPECT_EQ(after[c][size_t(1000 + step)], before[c][1000]);
        EXPECT_EQ(after[c][size_t(1999 + step)], before[c][1999]);
        // What lay after the selection now fills the gap it left.
        EXPECT_EQ(after[c][1000], before[c][2000]);
      }
    }
}

TEST(WaveSceneNudge, StopsAtTheFileEdgesAndNeedsASelection)
{
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  TViewHarness h(2, 44100);
  TWave& doc = *h.document;
  TWaveScene& scene = h.Scene();
  EXPECT_FALSE(scene.Nudge(true)); // nothing selected
  doc.SetSelection(0, 999, 3, true, true);
  // Counted before the refused nudge, to show that it adds no undo step.
  const int steps = doc.GetNumUndoableOperations();
  EXPECT_FALSE(scene.Nudge(false)); // already at the start
  EXPECT_EQ(doc.GetNumUndoableOperations(), steps);
  // Ten frames from the start the nudge is cut short, not refused. The expected 0 relies on a
  // pixel covering at least ten frames.
  doc.SetSelection(10, 1009, 3, true, true);
  ASSERT_TRUE(scene.Nudge(false));
  EXPECT_EQ(doc.GetSelectionStart(), 0); // not before the start
  EXPECT_EQ(doc.GetLastUndoMemento()->GetName(), "Nudge left");
  // The end frame is part of the selection, so 44099 is the last frame of the file.
  doc.SetSelection(44100 - 1000, 44099, 3, true, true);
  EXPECT_FALSE(scene.Nudge(true)); // already at the end
}

TEST(WaveSceneSnap, SnapsWhereTheCursorSnaps)
{
  TWaveEditorPreferences magnets;
  magnets.useWaveUserMagnets = true;
  TTestWaveEditorPreferences preferences(magnets);
  TViewHarness h(2);
  TWaveScene& scene = h.Scene();
  // The selection's start edge attracts the cursor.
  const frame_t edge = scene.ColumnToSample(qint64(300));
  h.document->SetSelection(edge, edge + 5000, 3, true, true);
  scene.repaint(); // the magnets are gathered while painting
  // Two columns from the edge the position snaps; 40 columns away, below, it comes back unchanged.
  EXPECT_EQ(scene.SnapPosition(scene.ColumnToSample(qint64(302)), 0), edge);
  const frame_t far = scene.ColumnToSample(qint64(340));
  EXPECT_EQ(scene.SnapPosition(far, 0), far);
}

TEST(WaveSceneTimeGrid, ThePlaybackRangeShowsOverTheMainTimeRuler)
{
  TViewHarness h(2);
  TWaveScene& scene = h.Scene();
  const int y = scene.GetLayout().rulerHeight - 3;
  const QImage before = scene.grab().toImage();
  TPlaybackHints hints;
  hints.rangeStart = scene.ColumnToSample(qint64(200));
  hints.rangeEnd = scene.ColumnToSample(qint64(400));
  scene.SetTimeGrid(hints, TPlaybackHints::kRange);
  EXPECT_EQ(scene.GetTimeGrid().rangeEnd, hints.rangeEnd);
  const QImage after = scene.grab().toImage();
  // Column 300 lies inside the range from 200 to 400 and must be drawn differently, while column
  // 600 lies outside and must not change.
  EXPECT_NE(after.pixel(300, y), before.pixel(300, y));
  EXPECT_EQ(after.pixel(600, y), before.pixel(600, y));
  // Only the range part was taken: the anchor stays unset.
  hints.anchor = 5;
  scene.SetTimeGrid(hints, TPlaybackHints::kRange);
  EXPECT_EQ(scene.GetTimeGrid().anchor, -1);
  // The view hands the transport's hints to its main scene.
  hints.rangeStart = 10;
  h.view->SetPlaybackHints(hints, TPlaybackHints::kRange | TPlaybackHints::kAnchor);
  EXPECT_EQ(scene.GetTimeGrid().rangeStart, 10);
  EXPECT_EQ(scene.GetTimeGrid().anchor, 5);
}
