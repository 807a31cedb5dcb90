// Dragging markers, the marker bar's menus and shifting the selection, with
// what they tell the transport, over a view of a generated Wave file.
#include "engine/processing/tests/TFakePlaybackTransport.h"
#include "foundation/core/TUndoMemento.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/appkit/TPopupArrow.h"
#include "gui/waveview/MarkerDragCursors.h"
#include "gui/waveview/TMoveWaveMarkerAction.h"
#include "gui/waveview/tests/ViewPlaybackFakes.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

namespace {

// A view of a generated file together with recorders for what the marker actions tell the replay,
// the transport, the playback and the window. The base is built first, so the view and its
// document exist before the recorders and preferences, and these are gone again before the view
// is.
struct TMarkerHarness : TViewHarness
{
  TTestWaveEditorPreferences editorPreferences{NoZeroCrossings()};
  TReplayScopes scopes;
  TTransportPicks transport;
  TPlaybackStarts playback;
  TWindowServices window;

  explicit TMarkerHarness(int channels = 2) : TViewHarness(Open(channels))
  {
    // The document comes from the base, so it can be handed over once that is built.
    window.document = document.get();
  }
  // Static because it supplies the base's constructor argument, at a time when no member exists
  // yet.
  static std::unique_ptr<TWave> Open(int channels)
  {
    InstallAudioFormats();
    // The samples form a sawtooth that repeats after 64 frames and runs from 0 to 63/256. Channel
    // 1 is one frame ahead: at frame 63 it is back at 0 while channel 0 is at its peak.
    return WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(), channels, kFormatInt16LE,
                                            200000,
                                            [](int c, frame_t i) { return float((i + c) % 64) / 256.0f; });
  }
  TMarkerSequence& Markers() const { return *document->GetMarkerSequence(); }
  // The sequence takes ownership, and the returned pointer is found again by position. It is the
  // new marker as long as no other one shares that position.
  TMarker* Add(frame_t position, qint32 type = kMarkerGeneric)
  {
    Markers().AddMarker(&Doc(), std::make_unique<TMarker>("m", "", position, type));
    return Markers().FindAtOrAfter(position);
  }
  // Null unless the mouse action in progress is a marker move, so the tests ask between press and
  // release.
  TMoveWaveMarkerAction* MarkerAction() const
  {
    return dynamic_cast<TMoveWaveMarkerAction*>(Scene().GetMouseObserver().Action());
  }
  // Cursors are compared by the cache key of their pixmap; 0 stands for no override cursor.
  qint64 OverrideCursorKey() const
  {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->pixmap().cacheKey() : 0;
  }
};

// Comparing keys works because copies of a pixmap share theirs. It therefore needs
// MarkerDragCursor to give the same pixmap for a kind at each call; one drawn anew would have
// another key.
qint64 CursorKey(EMarkerDragCursor kind)
{
  return MarkerDragCursor(kind).pixmap().cacheKey();
}

} // namespace

