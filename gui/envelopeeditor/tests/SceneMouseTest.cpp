/*
 * Sends mouse events to the scene and checks the points, the selection, the undo steps, the
 * information text and the cursor that result. Pixel positions and expected values are worked out
 * from the scene's layout, zoom and lanes, so the tests do not depend on exact pixel sizes. That
 * geometry comes from the last paint: a test that changes points directly has to invalidate the
 * control and paint before it aims at them. A drag is a press, four moves and a release, and
 * counts as one gesture.
 */
#include "gui/envelopeeditor/tests/EnvelopeEditorFixture.h"

#include <QSignalSpy>

namespace {

// Uses the fixture's defaults: one pan envelope over 2000 selected frames of a mono file, with end
// points at 0 and 1999 and the value 1.0.
class SceneMouseTest : public EnvelopeEditorFixture
{
};

// A volume envelope over both channels of a stereo selection.
class VolumeSceneMouseTest : public EnvelopeEditorFixture
{
protected:
  // With two channels the fixture selects both, which gives the scene its two lanes.
  VolumeSceneMouseTest() : EnvelopeEditorFixture(2, kEnvelopeVolumeBoth, 1) {}
};

} // namespace

TEST_F(SceneMouseTest, DoubleClicksCreateAndRemovePointsEachAsOneUndoStep)
{
  ASSERT_TRUE(Scene().IsEditable());
  QSignalSpy changes(&Scene(), &TWaveEnvelopeScene::SignalEnvelopeChange);
  DoubleClick(At(500, 1.0));
  ASSERT_EQ(Envelope().PointCount(), 3);
  const TEnvelopePoint& created = Envelope().Points()[1];
  // The mouse can aim no finer than one pixel, so the new point may miss frame 500 by the frames
  // that one pixel covers.
  EXPECT_NEAR(created.position, 500, Scene().Zoom().m_samplesPerPixelInt);
  EXPECT_FLOAT_EQ(created.value, 1.0f) << "the curve's value there";
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 1) << "the click before the double click changed nothing";
  EXPECT_GE(changes.count(), 2);

  // Moving the new point down, then removing it with a double click.
  Envelope().Points()[1].value = 0.5f;
  // The value was written past the scene, so the envelope is recomputed, and the control is
  // invalidated and painted. Otherwise the double click below would be tested against the old
  // curve.
  Envelope().Recompute();
  m_control.Invalidate();
  Paint();
  DoubleClick(AtPoint(1));
  EXPECT_EQ(Envelope().PointCount(), 2);
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 2);
  // The steps go back one at a time: first the removal, giving three points, then the creation,
  // giving two. The direct change to 0.5 was no step of its own, but it belongs to the state kept
  // before the removal and so comes back with it.
  Scene()._Undo();
  ASSERT_EQ(Envelope().PointCount(), 3);
  EXPECT_FLOAT_EQ(Envelope().Points()[1].value, 0.5f);
  Scene()._Undo();
  EXPECT_EQ(Envelope().PointCount(), 2);
  Scene()._Redo();
  EXPECT_EQ(Envelope().PointCount(), 3);
}

TEST_F(SceneMouseTest, ADoubleClickOnTheFirstOrLastPointResetsItsValue)
{
  // A flat envelope has just these two points. They cannot be removed, so the double click puts
  // the value back to 1.0 and the count stays at two.
  for (int index : {0, 1}) {
    Envelope().Points()[size_t(index)].value = 1.5f;
    Envelope().Recompute();
    m_control.Invalidate();
    Paint();
    DoubleClick(AtPoint(index));
    EXPECT_EQ(Envelope().PointCount(), 2) << index;
    EXPECT_FLOAT_EQ(Envelope().Points()[size_t(index)].value, 1.0f) << index;
  }
}

