/*
 * Drives a wave view shown offscreen with synthetic mouse events and checks what the document and
 * the scene hold afterwards: selection, cursor, markers, scroll position and zoom. The hit tests
 * come first, because the flags they pin down explain which action a later press starts. Expected
 * values are mostly computed with the scene's own conversions between columns and samples, so they
 * follow the zoom and the widget's width. Gestures run press, move, release on one harness, and
 * several tests build on the selection or zoom that an earlier gesture left behind.
 */
#include "engine/processing/tests/TFakePlaybackTransport.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/TMouseZoomingAction.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/tests/ViewPlaybackFakes.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/AudioObjectFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The base class has already built, shown and settled the view when the preferences member is
// constructed, and that member is destroyed before the view is. Snapping to zero crossings is off,
// so an edge can be compared with the exact sample under the mouse.
struct TMouseHarness : TViewHarness
{
  TTestWaveEditorPreferences preferences{NoZeroCrossings()};

  explicit TMouseHarness(int channels = 2) : TViewHarness(channels) {}
  // Ten pixels above the centre line, so the point lies in the upper half of the band. In a stereo
  // view that matters: a drag there in band 0 takes the first channel alone.
  int Middle(int band = 0) const { return Scene().GetLayout().centreLine[band] - 10; }
  // Sends two moves, the first halfway in x but already at the target's y. From (200, y) to (400,
  // y) the scene sees 300 and then 400. The modifiers go with the press and the release; the moves
  // carry none.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    Press(from, m);
    Move(QPoint((from.x() + to.x()) / 2, to.y()));
    Move(to);
    Release(to, m);
  }
  // Counterpart of At() for the far end of a column: with several samples to a pixel, the two
  // differ for the same x.
  frame_t LastAt(int x) const { return Scene().ColumnToLastSampleOf(qint64(x)); }
  // The mask 3 has the bits of the first and second channel set, and it is passed whatever the
  // channel count of the harness.
  void Select(frame_t start, frame_t end) { Doc().SetSelection(start, end, 3, true, true); }
};

} // namespace

TEST(WaveSceneHitTest, SelectionEdgesReachFivePixels)
{
  TMouseHarness h;
  h.Select(h.At(200), h.LastAt(400));
  const int s = h.Column(h.Doc().GetSelectionStart());
  // The end sample is inclusive, so its last column is the visual edge; the first column of the
  // sample would be off when one sample spans several pixels.
  const int e = int(h.Scene().SampleToLastColumn(h.Doc().GetSelectionEnd(), TWaveScene::kNoClamp));
  const int y = h.Middle();
  // Both sides of each limit: with the start at column 200, columns 195 and 205 still grab the
  // edge, 206 is plain selection and 194 is nothing.
  struct
  {
    int x;
    int flag;
  } cases[] = {{s + 5, TWaveHit::kSelectionStartEdge},
               {s - 5, TWaveHit::kSelectionStartEdge},
               {s + 6, TWaveHit::kInsideSelection},
               {s - 6, 0},
               {e - 5, TWaveHit::kSelectionEndEdge},
               {e + 5, TWaveHit::kSelectionEndEdge},
               {e + 6, 0}};
  for (const auto& c : cases) {
    const TWaveHit hit = h.Scene().HitTest(QPoint(c.x, y), Qt::NoModifier);
    // Channel and half bits are masked out, as they are set too. The comparison is exact, so a
    // point such as s + 5, which lies inside the selection, must report the edge without
    // kInsideSelection.
    EXPECT_EQ(hit.flags & (TWaveHit::kEdgeBits | TWaveHit::kInsideSelection), c.flag) << c.x;
    EXPECT_TRUE(hit.flags & TWaveHit::kFirstChannel);
  }
  // A selection narrower than ten pixels: the start edge wins where both reach.
  h.Select(h.At(300), h.LastAt(303));
  // Column 302 is one pixel from the end and two from the start, so precedence decides here and
  // not distance.
  EXPECT_TRUE(h.Scene().HitTest(QPoint(302, y), Qt::NoModifier).flags & TWaveHit::kSelectionStartEdge);
}