TEST(MarkerDragCursors, EachKindHasItsMoveAndDeleteCursor)
{
  struct TCase
  {
    qint32 type;
    EMarkerDragCursor move, remove;
  };
  using E = EMarkerDragCursor;
  // Two rows break the pattern of the names: a playback start moves with the start cursor but is
  // deleted with the plain one, and the exclusion markers use the plain pair although they have a
  // start and an end.
  const TCase cases[] = {{kMarkerCdTrackStart, E::kMoveStart, E::kDeleteStart},
                         {kMarkerLoopStart, E::kMoveStart, E::kDeleteStart},
                         {kMarkerRegionStart, E::kMoveStart, E::kDeleteStart},
                         {kMarkerErrorStart, E::kMoveStart, E::kDeleteStart},
                         {kMarkerCorrectionStart, E::kMoveStart, E::kDeleteStart},
                         {kMarkerPlaybackStart, E::kMoveStart, E::kDelete},
                         {kMarkerCdTrackEnd, E::kMoveEnd, E::kDeleteEnd},
                         {kMarkerLoopEnd, E::kMoveEnd, E::kDeleteEnd},
                         {kMarkerRegionEnd, E::kMoveEnd, E::kDeleteEnd},
                         {kMarkerErrorEnd, E::kMoveEnd, E::kDeleteEnd},
                         {kMarkerCorrectionEnd, E::kMoveEnd, E::kDeleteEnd},
                         {kMarkerCdTrackSplice, E::kMoveSplice, E::kDeleteSplice},
                         {kMarkerGeneric, E::kMove, E::kDelete},
                         {kMarkerTemporary, E::kMove, E::kDelete},
                         {kMarkerCdTrackIndex, E::kMove, E::kDelete},
                         {kMarkerExclusionStart, E::kMove, E::kDelete},
                         {kMarkerExclusionEnd, E::kMove, E::kDelete}};
  for (const TCase& c : cases) {
    EXPECT_EQ(MarkerDragCursorKind(c.type, false), c.move) << c.type;
    EXPECT_EQ(MarkerDragCursorKind(c.type, true), c.remove) << c.type;
  }
  // Eight cursors that tell each other apart.
  std::set<qint64> keys;
  // The cast relies on the eight kinds having the values 0 to 7. Two kinds with the same pixmap
  // would fall together in the set and make it smaller.
  for (int k = 0; k < 8; ++k)
    keys.insert(CursorKey(EMarkerDragCursor(k)));
  EXPECT_EQ(keys.size(), 8u);
}

TEST(WaveSceneMarkerDrag, CursorAndPopUpTellAMoveFromADeletion)
{
  TMarkerHarness h;
  TMarker* marker = h.Add(h.At(300), kMarkerLoopStart);
  ASSERT_TRUE(marker);
  const int t = h.Column(marker->GetPosition());
  // Row 3 lies in the marker bar, and one column beside the marker is close enough to take hold of
  // it.
  h.Press(QPoint(t + 1, 3));
  h.Move(QPoint(t + 60, 3));
  ASSERT_TRUE(h.MarkerAction());
  EXPECT_EQ(h.OverrideCursorKey(), CursorKey(EMarkerDragCursor::kMoveStart));
  TPopupArrow* feedback = h.MarkerAction()->GetFeedback();
  ASSERT_TRUE(feedback);
  EXPECT_EQ(feedback->Text(), h.Scene().GetTimeFormat().FormatPosition(h.At(t + 60), true));
  ASSERT_FALSE(h.transport.markerPositions.empty());
  EXPECT_EQ(h.transport.markerPositions.back(), std::make_pair(marker->GetUniqueId(), h.At(t + 60)));

  // Above the top of the scene the drag turns into a deletion, but nothing is deleted yet: coming
  // back into the bar makes it a move again.
  h.Move(QPoint(t + 60, -20));
  EXPECT_EQ(h.OverrideCursorKey(), CursorKey(EMarkerDragCursor::kDeleteStart));
  ASSERT_TRUE(h.MarkerAction()->GetFeedback());
  EXPECT_EQ(h.MarkerAction()->GetFeedback()->Text(), "Delete");
  // Back into the bar and released there: moved, one step "Move marker".
  h.Move(QPoint(t + 80, 3));
  h.Release(QPoint(t + 80, 3));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The marker goes to the frame under the mouse. The one column between the marker and the press
  // is not carried along.
  EXPECT_EQ(h.Markers().At(0)->GetPosition(), h.At(t + 80));
  EXPECT_EQ(WaveTestAudio::LatestUndoStepName(h.Doc()), "Move marker");
  EXPECT_EQ(h.transport.markerPositions.back().second, -1) << "the transport forgets the dragged position";
  ASSERT_FALSE(h.scopes.begun.empty());
  EXPECT_EQ(h.scopes.begun.back(), std::make_pair(16, 4)) << "a marker, replaying what it bounds";

  // Copied with Shift: one step "Copy marker", undone as one.
  const int u = h.Column(h.Markers().At(0)->GetPosition());
  h.Press(QPoint(u + 1, 3), Qt::ShiftModifier);
  h.Move(QPoint(u + 50, 3));
  h.Release(QPoint(u + 50, 3), Qt::ShiftModifier);
  EXPECT_EQ(h.Markers().Count(), 2);
  EXPECT_EQ(WaveTestAudio::LatestUndoStepName(h.Doc()), "Copy marker");
  ASSERT_TRUE(h.Doc().UndoOperation());
  // Undo takes away the copy alone; the marker moved before stays.
  EXPECT_EQ(h.Markers().Count(), 1);
}