TEST_F(SceneMouseTest, ClicksSelectPoints)
{
  // With the two ends this makes six points, so the inner ones have the indexes 1 to 4.
  AddPoints({{400, 1.2f}, {800, 0.8f}, {1200, 1.4f}, {1600, 0.6f}});
  const std::vector<bool> none(6, false);
  // Plain: an unselected point alone; a selected one clears.
  Click(AtPoint(2));
  EXPECT_EQ(Selection(), std::vector<bool>({false, false, true, false, false, false}));
  Click(AtPoint(3));
  EXPECT_EQ(Selection(), std::vector<bool>({false, false, false, true, false, false}));
  Click(AtPoint(3));
  EXPECT_EQ(Selection(), none);
  // Control toggles, keeping the others.
  Click(AtPoint(1), Qt::ControlModifier);
  Click(AtPoint(4), Qt::ControlModifier);
  EXPECT_EQ(Selection(), std::vector<bool>({false, true, false, false, true, false}));
  Click(AtPoint(4), Qt::ControlModifier);
  EXPECT_EQ(Selection(), std::vector<bool>({false, true, false, false, false, false}));
  // Shift: from the clicked point to the nearest selected one before it.
  Click(AtPoint(4), Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::vector<bool>({false, true, true, true, true, false}));
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 0) << "selection alone makes no step";
}

TEST_F(SceneMouseTest, DraggingAnUnselectedPointMovesItAndLeavesNoSelection)
{
  AddPoints({{1000, 1.0f}});
  const QPoint from = AtPoint(1);
  const QPoint to = from + QPoint(20, -30);
  Drag(from, to);
  const TEnvelopePoint& moved = Envelope().Points()[1];
  // Level mode: the value scales by the ratio of the values at the two rows.
  EXPECT_NEAR(moved.value, 1.0 * ValueAtY(to.y()) / ValueAtY(from.y()), 1e-4);
  // The point moves by the distance of the mouse from the press and does not jump to the frame
  // under the cursor. Rounding in the press position therefore does not matter, and the tolerance
  // can be tiny.
  EXPECT_NEAR(moved.position, 1000 + Scene().FramesOfPixels(20), 1e-9);
  // The point counts as selected at most while the drag lasts.
  EXPECT_EQ(Selection(), std::vector<bool>(3, false));
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 1);
  Scene()._Undo();
  EXPECT_EQ(Envelope().Points()[1].position, 1000);
  EXPECT_FLOAT_EQ(Envelope().Points()[1].value, 1.0f);
}

TEST_F(SceneMouseTest, DraggingOneOfSeveralSelectedPointsMovesThemTogether)
{
  AddPoints({{500, 1.0f}, {1000, 0.5f}, {1500, 1.0f}});
  Click(AtPoint(1), Qt::ControlModifier);
  Click(AtPoint(2), Qt::ControlModifier);
  const QPoint from = AtPoint(2);
  Drag(from, from + QPoint(0, -20));
  // One ratio, taken at the dragged point, applies to the selected points alike. If the row goes
  // from 0.5 to 0.6 the ratio is 1.2, so 0.5 becomes 0.6 and 1.0 becomes 1.2.
  const double ratio = ValueAtY(from.y() - 20) / ValueAtY(from.y());
  EXPECT_NEAR(Envelope().Points()[1].value, 1.0 * ratio, 1e-4);
  EXPECT_NEAR(Envelope().Points()[2].value, 0.5 * ratio, 1e-4);
  EXPECT_FLOAT_EQ(Envelope().Points()[3].value, 1.0f) << "not selected";
  EXPECT_EQ(Selection(), std::vector<bool>({false, true, true, false, false}));
}

TEST_F(SceneMouseTest, DraggingASegmentMovesTheWholeCurveAndRestoresTheSelection)
{
  struct TCase
  {
    int mode;
    bool scales;
  };
  for (const TCase& c : {TCase{kEnvelopeLevel, true}, TCase{kEnvelopeSemitones, false}}) {
    // Each round starts from fresh points, because the drag of the round before has moved them.
    Envelope().InitFlatPoints(1999);
    // The curve falls from 1.0 at frame 0 to 0.5 at frame 1000. At frame 250 it stands at 1.0 -
    // 0.5 * 250 / 1000 = 0.875, which is where the press has to land to hit the segment.
    Envelope().InsertPoint(1000, 0, 0.5f);
    Scene().SetMode(c.mode);
    m_control.Invalidate();
    Paint();
    // Selects the middle point so that there is a selection to restore after the drag.
    Click(AtPoint(1), Qt::ControlModifier);
    const std::vector<bool> before = Selection();
    // On the segment from the first point, a quarter of the way along.
    const QPoint from = At(250, 0.875);
    Drag(from, from + QPoint(0, -15));
    const double a = ValueAtY(from.y()), b = ValueAtY(from.y() - 15);
    const float expected[3] = {1.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      // With rows at 0.875 and 1.05, for example, level mode multiplies by 1.2 and gives 1.2, 0.6,
      // 1.2, while semitone mode adds 0.175 and gives 1.175, 0.675, 1.175. Results are limited to
      // 0 to 2.
      const double want = c.scales ? expected[i] * (b / a) : expected[i] + (b - a);
      EXPECT_NEAR(Envelope().Points()[size_t(i)].value, std::clamp(want, 0.0, 2.0), 1e-4)
          << "mode " << c.mode << " point " << i;
    }
    EXPECT_EQ(Selection(), before) << c.mode;
  }
}