TEST(WaveSceneHitTest, ZonesOfBandsRulerAndOutside)
{
  TMouseHarness h;
  TWaveScene& scene = h.Scene();
  const TWaveLayout& l = scene.GetLayout();
  // Compared without a mask: a point outside the scene carries no channel or half bits, even at
  // the height of a band.
  EXPECT_EQ(scene.HitTest(QPoint(-1, h.Middle()), Qt::NoModifier).flags, TWaveHit::kLeftOfScene);
  // Columns run from 0 to width() - 1, so width() is the first one outside.
  EXPECT_EQ(scene.HitTest(QPoint(scene.width(), 2), Qt::NoModifier).flags, TWaveHit::kRightOfScene);
  EXPECT_EQ(scene.HitTest(QPoint(100, l.centreLine[0] - 3), Qt::NoModifier).flags,
            TWaveHit::kFirstChannel | TWaveHit::kUpperHalf);
  EXPECT_EQ(scene.HitTest(QPoint(100, l.centreLine[1] + 3), Qt::NoModifier).flags,
            TWaveHit::kSecondChannel | TWaveHit::kLowerHalf);
  EXPECT_EQ(scene.HitTest(QPoint(100, 1), Qt::NoModifier).flags & ~TWaveHit::kMarkerGlyph,
            TWaveHit::kMarkerBar);
  EXPECT_EQ(scene.HitTest(QPoint(100, l.rulerHeight - 2), Qt::NoModifier).flags, TWaveHit::kTimeRuler);
  // Shift on the cursor line grabs the line.
  h.Doc().MoveCursor(h.At(300), false);
  const int c = h.Column(h.Doc().GetCursor());
  // One pixel beside the line is enough with Shift. Without it the same point must stay free for
  // ordinary selecting.
  EXPECT_TRUE(scene.HitTest(QPoint(c + 1, h.Middle()), Qt::ShiftModifier).flags & TWaveHit::kCursorLine);
  EXPECT_FALSE(scene.HitTest(QPoint(c + 1, h.Middle()), Qt::NoModifier).flags & TWaveHit::kCursorLine);
  // A marker's glyph and label in the marker bar.
  h.Doc().GetMarkerSequence()->AddMarker(&h.Doc(), std::make_unique<TMarker>("Intro", "", h.At(500)));
  // The marker was moved into the sequence, so the test has to look up a plain pointer to it for
  // the comparison below.
  TMarker* marker = h.Doc().GetMarkerSequence()->FindAtOrAfter(h.At(500));
  ASSERT_TRUE(marker);
  const int t = h.Column(marker->GetPosition());
  const TWaveHit glyph = scene.HitTest(QPoint(t + 2, 3), Qt::NoModifier);
  EXPECT_TRUE(glyph.flags & TWaveHit::kMarkerGlyph);
  EXPECT_EQ(glyph.marker, marker);
  EXPECT_TRUE(scene.HitTest(QPoint(t + 10, 3), Qt::NoModifier).flags & TWaveHit::kMarkerLabel);
  EXPECT_TRUE(scene.MarkerHoverText(*marker).startsWith("Intro ("));
}