// A press and release without a move counts as a click and stops the replay, while a drag does
// not. After a drag of a loop edge the playback is rebuilt only if its position lies inside the
// new loop.
TEST(WaveSceneMarkerDrag, ASingleClickStopsTheReplayAndAMovedLoopEdgeGoesToThePlayback)
{
  TMarkerHarness h;
  TFakePlayback engine;
  TMarker* start = h.Add(h.At(200), kMarkerLoopStart);
  h.Add(h.At(500), kMarkerLoopEnd);
  ASSERT_TRUE(start);
  const int t = h.Column(start->GetPosition());
  h.Press(QPoint(t + 1, 3));
  h.Release(QPoint(t + 1, 3));
  EXPECT_EQ(h.scopes.stops, 1);

  // The playback runs inside the loop the moved start now bounds: it takes
  // the new loop (and stays where it is, inside it).
  engine.m_playing = h.playback.playing = &h.Doc();
  // The loop runs from column 200 to 500 and its start is dragged to about 300. The playback at
  // about 350 is inside it before and after, so it is rebuilt once without being moved.
  engine.m_position = h.playback.position = h.At(t + 150);
  h.Press(QPoint(t + 1, 3));
  h.Move(QPoint(t + 100, 3));
  h.Release(QPoint(t + 100, 3));
  EXPECT_EQ(h.scopes.stops, 1) << "a drag does not stop the replay";
  EXPECT_EQ(h.playback.rebuilds.size(), 1u);
  EXPECT_TRUE(h.playback.moves.empty());
  // Outside the loop the playback goes on as it was.
  engine.m_position = h.playback.position = h.At(t + 20);
  // The marker has moved, so its column is looked up again; t still holds the old one.
  const int u = h.Column(h.Markers().At(0)->GetPosition());
  h.Press(QPoint(u + 1, 3));
  h.Move(QPoint(u + 30, 3));
  h.Release(QPoint(u + 30, 3));
  EXPECT_EQ(h.playback.rebuilds.size(), 1u);
}

TEST(WaveSceneMarkerDrag, DoubleClicksWithAltAndControl)
{
  TMarkerHarness h;
  TMarker* marker = h.Add(h.At(300));
  const int t = h.Column(marker->GetPosition());
  // The cursor waits far from the marker, so a click that moved it would show in the last check.
  h.Doc().MoveCursor(10, false);
  // A double click as the system sends it: a press and release first.
  const auto doubleClick = [&](Qt::KeyboardModifiers modifiers) {
    h.Press(QPoint(t + 1, 3), modifiers);
    h.Release(QPoint(t + 1, 3), modifiers);
    QTest::mouseDClick(&h.Scene(), Qt::LeftButton, modifiers, QPoint(t + 1, 3));
    h.Release(QPoint(t + 1, 3), modifiers);
  };
  doubleClick(Qt::AltModifier);
  // One entry for the whole sequence: the single click that comes first reveals nothing by itself.
  EXPECT_EQ(h.window.revealed, std::vector<qint32>{marker->GetUniqueId()});
  doubleClick(Qt::ControlModifier);
  // The count of 1 also shows that the double click with Alt started no playback.
  ASSERT_EQ(h.playback.starts.size(), 1u);
  EXPECT_EQ(h.playback.starts[0].kind, EPlayKind::kFromHintToEnd);
  EXPECT_EQ(h.playback.starts[0].start, marker->GetPosition());
  EXPECT_EQ(h.Doc().GetCursor(), 10) << "neither moves the cursor";
}