TEST_F(SceneMouseTest, BelowTheLaneADragShiftsEvenInLevelMode)
{
  AddPoints({{1000, 0.5f}});
  const QPoint from = AtPoint(1);
  // Ten pixels below the row of the value 0, where the lane's scale runs on into negative values.
  const QPoint below(from.x(), Scene().LaneOf(0).ValueToY(0) + 10);
  Drag(from, below);
  const double shift = ValueAtY(below.y()) - ValueAtY(from.y());
  ASSERT_LT(ValueAtY(below.y()), 0);
  // If the mouse ends at -0.1, the shift is about -0.6 and 0.5 would become -0.1, which is limited
  // to 0.
  EXPECT_NEAR(Envelope().Points()[1].value, std::max(0.0, 0.5 + shift), 1e-4);
  EXPECT_FLOAT_EQ(Envelope().Points()[1].value, 0.0f) << "a ratio to a negative value would flip it";
}

TEST_F(SceneMouseTest, AGestureThatChangesNothingAddsNoUndoStep)
{
  AddPoints({{1000, 0.5f}});
  // A drag with an effect comes first, so that the count of one below shows that the later
  // gestures added nothing.
  Drag(AtPoint(1), AtPoint(1) + QPoint(0, -30));
  ASSERT_EQ(Scene().GetNumUndoableOperations(), 1);
  const QPoint there = AtPoint(1);
  // With control and shift a dragged point keeps its time, and the mouse does not move vertically,
  // so neither position nor value changes.
  Drag(there, there + QPoint(8, 0), Qt::ControlModifier | Qt::ShiftModifier); // value only, no change
  Click(AtPoint(1));
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 1);
}

TEST_F(VolumeSceneMouseTest, TheRubberBandSelectsCoveredPointsButNotTheEndsOfAVolumeEnvelope)
{
  ASSERT_TRUE(Scene().HasTwoLanes());
  Envelope().InitFlatPoints(1999);
  AddPoints({{700, 1.0f}, {1300, 1.0f}});
  // Point 1 is selected beforehand. A rubber band that toggled would clear it, so the result below
  // also shows that covered points end up selected.
  Click(AtPoint(1), Qt::ControlModifier);
  // From empty space above the curve to below it, over every point.
  const TWaveLayout& area = Scene().Layout();
  Drag(QPoint(area.left + 1, area.top + 2), QPoint(area.right - 2, area.bottom - 2));
  // The two end points stay unselected, unlike the inner ones.
  EXPECT_EQ(Selection(), std::vector<bool>({false, true, true, false}));
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 0);
  // A press on empty space alone clears the selection.
  Click(QPoint(area.left + 5, area.top + 2));
  EXPECT_EQ(Selection(), std::vector<bool>(4, false));
}

TEST_F(SceneMouseTest, TheInformationTextFollowsTheMouseAndClearsOnLeave)
{
  // Moves without a pressed button, as when the mouse just passes over the scene.
  Hover(At(1000, 1.5));
  const QString text = m_control.m_infoText->text();
  EXPECT_TRUE(text.startsWith(" ")) << text.toStdString();
  EXPECT_TRUE(text.contains("dB")) << text.toStdString();
  // The leave event is sent by hand, since no real pointer leaves the widget in a test.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Scene(), &leave);
  EXPECT_TRUE(m_control.m_infoText->text().isEmpty());
}