// Bit 0 of the mask is the first channel and bit 1 the second. The outer halves, above the first
// centre line and below the second, pick one channel; the two halves that face each other pick
// both, giving 3. Flags without any channel bit fall back to 1.
TEST(WaveSceneHitTest, ChannelMaskFromTheZones)
{
  struct
  {
    int flags;
    int mask;
  } cases[] = {{TWaveHit::kFirstChannel | TWaveHit::kUpperHalf, 1},
               {TWaveHit::kFirstChannel | TWaveHit::kLowerHalf, 3},
               {TWaveHit::kSecondChannel | TWaveHit::kUpperHalf, 3},
               {TWaveHit::kSecondChannel | TWaveHit::kLowerHalf, 2},
               {TWaveHit::kChannelBits | TWaveHit::kUpperHalf, 3},
               {0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ChannelMaskFromHitFlags(c.flags), c.mask) << c.flags;
}

TEST(WaveSceneMouse, ClickPlacesTheCursorAndClearsTheSelection)
{
  for (int channels : {1, 2, 6}) {
    TMouseHarness h(channels);
    // The selection ends well before column 300, so the press hits neither an edge nor the inside
    // of it.
    h.Select(h.At(100), h.At(150));
    h.Press(QPoint(300, h.Middle()));
    h.Release(QPoint(300, h.Middle()));
    EXPECT_FALSE(h.Doc().HasSelection()) << channels;
    EXPECT_EQ(h.Doc().GetCursor(), h.At(300)) << channels;
  }
}

TEST(WaveSceneMouse, ClickInsideTheSelectionActsAsAClickElsewhere)
{
  TMouseHarness h;
  h.Select(h.At(100), h.At(500));
  // Guards the premise: without this hit the test would merely repeat the click outside a
  // selection. A press here can become a drag of the selection, and the release without a move is
  // what turns it into a click.
  ASSERT_TRUE(h.Scene().HitTest(QPoint(300, h.Middle()), Qt::NoModifier).flags & TWaveHit::kInsideSelection);
  h.Press(QPoint(300, h.Middle()));
  h.Release(QPoint(300, h.Middle()));
  EXPECT_FALSE(h.Doc().HasSelection());
  EXPECT_EQ(h.Doc().GetCursor(), h.At(300));
}

TEST(WaveSceneMouse, DragSelectsAndTurnsAtTheAnchor)
{
  TMouseHarness h;
  const int y = h.Middle();
  h.Drag(QPoint(200, y), QPoint(400, y));
  ASSERT_TRUE(h.Doc().HasSelection());
  EXPECT_EQ(h.Doc().GetSelectionStart(), h.At(200));
  // The end is inclusive and the column under the mouse is not taken in, so the selection stops
  // one sample before At(400) while the cursor sits on At(400) itself.
  EXPECT_EQ(h.Doc().GetSelectionEnd(), h.At(400) - 1);
  EXPECT_EQ(h.Doc().GetCursor(), h.At(400));
  // The upper half of the first band selects the first channel only.
  EXPECT_EQ(h.Doc().GetSelectedChannels(), 1u);

  // Back across the press point: the selection now lies left of it.
  h.Doc().ClearSelection(); // a press inside the selection would drag it out
  h.Press(QPoint(300, y));
  h.Move(QPoint(350, y));
  // The press at 300 stays the anchor while the moving side passes from 350 to 250. The cursor
  // follows the moving side, which is now the start.
  h.Move(QPoint(250, y));
  h.Release(QPoint(250, y));
  ASSERT_TRUE(h.Doc().HasSelection());
  EXPECT_LT(h.Doc().GetSelectionStart(), h.At(300));
  EXPECT_EQ(h.Doc().GetCursor(), h.Doc().GetSelectionStart());

  // A drag in the middle zone between the bands takes both channels.
  const int between = h.Scene().GetLayout().centreLine[0] + 10;
  h.Drag(QPoint(500, between), QPoint(600, between));
  EXPECT_EQ(h.Doc().GetSelectedChannels(), 3u);
}

TEST(WaveSceneMouse, ALoopPlayingTheSelectionFollowsItAsItIsDrawn)
{
  TMouseHarness h;
  TFakePlayback playback;
  TPlaybackStarts engine;
  TFakePlaybackTransport transport;
  TReplayScopes scopes;
  transport.Lend(true);
  TPlayRange guided; // what the Play Range that plays builds now
  guided.start = 1000;
  guided.end = 1999;
  guided.anchorKind = EPlayAnchor::kRange;
  engine.anchorRange = guided;
  const int y = h.Middle();
  struct TCase
  {
    const char* name;
    bool playing, loop, playsSelection, follows;
  };
  // The first row meets all three conditions, and each later row drops exactly one of them, so a
  // failure names the condition that is no longer checked.
  const TCase cases[] = {{"a loop of the selection plays", true, true, true, true},
                         {"the transport plays another range", true, true, false, false},
                         {"no loop", true, false, true, false},
                         {"nothing plays", false, true, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two fakes answer what is playing, and both must agree for the row to describe one consistent
    // state.
    playback.m_playing = engine.playing = c.playing ? &h.Doc() : nullptr;
    transport.m_choices.m_loop = c.loop;
    scopes.playsSelection = c.playsSelection;
    engine.rebuilds.clear();
    // The previous row left a selection starting at column 100. Without clearing it, the next
    // press there would grab its edge instead of drawing a new selection.
    h.Doc().ClearSelection(true, true);
    h.Drag(QPoint(100, y), QPoint(300, y));
    ASSERT_TRUE(h.Doc().HasSelection());
    EXPECT_EQ(!engine.rebuilds.empty(), c.follows);
    if (c.follows) {
      ASSERT_TRUE(engine.rebuilds.back());
      // 1000 comes from the guided range set up above, not from the dragged columns, which shows
      // that the rebuild asks for the range anew.
      EXPECT_EQ(engine.rebuilds.back()->start, 1000) << "the range the guided start builds";
    }
  }
  ASSERT_FALSE(scopes.begun.empty());
  EXPECT_EQ(scopes.begun.front(), std::make_pair(12, 2)) << "the selection's edges, replaying the selection";
  EXPECT_EQ(scopes.stops, 0) << "drags do not stop the replay";
  // Column 400 lies outside the selection from 100 to 300. The last row left nothing playing, so
  // the stop is counted independently of that.
  h.Press(QPoint(400, y));
  h.Release(QPoint(400, y));
  EXPECT_EQ(scopes.stops, 1) << "a single click does";
}

TEST(WaveSceneMouse, DraggingAnEdgeResizesTheSelection)
{
  TMouseHarness h;
  const int y = h.Middle();
  h.Select(h.At(200), h.At(400) - 1);
  const frame_t start = h.Doc().GetSelectionStart();
  const int e = int(h.Scene().SampleToLastColumn(h.Doc().GetSelectionEnd(), TWaveScene::kNoClamp));
  // Two pixels past the edge is within its reach of five. The drag covers 100 pixels and the check
  // asks for more than 90, leaving room for how the grab offset is treated.
  h.Drag(QPoint(e + 2, y), QPoint(e + 102, y));
  EXPECT_EQ(h.Doc().GetSelectionStart(), start);
  EXPECT_GT(h.Doc().GetSelectionEnd(), h.At(e + 90));
  // The start edge, dragged left.
  h.Drag(QPoint(h.Column(start) - 1, y), QPoint(h.Column(start) - 101, y));
  // The saved start is compared, not the current one, so the bound stays at the old position. The
  // line after it makes sure that the end from the first drag was left alone.
  EXPECT_LT(h.Doc().GetSelectionStart(), h.At(h.Column(start) - 90));
  EXPECT_GT(h.Doc().GetSelectionEnd(), h.At(e + 90));
}

TEST(WaveSceneMouse, ShiftClickMovesTheNearerEdge)
{
  TMouseHarness h;
  const int y = h.Middle();
  h.Select(h.At(300), h.At(500) - 1);
  // Column 100 is 200 pixels from the start and 400 from the end, so the start moves. Afterwards
  // 700 is 200 from the end and 600 from the new start, so the end moves. Both land on the last
  // sample of the clicked column.
  h.Press(QPoint(100, y), Qt::ShiftModifier);
  h.Release(QPoint(100, y), Qt::ShiftModifier);
  EXPECT_EQ(h.Doc().GetSelectionStart(), h.LastAt(100));
  EXPECT_EQ(h.Doc().GetSelectionEnd(), h.At(500) - 1);
  h.Press(QPoint(700, y), Qt::ShiftModifier);
  h.Release(QPoint(700, y), Qt::ShiftModifier);
  EXPECT_EQ(h.Doc().GetSelectionStart(), h.LastAt(100));
  EXPECT_EQ(h.Doc().GetSelectionEnd(), h.LastAt(700));
}

TEST(WaveSceneMouse, DoubleClickSelectsBetweenMarkersTripleClickTheFile)
{
  TMouseHarness h;
  TMarkerSequence& markers = *h.Doc().GetMarkerSequence();
  markers.AddMarker(&h.Doc(), std::make_unique<TMarker>("a", "", 20000));
  markers.AddMarker(&h.Doc(), std::make_unique<TMarker>("b", "", 90000));
  // The click goes between the markers at 20000 and 90000. The range runs from the first marker to
  // one sample before the second, hence 89999.
  const int x = h.Column(50000);
  const int y = h.Middle();
  h.Press(QPoint(x, y));
  h.Release(QPoint(x, y));
  QTest::mouseDClick(&h.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  h.Release(QPoint(x, y));
  EXPECT_EQ(h.Doc().GetSelectionStart(), 20000);
  EXPECT_EQ(h.Doc().GetSelectionEnd(), 89999);
  // Inside the selection the click goes through the drag-out action first.
  QTest::mouseDClick(&h.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  h.Release(QPoint(x, y));
  EXPECT_EQ(h.Doc().GetSelectionStart(), 0);
  EXPECT_EQ(h.Doc().GetSelectionEnd(), h.Doc().GetLength() - 1);
}

TEST(WaveSceneMouse, RulerClickPlacesTheCursorAndVerticalDragZooms)
{
  // The distance works on a logarithmic scale: 21 pixels one way double the samples per pixel, 21
  // the other way halve them, and no distance leaves them as they are.
  EXPECT_DOUBLE_EQ(TMouseZoomingAction::ZoomForDistance(10, 21), 20);
  EXPECT_DOUBLE_EQ(TMouseZoomingAction::ZoomForDistance(10, -21), 5);
  EXPECT_DOUBLE_EQ(TMouseZoomingAction::ZoomForDistance(10, 0), 10);

  TMouseHarness h;
  const int y = h.Scene().GetLayout().rulerHeight - 2;
  h.Press(QPoint(250, y));
  h.Release(QPoint(250, y));
  EXPECT_EQ(h.Doc().GetCursor(), h.At(250));
  const double before = h.Scene().GetZoom().m_samplesPerPixel;
  // Far below the ruler the samples per pixel halve with every 20 pixels.
  h.Press(QPoint(250, y));
  h.Move(QPoint(250, y + 41));
  h.Release(QPoint(250, y + 41));
  // Two halvings over 41 pixels would give a quarter of the old value; asking for less than a
  // third leaves some slack.
  EXPECT_LT(h.Scene().GetZoom().m_samplesPerPixel, before / 3);
}

TEST(WaveSceneMouse, OverviewClickScrollsTheMainViewAndItsRangeIndicatorDrags)
{
  TMouseHarness h;
  // The harness gestures go to the main scene, so the events for the overview are sent to it
  // directly.
  TWaveScene& overview = *h.view->GetSecondaryScene();
  TWaveScene& main = h.Scene();
  // Zoom the main view in, so its range is a part of the overview.
  main.SetZoom(0, 0, false, main.GetZoom().m_samplesPerPixel / 8);
  const int y = overview.GetLayout().top + 10;
  const int x = overview.width() / 2;
  QTest::mouseClick(&overview, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  EXPECT_EQ(main.GetFirstVisible(), overview.ColumnToSample(qint64(x)));

  // Dragging the range indicator's body by 40 pixels moves the main range.
  const frame_t spanBefore = main.GetLastVisible() - main.GetFirstVisible();
  // Measured after the click, because that click has just moved the main range and the indicator
  // with it.
  const int d = int(overview.SampleToColumn(main.GetFirstVisible(), TWaveScene::kNoClamp));
  const int f = int(overview.SampleToLastColumn(main.GetLastVisible(), TWaveScene::kNoClamp));
  const int rulerY = overview.GetLayout().rulerHeight - 2;
  const QPoint body((d + f) / 2, rulerY);
  // The middle of the indicator must hit its body; a hit elsewhere would make the drag below test
  // something different.
  ASSERT_TRUE(overview.HitTest(body, Qt::NoModifier).flags & TWaveHit::kRangeBody);
  QTest::mousePress(&overview, Qt::LeftButton, Qt::NoModifier, body);
  MoveMouse(&overview, body - QPoint(20, 0));
  MoveMouse(&overview, body - QPoint(40, 0));
  QTest::mouseRelease(&overview, Qt::LeftButton, Qt::NoModifier, body - QPoint(40, 0));
  // The mouse moves in whole overview columns, so the position is good to one of them. The span
  // may differ by two main columns at most: the drag has to scroll without zooming.
  EXPECT_NEAR(double(main.GetFirstVisible()), double(overview.ColumnToSample(qint64(d - 40))),
              double(overview.ColumnsToSamples(1)));
  EXPECT_NEAR(double(main.GetLastVisible() - main.GetFirstVisible()), double(spanBefore),
              double(main.ColumnsToSamples(2)));
}

TEST(WaveSceneMouse, MiddleButtonSlidesTheView)
{
  TMouseHarness h;
  TWaveScene& scene = h.Scene();
  // Zooming in and scrolling to 20000 leaves audio to the left of the view, so that it can slide
  // back.
  scene.SetZoom(0, 0, false, scene.GetZoom().m_samplesPerPixel / 8);
  h.Main().ScrollToPosition(20000, true);
  const frame_t first = scene.GetFirstVisible();
  const QPoint p(300, h.Middle());
  QTest::mousePress(&scene, Qt::MiddleButton, Qt::NoModifier, p);
  // The button must be passed, as MoveMouse reports the left one by default. Moving right by 30
  // pixels pulls earlier audio into view, so the first visible sample gets smaller.
  MoveMouse(&scene, p + QPoint(30, 0), Qt::MiddleButton);
  QTest::mouseRelease(&scene, Qt::MiddleButton, Qt::NoModifier, p + QPoint(30, 0));
  EXPECT_EQ(scene.GetFirstVisible(), first - scene.GetZoom().PixelToSampleCeil(30));
}

TEST(WaveSceneMouse, MarkersMoveByTheirGlyphAndGoWhenDraggedAboveTheScene)
{
  TMouseHarness h;
  TMarkerSequence& markers = *h.Doc().GetMarkerSequence();
  markers.AddMarker(&h.Doc(), std::make_unique<TMarker>("m", "", h.At(300)));
  TMarker* marker = markers.FindAtOrAfter(0);
  ASSERT_TRUE(marker);
  const int t = h.Column(marker->GetPosition());
  h.Drag(QPoint(t + 1, 3), QPoint(t + 101, 3));
  ASSERT_EQ(markers.Count(), 1);
  // The marker lands on the column of the mouse: the one pixel between glyph and press point is
  // not subtracted.
  EXPECT_EQ(markers.At(0)->GetPosition(), h.At(t + 101));
  EXPECT_TRUE(markers.At(0)->HasFlag(kMarkerSelected));
  EXPECT_FALSE(markers.At(0)->HasFlag(kMarkerBeingMoved));
  // With Shift it is copied.
  const int u = h.Column(markers.At(0)->GetPosition());
  h.Drag(QPoint(u + 1, 3), QPoint(u + 61, 3), Qt::ShiftModifier);
  EXPECT_EQ(markers.Count(), 2);
  // Above the scene it is deleted.
  TMarker* last = markers.At(1);
  // The column is read before the drag, because the drag deletes the marker and the pointer must
  // not be used after it.
  const int v = h.Column(last->GetPosition());
  h.Drag(QPoint(v + 1, 3), QPoint(v + 1, -30));
  EXPECT_EQ(markers.Count(), 1);
}

TEST(WaveSceneMouse, DoubleClicksOnMarkersSelectTheirRangeOrAskForAComment)
{
  TMouseHarness h;
  TMarkerSequence& markers = *h.Doc().GetMarkerSequence();
  markers.AddMarker(&h.Doc(), std::make_unique<TMarker>("a", "", 20000, kMarkerRegionStart));
  markers.AddMarker(&h.Doc(), std::make_unique<TMarker>("b", "", 60000, kMarkerRegionEnd));
  const int t = h.Column(20000);
  // Shift on the glyph of a region start selects up to the sample before its region end, 59999 for
  // an end at 60000.
  QTest::mouseDClick(&h.Scene(), Qt::LeftButton, Qt::ShiftModifier, QPoint(t + 2, 3));
  h.Release(QPoint(t + 2, 3), Qt::ShiftModifier);
  EXPECT_EQ(h.Doc().GetSelectionStart(), 20000);
  EXPECT_EQ(h.Doc().GetSelectionEnd(), 59999);

  // Created after the first double click, so the count covers the Control double click on the
  // label alone.
  QSignalSpy comments(&h.Doc().ViewRequests(), &TWaveViewRequests::SignalMarkerCommentRequest);
  QTest::mouseDClick(&h.Scene(), Qt::LeftButton, Qt::ControlModifier, QPoint(t + 12, 3));
  h.Release(QPoint(t + 12, 3), Qt::ControlModifier);
  EXPECT_EQ(comments.count(), 1);
}