TEST(WaveSceneMarkerBar, ARightClickBetweenMarkersOffersTheInsertionMenuAtTheClick)
{
  TMarkerHarness h;
  h.Add(h.At(100));
  h.Add(h.At(600));
  // Column 350 lies well away from both markers, at 100 and 600, so the click is on the bar and
  // not on a marker.
  QTest::mouseClick(&h.Scene(), Qt::RightButton, Qt::NoModifier, QPoint(350, 3));
  EXPECT_EQ(h.window.insertMenus, 1);
  EXPECT_EQ(h.window.contextPositions, std::vector<frame_t>{h.At(350)});
  // The clicked frame serves as context position while the menu is up. Afterwards the document
  // falls back to its playback position.
  EXPECT_EQ(h.Doc().GetContextPosition(), h.Doc().GetPlaybackPosition()) << "only while the menu is open";
  EXPECT_TRUE(h.window.revealed.empty());
  QTest::mouseClick(&h.Scene(), Qt::RightButton, Qt::AltModifier, QPoint(350, 3));
  EXPECT_EQ(h.window.insertMenus, 2);
  EXPECT_EQ(h.window.revealed.size(), 1u) << "Alt shows the markers window too";
}

TEST(WaveSceneShiftSelection, OpensAReplayScopeAndTheLoopFollowsTheShiftedRange)
{
  TMarkerHarness h;
  TFakePlayback engine;
  TFakePlaybackTransport switches;
  switches.m_choices.m_loop = true;
  switches.Lend(true);
  h.view->SetTool(TWaveView::kToolTimeSelection);
  h.Doc().SetSelection(h.At(200), h.At(300), 3, true, true);
  const int y = h.Scene().GetLayout().centreLine[0] + 10;
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;

  // A click without a drag stops the replay and leaves the range.
  h.Press(QPoint(250, y), both);
  h.Release(QPoint(250, y), both);
  ASSERT_FALSE(h.scopes.begun.empty());
  EXPECT_EQ(h.scopes.begun.back(), std::make_pair(12, 2));
  EXPECT_EQ(h.scopes.stops, 1);
  EXPECT_EQ(h.Doc().GetSelectionStart(), h.At(200));

  // Shifted while a loop of the selection plays: the playback follows.
  engine.m_playing = h.playback.playing = &h.Doc();
  // Taken before the drag, because the clicks and selections above may have told the transport
  // already.
  const int picks = h.transport.documentPicks;
  // One less than the number of selected frames, as both ends count; it is only compared with the
  // same difference after the drag.
  const frame_t length = h.Doc().GetSelectionEnd() - h.Doc().GetSelectionStart();
  h.Press(QPoint(250, y), both);
  // Two moves, so that a report at each change can be told from a single one at the end: the count
  // has to rise by at least 2.
  h.Move(QPoint(290, y));
  h.Move(QPoint(330, y));
  h.Release(QPoint(330, y), both);
  EXPECT_EQ(h.Doc().GetSelectionEnd() - h.Doc().GetSelectionStart(), length);
  EXPECT_GT(h.Doc().GetSelectionStart(), h.At(200));
  EXPECT_GT(h.transport.documentPicks, picks + 1) << "the transport is told the document at each change";
  EXPECT_FALSE(h.playback.rebuilds.empty());
  EXPECT_EQ(h.scopes.stops, 1);

  // Nothing follows when the transport plays another range.
  h.scopes.playsSelection = false;
  h.playback.rebuilds.clear();
  // The drag from 250 to 330 took the range to about columns 280 to 380, so a press at 360 takes
  // hold of it again.
  h.Press(QPoint(360, y), both);
  h.Move(QPoint(380, y));
  h.Release(QPoint(380, y), both);
  EXPECT_TRUE(h.playback.rebuilds.empty());
}