TEST_F(SceneMouseTest, WithoutASourceTheMouseDoesNothing)
{
  // An active file without a range to show.
  auto empty = WaveTestAudio::MakeWave(1, 0, EditorTestSample);
  TView emptyView(empty.get());
  TWaveSignaler::Instance().SetActiveView(&emptyView);
  // Paints with the new active view before the checks, as the scene's geometry is that of the last
  // paint.
  Paint();
  EXPECT_FALSE(Scene().IsEditable());
  DoubleClick(At(500, 1.0));
  // On an editable scene the same double click would have added a third point.
  EXPECT_EQ(Envelope().PointCount(), 2);
  Hover(At(500, 1.0));
  EXPECT_TRUE(m_control.m_infoText->text().isEmpty());
  // The view is local to this test and is destroyed at its end, before the fixture's destructor
  // runs, so the signaler must let go of it here.
  TWaveSignaler::Instance().SetActiveView(nullptr);
}

TEST_F(SceneMouseTest, WithAModifierOneSegmentIsDraggedAlone)
{
  struct TCase
  {
    Qt::KeyboardModifiers modifiers;
    QPoint move;
    bool inTime; // else in value
  };
  for (const TCase& c : {TCase{Qt::ControlModifier, QPoint(0, -20), false},
                         TCase{Qt::ControlModifier | Qt::ShiftModifier, QPoint(30, 0), true}}) {
    Envelope().InitFlatPoints(1999);
    Envelope().InsertPoint(500, 0, 1.0f);
    Envelope().InsertPoint(1000, 0, 1.0f);
    Envelope().InsertPoint(1500, 0, 1.0f);
    m_control.Invalidate();
    Paint();
    const QPoint from = At(750, 1.0); // on the segment from point 2 to point 3
    // The two ends of the segment have the indexes 1 and 2; the points beside them must stay where
    // they are.
    Drag(from, from + c.move, c.modifiers);
    const auto& points = Envelope().Points();
    if (c.inTime) {
      // Both ends move by the same number of frames, so the segment keeps its length and its
      // values.
      const double shift = Scene().FramesOfPixels(c.move.x());
      EXPECT_NEAR(points[1].position, 500 + shift, 1e-9);
      EXPECT_NEAR(points[2].position, 1000 + shift, 1e-9);
      EXPECT_FLOAT_EQ(points[1].value, 1.0f);
    } else {
      // Both ends start at 1.0, so their new value is the ratio itself.
      const double ratio = ValueAtY(from.y() - 20) / ValueAtY(from.y());
      EXPECT_NEAR(points[1].value, ratio, 1e-4);
      EXPECT_NEAR(points[2].value, ratio, 1e-4);
      EXPECT_EQ(points[1].position, 500);
    }
    EXPECT_FLOAT_EQ(points[0].value, 1.0f);
    EXPECT_FLOAT_EQ(points[3].value, 1.0f);
    EXPECT_EQ(points[3].position, 1500);
    EXPECT_EQ(Selection(), std::vector<bool>(5, false)) << "the selection of the press comes back";
  }
}

TEST_F(SceneMouseTest, TheCursorSaysWhatADragWouldMove)
{
  AddPoints({{500, 1.0f}, {1000, 1.0f}});
  // Only the flag changes, not the curve, so there is no need to recompute the envelope before the
  // repaint.
  Envelope().Points()[2].flags |= kPointTimeFixed;
  m_control.Invalidate();
  Paint();
  struct TCase
  {
    QPoint at;
    Qt::CursorShape shape;
  };
  // The segment at 750 starts at a free point and ends at the one fixed in time, yet it expects
  // the open hand. The last position lies well above the curve and hits nothing.
  const TCase cases[] = {
      {AtPoint(1), Qt::SizeAllCursor},
      {AtPoint(2), Qt::SizeVerCursor}, // fixed in time
      {At(750, 1.0), Qt::OpenHandCursor},
      {At(250, 1.0), Qt::SizeVerCursor}, // its first point, the start, stays in time
      {At(250, 1.6), Qt::ArrowCursor},
  };
  for (const TCase& c : cases) {
    // Hovering is enough, because the cursor announces the drag before a button is pressed.
    Hover(c.at);
    EXPECT_EQ(Scene().cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
}
