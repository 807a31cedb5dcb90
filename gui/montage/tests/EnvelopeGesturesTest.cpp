/*
 * Sends synthetic mouse input to a montage view and checks what the clip's volume and pan
 * envelopes, its fades, the undo list, the hint legends and the value texts show afterwards. A
 * test builds its own TEnvelopes, finds a point or line by running the hit test over the clip's
 * frame, performs the gesture there and reads the model back. The gesture helpers end in Settle,
 * so their results can be read straight after. Points are addressed by index, so inserting one
 * moves the later ones up by one.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/EnvelopeActions.h"
#include "gui/montage/HintLine.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "model/montage/ClipFades.h"

#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A clip at 1000..5999 (columns 100 to 599 at 10 frames a pixel) with a
// fade-in and a fade-out of 500 frames: its volume envelope has the points
// 0, 500 (the fade-in junction), 4499 (the fade-out junction) and 4999.
struct TEnvelopes : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TClip* clip = nullptr;
  TEnvelopes()
  {
    // Order matters here: the clip exists before its envelope is flagged as shown, and the zoom is
    // set before the clip views are rebuilt, because PointPixel reads the frames of those views.
    AddTracks(1);
    clip = AddClip(AddWave(44100), 1000, 5000, 0, 500, 500);
    Volume().SetFlags(Volume().GetFlags() | kEnvelopeShown);
    view = ShowView(montage);
    Area().SetZoom(0, 0, 10.0);
    Area().SetNeedsLayout();
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  // Looked up afresh on each call, so a test holds no reference across an undo or an added
  // envelope unless it stores one itself.
  TEnvelope& Volume() { return *FindVolumeEnvelope(clip->Envelopes(), true); }
  // The pixel of a point of the volume envelope, as the hit test finds it.
  QPoint PointPixel(int index)
  {
    // Scans the front clip view row by row until a pixel hits the wanted point, then returns the
    // position EnvelopePointPixel computes for it rather than the first pixel that hit, which may
    // lie at the rim of the area that catches the point. The clip under test has to be the front
    // view, also after a neighbour is added.
    const TClipView& clipView = *Area().ClipViews().front();
    for (int y = clipView.frame.top(); y <= clipView.frame.bottom(); ++y)
      for (int x = clipView.frame.left(); x <= clipView.frame.right(); ++x)
        if (const TEnvelopeHit hit = HitTestEnvelopes(Area(), clipView, QPoint(x, y));
            hit.onPoint && hit.point == index)
          return EnvelopePointPixel(Area(), *clip, hit.lane, Volume().Points()[size_t(index)]);
    // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
    // value. The test goes on with the point (0, 0), so later failures may merely follow from this
    // one.
    ADD_FAILURE() << "point " << index << " not found";
    return {};
  }
  // A double click as a hand makes it: the second press, then its release.
  void DoubleClick(QPoint at)
  {
    QTest::mouseDClick(&Area(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&Area(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    // The pointer passes through the halfway point, so the gesture sees a move under way before it
    // reaches its end. With an offset of 20 pixels the moves arrive at +10 and +20. The same
    // modifier keys go with press and release.
    QTest::mousePress(&Area(), Qt::LeftButton, keys, from);
    MoveMouse(&Area(), from + (to - from) / 2);
    MoveMouse(&Area(), to);
    QTest::mouseRelease(&Area(), Qt::LeftButton, keys, to);
    Settle();
  }
  // Needs at least one recorded operation, as the result of FirstUndoableOperation is dereferenced
  // directly.
  QString LastUndo() const { return montage.FirstUndoableOperation()->GetShortDescription(); }
  // A second clip at 7000..8999 with 300-frame fades, both clips selected.
  TClip* AddSelectedNeighbour()
  {
    // The fades differ from the first clip's 500 frames, so equal lengths after a gesture prove
    // that the gesture made them equal.
    TClip* other = AddClip(AddWave(44100), 7000, 2000, 0, 300, 300);
    clip->SetSelected(true);
    other->SetSelected(true);
    // The flags were set on the clips themselves, so the montage's selection is marked dirty, and
    // the views are rebuilt to take in the new clip.
    montage.Selection().MarkDirty();
    Area().SetNeedsLayout();
    Area().RebuildClipViews();
    return other;
  }
};

} // namespace

TEST(EnvelopeGestures, DraggingTheFadeInJunctionLengthensTheFadeInOneUndoStep)
{
  TEnvelopes e;
  const int before = e.montage.GetNumUndoableOperations();
  const QPoint junction = e.PointPixel(1);
  // At 10 frames a pixel, 20 pixels are 200 frames: the junction goes from 500 to about 700. The
  // tolerance of 10 frames is one pixel.
  e.Drag(junction, junction + QPoint(20, 0));
  EXPECT_NEAR(e.Volume().Points()[1].position, 700, 10);
  // The fade length is checked next to the point, because the junction's position and the clip's
  // fade-in have to stay the same value.
  EXPECT_NEAR(double(ClipFades::GetFadeInLength(*e.clip)), 700, 10);
  EXPECT_EQ(e.montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(e.LastUndo(), QStringLiteral("Modify envelope"));
  ASSERT_TRUE(e.montage.UndoOperation());
  // Undo is compared exactly, without the pixel tolerance: the old position comes back from the
  // recorded state, not from a reversed drag.
  EXPECT_EQ(e.Volume().Points()[1].position, 500);
  EXPECT_EQ(e.clip->GetFadeInLength(), 500) << "undo gives the clip its fade length at the press back";
  ASSERT_TRUE(e.montage.RedoOperation());
  EXPECT_NEAR(double(e.clip->GetFadeInLength()), 700, 10);
}

TEST(EnvelopeGestures, AJunctionCannotBeDeletedButALineTakesANewPoint)
{
  TEnvelopes e;
  {
    TScopedScriptedMessages messages;
    // The expectation has to be in place before the double click, which brings the message up
    // while it is handled. PendingSteps at 0 then shows that the box really came. The block ends
    // the scripting before the second double click.
    messages->Expect(EMessageKind::kStop, QStringLiteral("junction between the fade and the sustain parts"));
    e.DoubleClick(e.PointPixel(1));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(e.Volume().PointCount(), 4);
  // A double click on the sustain line adds a point there.
  const QPoint line((e.PointPixel(1).x() + e.PointPixel(2).x()) / 2, e.PointPixel(1).y());
  // The sustain is flat, so the height of point 1 is also the height of the line. The junctions
  // lie near columns 150 and 549, which puts the click near column 349.
  e.DoubleClick(line);
  // Fatal on purpose: without the new point, index 2 would still be the fade-out junction and the
  // next check would look at the wrong point.
  ASSERT_EQ(e.Volume().PointCount(), 5);
  // The clip starts at column 100 and a column covers 10 frames, with the 9 naming the last of
  // them. Column 349 gives (349 - 100) * 10 + 9 = 2499.
  EXPECT_NEAR(e.Volume().Points()[2].position, (line.x() - 100) * 10 + 9, 10);
  EXPECT_EQ(e.LastUndo(), QStringLiteral("Modify envelope"));
}

TEST(EnvelopeGestures, ALineRaisesOrLowersTheSustainAndShiftKeepsAPointsValue)
{
  TEnvelopes e;
  const QPoint line((e.PointPixel(1).x() + e.PointPixel(2).x()) / 2, e.PointPixel(1).y());
  // Pixel rows count downwards, so 15 pixels down lowers the level. Both junctions have to move
  // together to keep the sustain flat.
  e.Drag(line, line + QPoint(0, 15));
  EXPECT_LT(e.Volume().Points()[1].value, 1.0);
  EXPECT_FLOAT_EQ(e.Volume().Points()[1].value, e.Volume().Points()[2].value) << "the whole sustain moves";
  EXPECT_EQ(e.Volume().Points()[0].value, 0.0f) << "the fades keep their ends";
  // A point of its own, dragged with Shift: its time changes, not its value.
  ASSERT_TRUE(e.Volume().InsertPoint(2500, -1, 0.5f));
  // The point was put in behind the view's back, so the envelope is recomputed and the clip images
  // are invalidated before the hit test looks for it. Lying at 2500, between 500 and 4499, it
  // takes index 2.
  e.Volume().Recompute();
  e.Area().InvalidateClipImages();
  const QPoint point = e.PointPixel(2);
  const float value = e.Volume().Points()[2].value;
  // 30 pixels to the right are 300 frames, from 2500 to 2800. The 20 pixels upwards would raise
  // the value if Shift did not hold it.
  e.Drag(point, point + QPoint(30, -20), Qt::ShiftModifier);
  EXPECT_NEAR(e.Volume().Points()[2].position, 2800, 10);
  EXPECT_FLOAT_EQ(e.Volume().Points()[2].value, value);
}

TEST(EnvelopeGestures, AltOnAFadeJunctionChangesThatFadeOnEverySelectedClipInOneStep)
{
  TEnvelopes e;
  TClip* other = e.AddSelectedNeighbour();
  const int before = e.montage.GetNumUndoableOperations();
  const QPoint junction = e.PointPixel(1);
  // The dragged clip's fade goes from 500 to about 700 frames. The neighbour takes over that
  // length and not the difference: its 300 becomes 700, where adding 200 would give 500.
  e.Drag(junction, junction + QPoint(20, 0), Qt::AltModifier);
  const frame_t length = ClipFades::GetFadeInLength(*e.clip);
  EXPECT_NEAR(double(length), 700, 10);
  EXPECT_EQ(ClipFades::GetFadeInLength(*other), length) << "the other clip's fade-in follows";
  EXPECT_EQ(e.montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(e.montage.UndoOperation());
  // One undo returns both clips to their own former lengths, 500 and 300, although the gesture had
  // made them equal.
  EXPECT_EQ(ClipFades::GetFadeInLength(*e.clip), 500);
  EXPECT_EQ(ClipFades::GetFadeInLength(*other), 300);
}

TEST(EnvelopeGestures, AltOnAVolumeLineLowersEverySelectedClipInOneStep)
{
  TEnvelopes e;
  TClip* other = e.AddSelectedNeighbour();
  const int before = e.montage.GetNumUndoableOperations();
  const QPoint line((e.PointPixel(1).x() + e.PointPixel(2).x()) / 2, e.PointPixel(1).y());
  e.Drag(line, line + QPoint(0, 15), Qt::AltModifier);
  const TEnvelope& mine = e.Volume();
  const TEnvelope& theirs = *FindVolumeEnvelope(other->Envelopes(), true);
  EXPECT_LT(mine.Points()[1].value, 1.0);
  // Both sustains start at 1.0, so following the drag ends in equal values.
  EXPECT_FLOAT_EQ(theirs.Points()[1].value, mine.Points()[1].value) << "the other clip's level follows";
  EXPECT_EQ(e.montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(e.LastUndo(), QStringLiteral("Modify multiple clip levels"));
  ASSERT_TRUE(e.montage.UndoOperation());
  // The envelopes are looked up again instead of being read through mine and theirs, so the check
  // does not rely on undo keeping the same envelope objects.
  EXPECT_FLOAT_EQ(e.Volume().Points()[1].value, 1.0f);
  EXPECT_FLOAT_EQ(FindVolumeEnvelope(other->Envelopes(), true)->Points()[1].value, 1.0f);
}

TEST(EnvelopeGestures, ARubberBandWithAltSelectsPointsButNeverTheEndsOfAVolumeEnvelope)
{
  TEnvelopes e;
  const QRect frame = e.Area().ClipViews().front()->frame;
  // The press has to miss the envelope's line, since an Alt drag that starts on the line changes
  // levels instead of opening a rubber band.
  const QPoint press(300, frame.top() + frame.height() / 4 + 2);
  QTest::mousePress(&e.Area(), Qt::LeftButton, Qt::AltModifier, press);
  MoveMouse(&e.Area(), QPoint(200, frame.top() + 5));
  MoveMouse(&e.Area(), QPoint(frame.left(), frame.top()));
  QTest::mouseRelease(&e.Area(), Qt::LeftButton, Qt::AltModifier, QPoint(frame.left(), frame.top()));
  // Then over the whole clip.
  QTest::mousePress(&e.Area(), Qt::LeftButton, Qt::AltModifier, press);
  MoveMouse(&e.Area(), QPoint(frame.right(), frame.bottom()));
  // The pointer leaves the frame by 5 pixels and the button is released out there, so the band has
  // to go on working beyond the clip's edge.
  MoveMouse(&e.Area(), QPoint(frame.left() - 5, frame.bottom() + 5));
  QTest::mouseRelease(&e.Area(), Qt::LeftButton, Qt::AltModifier,
                      QPoint(frame.left() - 5, frame.bottom() + 5));
  Settle();
  const auto& points = e.Volume().Points();
  EXPECT_FALSE(points.front().IsSelected());
  EXPECT_FALSE(points.back().IsSelected());
  EXPECT_TRUE(points[1].IsSelected());
  // Compared with 0 rather than with an earlier count, which also requires that building the
  // fixture's tracks and clip records no undo step.
  EXPECT_EQ(e.montage.GetNumUndoableOperations(), 0) << "selecting points records nothing";
}

TEST(EnvelopeGestures, TheHintLineNamesWhatAPointOrLineDoesWithTheKeys)
{
  TEnvelopes e;
  const TClipView& view = *e.Area().ClipViews().front();
  const TEnvelopeHit junction = HitTestEnvelopes(e.Area(), view, e.PointPixel(1));
  ASSERT_TRUE(junction.onPoint);
  // The legends are compared by their beginnings, so their endings may change freely. On the same
  // junction, no key and Alt both describe a move, while Ctrl turns the gesture into selecting.
  const struct
  {
    Qt::KeyboardModifiers keys;
    const char* start;
  } cases[] = {
      {Qt::NoModifier, "{H} Move fade point of this clip, without"},
      {Qt::AltModifier, "{H} Move fade point of this clip and all selected clips (time"},
      {Qt::ControlModifier, "{1} Toggle point selection  {G}"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(EnvelopeLegend(*e.clip, junction, c.keys).startsWith(QLatin1String(c.start))) << c.start;
  // Shift on a fade junction has no legend at all, and the result is empty rather than a fallback
  // to the legend without keys.
  EXPECT_TRUE(EnvelopeLegend(*e.clip, junction, Qt::ShiftModifier).isEmpty());
  const QPoint line((e.PointPixel(1).x() + e.PointPixel(2).x()) / 2, e.PointPixel(1).y());
  const TEnvelopeHit sustain = HitTestEnvelopes(e.Area(), view, line);
  ASSERT_FALSE(sustain.onPoint);
  EXPECT_TRUE(
      EnvelopeLegend(*e.clip, sustain, Qt::NoModifier).startsWith(QLatin1String("{M} Envelope Menu")));
}

TEST(EnvelopeGestures, TheValueTextsNameTheLevelsTheFadesAndForPanBothChannels)
{
  TEnvelopes e;
  const TEnvelope& volume = e.Volume();
  // With onPoint false, the index names the line that starts at that point: 0 is the fade-in
  // curve, 1 the sustain from point 1 to point 2, and 2 the fade-out curve.
  const struct
  {
    int point;
    bool onPoint;
    const char* text;
  } cases[] = {
      {1, true, "Fade In: "},                               // the junction: the fade's length and level
      {2, true, "Fade Out: "},      {1, false, "0.0 dB ("}, // the flat sustain line: its level
      {0, false, "Fade In Curve"},                          // a fade's line with two values: the name alone
      {2, false, "Fade Out Curve"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(EnvelopeFeedbackText(*e.clip, volume, c.point, c.onPoint).contains(QLatin1String(c.text)))
        << c.point << c.onPoint << EnvelopeFeedbackText(*e.clip, volume, c.point, c.onPoint).toStdString();
  // The fade's line runs between two different values, so there is no single level to show.
  EXPECT_FALSE(EnvelopeFeedbackText(*e.clip, volume, 0, false).contains(QLatin1String("dB")));
  // A pan point in the centre shows the two channels' levels.
  TEnvelope pan;
  pan.SetFunction(kEnvelopePan);
  // This envelope is not added to the clip; the text is worked out from the envelope passed in.
  // The flat points reach to 4999, the clip's last frame.
  pan.InitFlatPoints(4999);
  pan.Recompute();
  const QString centre = EnvelopeFeedbackText(*e.clip, pan, 0, true);
  EXPECT_TRUE(centre.contains(QLatin1String(": Left (")) && centre.contains(QLatin1String(") Right (")))
      << centre.toStdString();
  const QString line = EnvelopeFeedbackText(*e.clip, pan, 0, false);
  EXPECT_EQ(line, centre) << "a flat pan line shows the levels of its points";
  // The pointer resting on a point shows its value.
  MoveMouse(&e.Area(), e.PointPixel(2), Qt::NoButton);
  // The move is made with no button held, so this is the hover tooltip and not the tip shown
  // during a drag. Point 2 is the fade-out junction.
  EXPECT_TRUE(QToolTip::text().startsWith(QLatin1String("Fade Out: "))) << QToolTip::text().toStdString();
}

TEST(EnvelopeGestures, TheValueFollowsThePointerAsAFlyingTipWhileAPointIsDragged)
{
  TEnvelopes e;
  const QPoint junction = e.PointPixel(1);
  QTest::mousePress(&e.Area(), Qt::LeftButton, Qt::NoModifier, junction);
  MoveMouse(&e.Area(), junction + QPoint(10, 0));
  MoveMouse(&e.Area(), junction + QPoint(20, 0));
  // The tip exists during the drag, so it is looked up between the last move and the release, by
  // object name among the track area's children.
  const QLabel* tip = e.Area().findChild<QLabel*>(QStringLiteral("envelopeFlyingTip"));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_TRUE(tip->text().startsWith(QLatin1String("Fade In: "))) << tip->text().toStdString();
  QTest::mouseRelease(&e.Area(), Qt::LeftButton, Qt::NoModifier, junction + QPoint(20, 0));
  Settle();
  // Searched for by name again, because the label behind the earlier pointer may be gone once the
  // release has been settled.
  EXPECT_EQ(e.Area().findChild<QLabel*>(QStringLiteral("envelopeFlyingTip")), nullptr)
      << "the tip goes with the release";
  // Switched off, no tip follows.
  SetEnvelopeFlyingTipsShown(false);
  // The first drag moved the junction 20 pixels to the right, so its pixel is looked up anew.
  QTest::mousePress(&e.Area(), Qt::LeftButton, Qt::NoModifier, e.PointPixel(1));
  MoveMouse(&e.Area(), e.PointPixel(1) + QPoint(10, 0));
  EXPECT_EQ(e.Area().findChild<QLabel*>(QStringLiteral("envelopeFlyingTip")), nullptr);
  QTest::mouseRelease(&e.Area(), Qt::LeftButton, Qt::NoModifier, e.PointPixel(1) + QPoint(10, 0));
  // The setting outlives this test, so it is switched on again. The check before it does not end
  // the test on failure, so this line is still reached.
  SetEnvelopeFlyingTipsShown(true);
}

TEST(EnvelopeGestures, AltOnAPanLineMovesThePanOfEverySelectedClipMakingItWhereMissing)
{
  TEnvelopes e;
  TClip* other = e.AddSelectedNeighbour();
  ASSERT_EQ(FindEnvelopeIndexOfFunction(other->GetEnvelopes(), kEnvelopePan), -1);
  // The first clip shows a flat pan envelope in place of its volume.
  ClipFades::AddEnvelope(*e.clip, kEnvelopePan);
  // Hiding the volume envelope leaves the pan line as the one to grab. The pan reference is taken
  // after AddEnvelope, once the envelope is there.
  e.Volume().SetFlags(e.Volume().GetFlags() & ~kEnvelopeShown);
  TEnvelope& pan = *FindPanEnvelope(e.clip->Envelopes());
  pan.SetFlags(pan.GetFlags() | kEnvelopeShown);
  e.Area().InvalidateClipImages();
  e.Area().SetNeedsLayout();
  e.Area().RebuildClipViews();
  const TClipView& clipView = *e.Area().ClipViews().front();
  // An x of -1 stands for not found. Column 300 lies inside the clip's columns 100 to 599, and the
  // scan runs down that column until a row hits the pan line away from its points.
  QPoint line(-1, -1);
  for (int y = clipView.frame.top(); y <= clipView.frame.bottom() && line.x() < 0; ++y)
    if (const TEnvelopeHit hit = HitTestEnvelopes(e.Area(), clipView, QPoint(300, y));
        hit.envelope >= 0 && !hit.onPoint &&
        e.clip->GetEnvelopes()[size_t(hit.envelope)].GetFunction() == kEnvelopePan)
      line = QPoint(300, y);
  ASSERT_GE(line.x(), 0) << "the pan line is under the pointer somewhere";
  const int before = e.montage.GetNumUndoableOperations();
  e.Drag(line, line + QPoint(0, 10), Qt::AltModifier);
  const TEnvelope* theirs = FindPanEnvelope(other->Envelopes());
  ASSERT_TRUE(theirs) << "the other clip got a pan envelope";
  const float moved = FindPanEnvelope(e.clip->Envelopes())->Points()[0].value;
  EXPECT_LT(moved, 1.0f) << "dragged down: towards the left";
  // Both pans start flat at 1.0, the centre, so moving by the same amount gives the same value.
  EXPECT_FLOAT_EQ(theirs->Points()[0].value, moved) << "the other clip's pan follows by as much";
  EXPECT_FLOAT_EQ(FindVolumeEnvelope(other->Envelopes(), true)->Points()[1].value, 1.0f)
      << "the volume stays";
  // Making the missing envelope and moving the pan are one undo step together.
  EXPECT_EQ(e.montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(e.LastUndo(), QStringLiteral("Modify multiple clip levels"));
  ASSERT_TRUE(e.montage.UndoOperation());
  EXPECT_FLOAT_EQ(FindPanEnvelope(e.clip->Envelopes())->Points()[0].value, 1.0f);
  // After the undo a pan envelope is still expected on the other clip, flat at the centre again;
  // the undo is not expected to leave the clip without one.
  EXPECT_FLOAT_EQ(FindPanEnvelope(other->Envelopes())->Points()[0].value, 1.0f);
}
