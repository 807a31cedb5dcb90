#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/ClipResizeActions.h"
#include "gui/montage/TClipMover.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/TCrossfadeSession.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two stereo tracks and a mono one at 10 frames a pixel. A plays frames 0
// to 4999 of a 6000-frame source at 1000 (columns 100 to 599) on the first
// track; B plays 1000 to 3999 of another source at 5000 (columns 500 to
// 799), overlapping A from 5000 to 5999.
struct TGestures : TMontageFixture
{
  std::unique_ptr<TMontageView> view;
  TClip* a = nullptr;
  TClip* b = nullptr;
  TGestures()
  {
    AddTracks(2);
    montage.CreateTrack(2, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    a = AddClip(AddWave(6000), 1000, 5000, 0);
    b = AddClip(AddWave(44100), 5000, 3000, 0);
    b->SetSourceRange(TFrameRange(1000, 3999));
    b->SetFadeReferenceRange(b->GetSourceRange());
    montage.SetCursor(0, false, false);
    view = ShowView(montage);
    view->GetTrackLayout().SetVisibleTracks(0, 3, -1);
    Area().SetZoom(0, 0, 10.0);
    Area().SetNeedsLayout();
    Area().RebuildClipViews();
  }
  TTrackArea& Area() { return *view->GetTrackArea(); }
  const QRect& Row(int r) { return view->GetTrackLayout().rows[size_t(r)].rect; }
  int Upper(int r) { return Row(r).top() + Row(r).height() / 4 + 2; }
  int Undoable() const { return montage.GetNumUndoableOperations(); }
  QString LastUndo() const { return montage.FirstUndoableOperation()->GetShortDescription(); }

  // A left-button gesture in steps of 10 pixels, so that every row and
  // column on the way is passed as a hand would.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    QTest::mousePress(&Area(), Qt::LeftButton, keys, from);
    const int steps = std::max(1, std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / 10);
    for (int i = 1; i <= steps; ++i)
      MoveMouse(&Area(), from + (to - from) * i / steps);
    QTest::mouseRelease(&Area(), Qt::LeftButton, keys, to);
    Settle();
  }
  void Click(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    QTest::mouseClick(&Area(), Qt::LeftButton, keys, at);
    Settle();
  }
};

} // namespace

TEST(MouseGestures, DraggingAClipMovesItInTimeAndBetweenTracksInOneUndoStep)
{
  TGestures g;
  const int before = g.Undoable();
  // 150 pixels to the right: 1500 frames later.
  g.Drag(QPoint(300, g.Upper(0)), QPoint(450, g.Upper(0)));
  EXPECT_EQ(g.a->GetClipStart(), 2500);
  EXPECT_EQ(g.a->GetLength(), 5000);
  EXPECT_EQ(g.Undoable(), before + 1);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Move clips"));
  // Down to the second track, 30 pixels earlier.
  g.Drag(QPoint(300, g.Upper(0)), QPoint(270, g.Row(1).center().y()));
  EXPECT_EQ(g.a->GetTrackIndex(), 1);
  EXPECT_EQ(g.a->GetClipStart(), 2200);
  // A stereo clip cannot go to the mono track: it stays on the last
  // track it could take.
  g.Drag(QPoint(300, g.Upper(1)), QPoint(300, g.Row(2).center().y()));
  EXPECT_EQ(g.a->GetTrackIndex(), 1);
  EXPECT_EQ(g.Undoable(), before + 2) << "a drag that moved nothing records nothing";
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.a->GetTrackIndex(), 0);
  EXPECT_EQ(g.a->GetClipStart(), 2500);
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.a->GetClipStart(), 1000);
}

TEST(MouseGestures, ShiftKeepsTheTimeAndTheStartStopsAtZero)
{
  TGestures g;
  g.Drag(QPoint(300, g.Upper(0)), QPoint(420, g.Row(1).center().y()), Qt::ShiftModifier);
  EXPECT_EQ(g.a->GetTrackIndex(), 1);
  EXPECT_EQ(g.a->GetClipStart(), 1000) << "Shift moves between tracks only";
  // Both clips selected and dragged far left: the earlier stops at 0, the
  // later keeps its distance.
  g.montage.Selection().SelectClip(g.a, true, false, false);
  g.montage.Selection().SelectClip(g.b, false, true, false);
  ASSERT_TRUE(g.a->IsSelected() && g.b->IsSelected());
  g.Drag(QPoint(650, g.Upper(0)), QPoint(150, g.Upper(0)));
  EXPECT_EQ(g.a->GetClipStart(), 0);
  EXPECT_EQ(g.b->GetClipStart(), 4000);
  EXPECT_EQ(g.a->GetTrackIndex(), 1) << "the lead's track did not change, nor did A's";
}

TEST(MouseGestures, AClipsEndSnapsSoThatItTouchesTheNextClip)
{
  TGestures g;
  TClip* c = g.AddClip(g.AddWave(44100), 9000, 1000, 1); // columns 900 on
  g.Area().SetNeedsLayout();
  g.Area().RebuildClipViews();
  // A's end (column 599) would come to 897, 3 pixels before C's start.
  g.Drag(QPoint(300, g.Upper(0)), QPoint(598, g.Row(1).center().y()));
  EXPECT_EQ(g.a->GetTrackIndex(), 1);
  EXPECT_EQ(g.a->GetClipEnd() + 1, c->GetClipStart());
}

TEST(MouseGestures, AClickPlacesTheCursorAndRecordsNothing)
{
  TGestures g;
  const int before = g.Undoable();
  g.Click(QPoint(321, g.Upper(0)));
  EXPECT_EQ(g.montage.GetCursor(), 3210);
  EXPECT_EQ(g.a->GetClipStart(), 1000);
  EXPECT_EQ(g.Undoable(), before);
}

TEST(MouseGestures, AnEdgeDragTrimsWithinTheAudioAndNeverBelowTwentyMilliseconds)
{
  TGestures g;
  g.montage.Options().crossfadeModeOverride = 0; // no automatic crossfade with B
  const int before = g.Undoable();
  const struct
  {
    int from, to;
    TFrameRange position, source;
  } cases[] = {
      // The end 200 pixels left: 2000 frames less of the audio.
      {599, 399, {1000, 3999}, {0, 2999}},
      // Far right: up to the source's last frame (5999).
      {399, 900, {1000, 6999}, {0, 5999}},
      // The start far right: 20 ms (882 frames) remain.
      {100, 900, {6118, 6999}, {5118, 5999}},
  };
  for (const auto& c : cases) {
    g.Drag(QPoint(c.from, g.Upper(0)), QPoint(c.to, g.Upper(0)));
    EXPECT_EQ(g.a->GetPosition(), c.position) << c.from << "->" << c.to;
    EXPECT_EQ(g.a->GetSourceRange(), c.source) << c.from << "->" << c.to;
    EXPECT_EQ(g.LastUndo(), QStringLiteral("Resize clip"));
  }
  EXPECT_EQ(g.Undoable(), before + 3);
  // The start back to the left beyond the audio's first frame.
  g.Drag(QPoint(611, g.Upper(0)), QPoint(10, g.Upper(0)));
  EXPECT_EQ(g.a->GetSourceRange().first, 0);
  EXPECT_EQ(g.a->GetClipStart(), 1000);
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.a->GetPosition(), TFrameRange(6118, 6999));
}

TEST(MouseGestures, TheCrossfadeRegionWidensAroundItsCentreAndNarrowsToTouching)
{
  TGestures g;
  const int before = g.Undoable();
  // The overlap 5000..5999 has its centre at 5500. 15 pixels right: 300
  // frames wider.
  g.Drag(QPoint(550, g.Upper(0)), QPoint(565, g.Upper(0)), Qt::ShiftModifier);
  EXPECT_EQ(g.a->GetClipEnd(), 6149);
  EXPECT_EQ(g.b->GetClipStart(), 4850);
  EXPECT_EQ(g.b->GetSourceRange().first, 850);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*g.a), 1300);
  EXPECT_EQ(ClipFades::GetFadeInLength(*g.b), 1300);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Crossfade clips"));
  // Far left: below 10 frames the clips only touch.
  g.Drag(QPoint(550, g.Upper(0)), QPoint(250, g.Upper(0)), Qt::ShiftModifier);
  EXPECT_EQ(g.a->GetClipEnd(), 5499);
  EXPECT_EQ(g.b->GetClipStart(), 5500);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*g.a), 0);
  EXPECT_EQ(g.Undoable(), before + 2);
  // A press without a drag changes nothing.
  g.Click(QPoint(549, g.Upper(0)), Qt::ShiftModifier);
  EXPECT_EQ(g.Undoable(), before + 2);
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.a->GetClipEnd(), 6149);
}

TEST(MouseGestures, AMarkerIsMovedCopiedWithShiftAndDeletedAboveTheArea)
{
  TGestures g;
  TMarker* marker = static_cast<TAudioObject&>(g.montage)
                        .CreateMarker(kMarkerGeneric, QStringLiteral("M"), 3000)
                        .ValueOr(nullptr);
  ASSERT_NE(marker, nullptr);
  const qint32 id = marker->GetUniqueId();
  TMarkerSequence& markers = *g.montage.GetMarkerSequence();
  const int y = g.Area().MarkerBandHeight() / 2;
  g.Drag(QPoint(300, y), QPoint(450, y));
  EXPECT_EQ(markers.FindById(id)->GetPosition(), 4500);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Move Marker"));
  g.Drag(QPoint(450, y), QPoint(700, y), Qt::ShiftModifier);
  ASSERT_EQ(markers.Count(), 2);
  EXPECT_EQ(markers.FindById(id)->GetPosition(), 4500) << "the copy leaves the marker in place";
  const TMarker* copy = markers.At(markers.IndexOfId(id) == 0 ? 1 : 0);
  EXPECT_EQ(copy->GetPosition(), 7000);
  EXPECT_NE(copy->GetUniqueId(), id);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Add Marker"));
  g.Drag(QPoint(450, y), QPoint(450, -20));
  EXPECT_EQ(markers.FindById(id), nullptr);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Delete Marker"));
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_NE(markers.FindById(id), nullptr);
}

TEST(MouseGestures, ALockedMarkerIsNotMovedAndTheUserIsTold)
{
  TGestures g;
  TMarker* marker = static_cast<TAudioObject&>(g.montage)
                        .CreateMarker(kMarkerGeneric, QStringLiteral("M"), 3000)
                        .ValueOr(nullptr);
  marker->SetFlag(kMarkerLocked, true);
  const int before = g.Undoable();
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kStop, QStringLiteral("you must first unlock it"));
  const int y = g.Area().MarkerBandHeight() / 2;
  g.Drag(QPoint(300, y), QPoint(450, y));
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(marker->GetPosition(), 3000);
  EXPECT_EQ(g.Undoable(), before);
}

TEST(MouseGestures, SlidingTheAudioInsideAClipStopsAtTheStartOfItsFile)
{
  TGestures g;
  g.montage.Options().zoneActions[1] = int(EClipZoneAction::kSlideAudio);
  // The pointer 50 pixels left: the audio 500 frames left.
  g.Drag(QPoint(650, g.Upper(0)), QPoint(600, g.Upper(0)));
  EXPECT_EQ(g.b->GetSourceRange(), TFrameRange(1500, 4499));
  EXPECT_EQ(g.b->GetPosition(), TFrameRange(5000, 7999)) << "the window stays";
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Slide audio source in clip"));
  g.Drag(QPoint(650, g.Upper(0)), QPoint(900, g.Upper(0)));
  EXPECT_EQ(g.b->GetSourceRange(), TFrameRange(0, 2999));
  // Slides of one clip in a row are one step.
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.b->GetSourceRange(), TFrameRange(1000, 3999));
}

TEST(MouseGestures, ARubberBandSelectsTheClipsItTouchesAndADoubleClickAtTheCursorSplits)
{
  TGestures g;
  g.montage.Options().zoneActions[1] = int(EClipZoneAction::kRubberClips);
  // From A's body across into B: both selected, nothing moved.
  g.Drag(QPoint(300, g.Upper(0)), QPoint(700, g.Upper(0) + 10));
  EXPECT_TRUE(g.a->IsSelected());
  EXPECT_TRUE(g.b->IsSelected());
  EXPECT_EQ(g.a->GetClipStart(), 1000);
  // With the cut option of the upper channel, a double click within 4
  // pixels of the cursor splits the clip there.
  g.montage.Options().zoneOptions |= 2;
  g.montage.SetCursor(3000, false, false); // column 300
  const int before = g.montage.Clips().Count();
  QTest::mouseDClick(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(302, g.Upper(0)));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(302, g.Upper(0)));
  Settle();
  ASSERT_EQ(g.montage.Clips().Count(), before + 1);
  int ending = 0, starting = 0;
  for (const TClip* clip : g.montage.Clips()) {
    ending += clip->GetClipEnd() == 2999;
    starting += clip->GetClipStart() == 3000;
  }
  EXPECT_EQ(ending, 1);
  EXPECT_EQ(starting, 1);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Split clip"));
}

TEST(MouseGestures, WithSnapToFadesAClipDroppedIntoAnotherSlidesBackByItsFadeIn)
{
  TGestures g;
  g.montage.Options().crossfadeModeOverride = 0;
  TClip* d = g.AddClip(g.AddWave(44100), 8500, 500, 0, 100, 0); // columns 850 to 899
  g.Area().SetNeedsLayout();
  g.Area().RebuildClipViews();
  MontageSettings().snapXFade = true;
  // 150 pixels left: D would start at 7000, inside B; it slides back 100.
  g.Drag(QPoint(870, g.Upper(0)), QPoint(720, g.Upper(0)));
  MontageSettings().snapXFade = false;
  EXPECT_EQ(d->GetClipStart(), 6900);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Move clips"));
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(d->GetClipStart(), 8500);
}

TEST(MouseGestures, RippleCarriesTheLaterClipsUntilTheDragChangesTrack)
{
  TGestures g;
  g.montage.Options().crossfadeModeOverride = 0;
  g.montage.Options().rippleMode = ERippleMode::kTrack; // the clips after a moved one on its track
  g.Drag(QPoint(300, g.Upper(0)), QPoint(400, g.Upper(0)));
  EXPECT_EQ(g.a->GetClipStart(), 2000);
  EXPECT_EQ(g.b->GetClipStart(), 6000) << "B follows A";
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.b->GetClipStart(), 5000);
  // Right, then down to the second track: the ripple ends and B is back.
  QTest::mousePress(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, g.Upper(0)));
  for (int x = 310; x <= 400; x += 10)
    MoveMouse(&g.Area(), QPoint(x, g.Upper(0)));
  EXPECT_EQ(g.b->GetClipStart(), 6000);
  MoveMouse(&g.Area(), QPoint(400, g.Row(1).center().y()));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(400, g.Row(1).center().y()));
  Settle();
  EXPECT_EQ(g.a->GetTrackIndex(), 1);
  EXPECT_EQ(g.a->GetClipStart(), 2000);
  EXPECT_EQ(g.b->GetClipStart(), 5000);
  EXPECT_EQ(g.b->GetTrackIndex(), 0);
}

TEST(MouseGestures, AMoveOrResizeDroppedWithoutItsEndPutsTheClipsBack)
{
  TGestures g;
  const int before = g.Undoable();
  {
    TClipMover mover(&g.Area(), *g.a, ERippleMode::kOff, {});
    ASSERT_TRUE(mover.ChangeTrack(1));
    mover.MoveTo(700);
    EXPECT_EQ(g.a->GetClipStart(), 1700);
  }
  EXPECT_EQ(g.a->GetPosition(), TFrameRange(1000, 5999));
  EXPECT_EQ(g.a->GetTrackIndex(), 0);
  {
    TClipResizer resizer(&g.Area(), *g.a, nullptr, kResizeEndTrim, false);
    resizer.ResizeTo(-2000);
    EXPECT_EQ(g.a->GetClipEnd(), 3999);
  }
  EXPECT_EQ(g.a->GetPosition(), TFrameRange(1000, 5999));
  EXPECT_EQ(g.a->GetSourceRange(), TFrameRange(0, 4999));
  EXPECT_EQ(g.Undoable(), before) << "nothing was recorded, nothing is left changed";
}

TEST(MouseGestures, TheNameFieldOpensTheEffectsMenuOnARightPressOrWhenHeld)
{
  TGestures g;
  QPoint name(-1, -1);
  for (int y = g.Row(0).top(); y <= g.Row(0).bottom() && name.x() < 0; ++y)
    for (int x = 100; x < 500; ++x)
      if (g.Area().GetMouseZone(QPoint(x, y), false, Qt::NoModifier).action == EClipZoneAction::kNameField) {
        name = QPoint(x, y);
        break;
      }
  ASSERT_GE(name.x(), 0) << "the clip shows its name";
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QString(); };
  QTest::mousePress(&g.Area(), Qt::RightButton, Qt::NoModifier, name);
  QTest::mouseRelease(&g.Area(), Qt::RightButton, Qt::NoModifier, name);
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus.front().join(QLatin1Char('|')).contains(QStringLiteral("Add Effect")));
  // Held for the double-click interval: the menu again.
  QTest::mousePress(&g.Area(), Qt::LeftButton, Qt::NoModifier, name);
  QTest::qWait(QApplication::doubleClickInterval() + 150);
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, name);
  EXPECT_EQ(runner.menus.size(), 2);
}

TEST(MouseGestures, AClipsEndCuePointSnapsSoThatTheFrameAfterItMeetsTheMagnet)
{
  TGestures g;
  TClip* c = g.AddClip(g.AddWave(44100), 9000, 1000, 1); // columns 900 on
  // A's own end cue point 50 ms (2205 frames) after its end.
  g.a->SetFlags(g.a->GetFlags() | TClip::kOwnGap);
  g.a->SetEndExtension(50);
  g.montage.Selection().DeselectAllClips();
  g.Area().SetNeedsLayout();
  g.Area().RebuildClipViews();
  g.Drag(QPoint(300, g.Upper(0)), QPoint(380, g.Row(1).center().y()));
  EXPECT_EQ(g.a->GetClipEnd() + 1 + 2205, c->GetClipStart());
  // The end edge of a resize snaps its end cue point alike (without the
  // ripple, which would push C along).
  ASSERT_TRUE(g.montage.UndoOperation());
  g.montage.Options().crossfadeModeOverride = 0;
  g.montage.Options().rippleMode = ERippleMode::kOff;
  g.a->SetTrackIndex(1);
  g.Area().SetNeedsLayout();
  g.Area().RebuildClipViews();
  g.Drag(QPoint(599, g.Upper(1)), QPoint(679, g.Upper(1)));
  EXPECT_EQ(g.a->GetClipStart(), 1000);
  EXPECT_EQ(g.a->GetClipEnd() + 1 + 2205, c->GetClipStart());
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Resize clip"));
}

TEST(MouseGestures, AResizedEndCarriesTheRippleAndTheGroupAlongInOneStep)
{
  TGestures g;
  g.montage.Options().crossfadeModeOverride = 0;
  g.montage.Options().rippleMode = ERippleMode::kTrack;  // the clips after it on its track
  TClip* d = g.AddClip(g.AddWave(44100), 2000, 5000, 1); // 2000..6999
  g.a->SetGroupId(7);
  d->SetGroupId(7);
  g.Area().SetNeedsLayout();
  g.Area().RebuildClipViews();
  const int before = g.Undoable();
  // A's end 100 pixels left: 1000 frames shorter.
  g.Drag(QPoint(599, g.Upper(0)), QPoint(499, g.Upper(0)));
  EXPECT_EQ(g.a->GetPosition(), TFrameRange(1000, 4999));
  EXPECT_EQ(d->GetPosition(), TFrameRange(2000, 5999)) << "the group member is resized alike";
  EXPECT_EQ(g.b->GetPosition(), TFrameRange(4000, 6999)) << "B ripples with A's end";
  EXPECT_FALSE(g.b->IsSelected()) << "the selection the ripple used is given back";
  EXPECT_EQ(g.Undoable(), before + 1);
  EXPECT_EQ(g.LastUndo(), QStringLiteral("Resize clip"));
  ASSERT_TRUE(g.montage.UndoOperation());
  EXPECT_EQ(g.a->GetPosition(), TFrameRange(1000, 5999));
  EXPECT_EQ(d->GetPosition(), TFrameRange(2000, 6999));
  EXPECT_EQ(g.b->GetPosition(), TFrameRange(5000, 7999));
  // A dropped resizer puts the rippled clip back too.
  {
    TClipResizer resizer(&g.Area(), *g.a, nullptr, kResizeEndTrim, false);
    resizer.ResizeTo(-500);
    EXPECT_EQ(g.b->GetClipStart(), 4500);
  }
  EXPECT_EQ(g.b->GetPosition(), TFrameRange(5000, 7999));
}

TEST(MouseGestures, FixedFadePointsKeepTheFadeJunctionInPlaceWhereTheEdgeHasAFade)
{
  const bool saved = MontageSettings().fixedFadePointsOnResize;
  const struct
  {
    bool fixed;
    frame_t fadeOut; // of the clip, before
    frame_t expected;
  } cases[] = {
      {false, 1000, 1000}, // the fade moves with the end
      {true, 1000, 1500},  // the junction stays: the fade grows by the 500 frames
      {true, 0, 0},        // no fade at that edge: none is made
  };
  for (const auto& c : cases) {
    TGestures g;
    g.montage.Options().crossfadeModeOverride = 0;
    TClip* e = g.AddClip(g.AddWave(44100), 10, 2000, 1, 0, c.fadeOut); // columns 1 to 200
    g.Area().SetNeedsLayout();
    g.Area().RebuildClipViews();
    MontageSettings().fixedFadePointsOnResize = c.fixed;
    g.Drag(QPoint(200, g.Upper(1)), QPoint(250, g.Upper(1)));
    EXPECT_EQ(e->GetClipEnd(), 2509) << c.fixed << c.fadeOut;
    EXPECT_NEAR(double(ClipFades::GetFadeOutLength(*e)), double(c.expected), 1.0) << c.fixed << c.fadeOut;
    EXPECT_EQ(MontageSettings().fixedFadePointsOnResize, c.fixed) << "the setting is back after the resize";
  }
  MontageSettings().fixedFadePointsOnResize = saved;
}

TEST(MouseGestures, AMovedClipIsAlignedByItsAudioToTheClipItCrossfadesWith)
{
  const TMontageGlobalSettings saved = MontageSettings();
  const struct
  {
    bool crossfading, preceding;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    TGestures g;
    // P plays frames 0 to 5999 at 1000 on the second track; Q plays 3000 to
    // 5999 of the same audio: it continues P seamlessly at 4000.
    TWave& wave = g.AddWave(44100);
    TClip* p = g.AddClip(wave, 1000, 6000, 1);
    TClip* q = g.AddClip(wave, 8000, 3000, 1);
    q->SetSourceRange(TFrameRange(3000, 5999));
    q->SetFadeReferenceRange(q->GetSourceRange());
    g.Area().SetNeedsLayout();
    g.Area().RebuildClipViews();
    MontageSettings().snapXFadeToWaveform = c.crossfading;
    MontageSettings().snapXFadeToWaveformEx = c.preceding;
    // Dropped 40 frames early, inside P.
    g.Drag(QPoint(850, g.Upper(1)), QPoint(446, g.Upper(1)));
    MontageSettings() = saved;
    EXPECT_EQ(q->GetClipStart(), 4000) << c.crossfading << c.preceding;
    EXPECT_EQ(p->GetClipStart(), 1000);
    EXPECT_EQ(g.LastUndo(), QStringLiteral("Move clips"));
    ASSERT_TRUE(g.montage.UndoOperation());
    EXPECT_EQ(q->GetClipStart(), 8000) << "the alignment is part of the move's one step";
  }
}

TEST(MouseGestures, TheZoomToolZoomsToTheRectangleDrawnAndDisarmsItself)
{
  TGestures g;
  TTrackArea& area = g.Area();
  area.SetZoomToolArmed(true);
  EXPECT_EQ(area.GetMouseZone(QPoint(300, g.Upper(0))).kind, EMouseZoneKind::kZoom)
      << "every place below the ruler zooms while the tool is armed";
  // A band 5 pixels high zooms nothing, but the tool is used up.
  const double zoom = area.GetZoom().m_samplesPerPixel;
  g.Drag(QPoint(200, g.Upper(0)), QPoint(400, g.Upper(0) + 5));
  EXPECT_FALSE(area.IsZoomToolArmed());
  EXPECT_EQ(area.GetZoom().m_samplesPerPixel, zoom);
  // Columns 200 to 400 over the first two rows become the view.
  area.SetZoomToolArmed(true);
  g.Drag(QPoint(200, g.Upper(0)), QPoint(400, g.Row(1).center().y()));
  EXPECT_FALSE(area.IsZoomToolArmed());
  EXPECT_EQ(area.FirstVisibleFrame(), 2000);
  // The zoom fits whole frames to a pixel: the range, and at most a pixel's
  // worth per column more.
  EXPECT_GE(area.LastVisibleFrame(), 4009);
  EXPECT_LE(area.LastVisibleFrame(), 4009 + area.width());
  const TTrackLayout& layout = g.view->GetTrackLayout();
  ASSERT_EQ(layout.rows.size(), 2u);
  EXPECT_EQ(layout.rows.front().track, 0);
  EXPECT_EQ(layout.rows.back().track, 1);
  // A right press only disarms it.
  area.SetZoomToolArmed(true);
  const int clips = int(g.montage.Clips().Count());
  QTest::mouseClick(&area, Qt::RightButton, Qt::NoModifier, QPoint(300, g.Upper(0)));
  Settle();
  EXPECT_FALSE(area.IsZoomToolArmed());
  EXPECT_EQ(int(g.montage.Clips().Count()), clips);
}

TEST(MouseGestures, TimeRangesAreSelectedAdjustedSlidAndExtendedWithTheMouse)
{
  TGestures g;
  const int edits = g.Undoable();
  const int viewSteps = g.view->GetNumUndoableOperations();
  // A drag over the empty second row: the range on that track alone.
  g.Drag(QPoint(200, g.Upper(1)), QPoint(400, g.Upper(1)));
  EXPECT_EQ(g.montage.GetSelection(), TFrameRange(2000, 4009));
  EXPECT_TRUE(g.montage.HasSelectionOnTrack(1));
  EXPECT_FALSE(g.montage.HasSelectionOnTrack(0));
  EXPECT_EQ(g.view->GetNumUndoableOperations(), viewSteps + 1) << "one step of the view's history";
  // The end dragged near B's start (column 500) snaps to end just before it.
  ASSERT_EQ(g.Area().GetMouseZone(QPoint(400, g.Upper(1))).kind, EMouseZoneKind::kSelectionEnd);
  g.Drag(QPoint(400, g.Upper(1)), QPoint(502, g.Upper(1)));
  EXPECT_EQ(g.montage.GetSelection(), TFrameRange(2000, 4999));
  // Ctrl and Shift inside it slide it, keeping its length.
  ASSERT_EQ(
      g.Area().GetMouseZone(QPoint(300, g.Upper(1)), false, Qt::ControlModifier | Qt::ShiftModifier).kind,
      EMouseZoneKind::kSlideSelection);
  g.Drag(QPoint(300, g.Upper(1)), QPoint(250, g.Upper(1)), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g.montage.GetSelection(), TFrameRange(1500, 4499));
  // Shift and a click extend it to the pointer.
  g.Click(QPoint(700, g.Upper(1)), Qt::ShiftModifier);
  EXPECT_EQ(g.montage.GetSelection(), TFrameRange(1500, 7000));
  // A drag that starts at the start edge and passes the end swaps the edges.
  g.Drag(QPoint(150, g.Upper(1)), QPoint(800, g.Upper(1)));
  EXPECT_EQ(g.montage.GetSelection().first, 7000);
  EXPECT_EQ(g.Undoable(), edits) << "the selection is no edit of the montage";
  // Steps of one kind merge: undo leads back to before the first.
  ASSERT_TRUE(g.view->UndoOperation());
  EXPECT_FALSE(g.montage.HasSelection());
}

TEST(MouseGestures, AClipsTimeZoneSelectsTimeAndADoubleClickSelectsTheClipsRange)
{
  TGestures g;
  g.montage.Options().zoneActions[1] = int(EClipZoneAction::kSelectTime);
  g.Drag(QPoint(300, g.Upper(0)), QPoint(200, g.Row(1).center().y()));
  EXPECT_EQ(g.a->GetClipStart(), 1000) << "the clip does not move";
  EXPECT_EQ(g.montage.GetSelection(), TFrameRange(2000, 3000));
  EXPECT_TRUE(g.montage.HasSelectionOnTrack(0) && g.montage.HasSelectionOnTrack(1));
  g.montage.ClearSelection();
  QTest::mouseDClick(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(650, g.Upper(0)));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(650, g.Upper(0)));
  Settle();
  EXPECT_EQ(g.montage.GetSelection(), g.b->GetPosition());
  EXPECT_TRUE(g.montage.HasSelectionOnTrack(0));
  EXPECT_FALSE(g.montage.HasSelectionOnTrack(1));
}

TEST(MouseGestures, ADraggedMarkerShowsThePointerOfItsKindAndADoubleClickPlacesTheCursor)
{
  TGestures g;
  const std::shared_ptr<TSharedAppPixmaps> shared = MakeSharedAppPixmaps();
  const TAppPixmaps* pixmaps = &shared->Record();
  TMarker* start = static_cast<TAudioObject&>(g.montage)
                       .CreateMarker(kMarkerRegionStart, QStringLiteral("R"), 3000)
                       .ValueOr(nullptr);
  ASSERT_NE(start, nullptr);
  const int y = g.Area().MarkerBandHeight() / 2;
  const auto shown = [&] { return g.Area().cursor().pixmap().toImage(); };
  QTest::mousePress(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, y));
  for (int x = 310; x <= 350; x += 10)
    MoveMouse(&g.Area(), QPoint(x, y));
  EXPECT_EQ(shown(), pixmaps->dragStartMarkerCursor.pixmap().toImage()) << "a start kind, moved";
  MoveMouse(&g.Area(), QPoint(350, -20));
  EXPECT_EQ(shown(), pixmaps->markerStartDelCursor.pixmap().toImage()) << "above the area it is deleted";
  MoveMouse(&g.Area(), QPoint(350, y));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(350, y));
  Settle();
  EXPECT_EQ(start->GetPosition(), 3500);
  // A double click on it moves the edit cursor there.
  (void)g.montage.SetCursor(0, false, false);
  QTest::mouseDClick(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(350, y));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(350, y));
  Settle();
  EXPECT_EQ(g.montage.GetCursor(), 3500);
}

TEST(MouseGestures, AMarkerBoundToADraggedClipAttractsNothing)
{
  TGestures g;
  TMarker* bound = static_cast<TAudioObject&>(g.montage)
                       .CreateMarker(kMarkerGeneric, QStringLiteral("M"), 2000)
                       .ValueOr(nullptr);
  ASSERT_NE(bound, nullptr);
  bound->SetClipId(g.a->GetId());
  bound->SetAttached(true);
  g.Area().RequestRepaint(true);
  g.Area().repaint();
  TMagnetArray& magnets = g.Area().Magnets();
  const TMagnetHit free = magnets.FindMagnet(TMagnetArray::kLeftClipEdge, 201, nullptr, -1, ~0);
  ASSERT_TRUE(free.magnet);
  EXPECT_EQ(free.magnet->kind, int(TMagnetArray::kMontageMarker));
  EXPECT_EQ(magnets.FindMagnet(TMagnetArray::kLeftClipEdge, 201, g.a, -1, ~0).magnet, nullptr)
      << "its clip is the one dragged";
  magnets.SetOwnerActive(g.a, false);
  EXPECT_EQ(magnets.FindMagnet(TMagnetArray::kLeftClipEdge, 201, nullptr, -1, ~0).magnet, nullptr)
      << "its clip's magnets are off";
  magnets.SetOwnerActive(g.a, true);
}

TEST(MouseGestures, AResizedClipsEnvelopeStaysWithItsAudio)
{
  // A point at frame 2000 of A's audio (A plays 0 to 4999 from 1000).
  const struct
  {
    int mode;
    frame_t offset;
    double position; // of the point from the clip's start, after
  } cases[] = {
      {kResizeStartTrim, 500, 1500},   // the first 500 frames of audio are cut
      {kResizeStartFollow, 500, 2000}, // the audio moves with the start
      {kResizeEndTrim, -500, 2000},    // the end is cut
      {kResizeEndFollow, -500, 1500},  // the audio moves with the end
  };
  for (const auto& c : cases) {
    TGestures g;
    g.montage.Options().crossfadeModeOverride = 0;
    g.montage.Options().rippleMode = ERippleMode::kOff;
    g.a->ResetVolumeEnvelope(false, true);
    TEnvelope* volume = FindVolumeEnvelope(g.a->Envelopes(), true);
    ASSERT_TRUE(volume->InsertPoint(2000, -1, 0.5f));
    volume->Recompute();
    TClipResizer resizer(&g.Area(), *g.a, nullptr, c.mode, false);
    resizer.ResizeTo(c.offset);
    ASSERT_TRUE(resizer.Commit());
    const TEnvelope* after = FindVolumeEnvelope(g.a->Envelopes(), true);
    const auto point = std::find_if(after->Points().begin(), after->Points().end(),
                                    [](const TEnvelopePoint& p) { return std::abs(p.value - 0.5f) < 1e-6f; });
    ASSERT_NE(point, after->Points().end()) << c.mode;
    EXPECT_NEAR(point->position, c.position, 1.0) << c.mode;
  }
}

// What a press takes hold of is what the nudge commands move next: the
// clip, one of its edges or a marker, which becomes the view's nudge
// marker. With the montage's automatic switch off the target stays.
TEST(MouseGestures, APressChoosesWhatTheNudgeCommandsMove)
{
  TGestures g;
  TMarker* marker = static_cast<TAudioObject&>(g.montage)
                        .CreateMarker(kMarkerGeneric, QStringLiteral("M"), 3000)
                        .ValueOr(nullptr);
  ASSERT_NE(marker, nullptr);
  const int band = g.Area().MarkerBandHeight() / 2;
  const struct
  {
    const char* what;
    QPoint at;
    ENudgeTarget target;
  } cases[] = {
      {"the start", {100, g.Upper(0)}, ENudgeTarget::kClipLeftEdge},
      {"the clip", {300, g.Upper(0)}, ENudgeTarget::kClipPosition},
      {"the end", {599, g.Upper(0)}, ENudgeTarget::kClipRightEdge},
      {"the marker", {300, band}, ENudgeTarget::kMarker},
  };
  const int before = g.Undoable();
  for (const auto& c : cases) {
    g.Click(c.at);
    EXPECT_EQ(ENudgeTarget(g.montage.Options().nudgeTarget), c.target) << c.what;
  }
  EXPECT_EQ(g.view->NudgeMarker(), marker->GetUniqueId());
  EXPECT_EQ(g.Undoable(), before) << "choosing is no edit";

  g.montage.Options().automaticNudgeTarget = false;
  g.Click(QPoint(100, g.Upper(0)));
  EXPECT_EQ(ENudgeTarget(g.montage.Options().nudgeTarget), ENudgeTarget::kMarker);
}

namespace {

// What the montage's gestures ask of the transport's auto replay: each
// request answered with a scope that counts the times it was stopped.
struct TReplayRequests
{
  struct TAsked
  {
    TReplayAnchors anchors;
    TReplayRanges ranges;
    TReplayRanges extra;
    bool forMarker;
  };
  class TCountingScope final : public IAutoReplayScope
  {
  public:
    explicit TCountingScope(int& stops) : m_stops(stops) {}
    void Stop() override { ++m_stops; }
    bool PlaysSelectionRange() const override { return false; }

  private:
    int& m_stops;
  };
  std::vector<TAsked> asked;
  int stops = 0;
  QMetaObject::Connection connection;
  TReplayRequests()
  {
    connection =
        QObject::connect(&TAutoReplaySignaler::Instance(), &TAutoReplaySignaler::SignalBeginAutoReplay,
                         [this](TAutoReplayRequest* request) {
                           asked.push_back({request->anchorKinds, request->rangeKinds,
                                            request->extraRangeKinds, request->marker != nullptr});
                           request->scope = std::make_unique<TCountingScope>(stops);
                         });
  }
  ~TReplayRequests() { QObject::disconnect(connection); }
};

} // namespace

TEST(MouseGestures, EachClipAndMarkerGestureIsAnEditTheTransportMayReplay)
{
  TGestures g;
  TReplayRequests replay;
  ASSERT_TRUE(static_cast<TAudioObject&>(g.montage).CreateMarker(kMarkerGeneric, QStringLiteral("M"), 3000));
  const int markerY = g.Area().MarkerBandHeight() / 2;
  const TReplayAnchors clipEdges = EReplayAnchor::kClipStart | EReplayAnchor::kClipEnd;
  const struct
  {
    const char* gesture;
    QPoint from, to;
    Qt::KeyboardModifiers keys;
    TReplayAnchors anchors;
    TReplayRanges ranges, extra;
    bool forMarker;
  } cases[] = {
      {"resize",
       {100, g.Upper(0)},
       {120, g.Upper(0)},
       Qt::NoModifier,
       clipEdges,
       EReplayRange::kCrossfade,
       EReplayRange::kClip,
       false},
      {"move",
       {300, g.Upper(0)},
       {320, g.Upper(0)},
       Qt::NoModifier,
       clipEdges,
       EReplayRange::kClip,
       EReplayRange::kClip,
       false},
      {"crossfade",
       {550, g.Upper(0)},
       {560, g.Upper(0)},
       Qt::ShiftModifier,
       clipEdges,
       EReplayRange::kCrossfade,
       {},
       false},
      {"marker", {300, markerY}, {350, markerY}, Qt::NoModifier, EReplayAnchor::kAnyMarker, {}, {}, true},
  };
  for (const auto& c : cases) {
    replay.asked.clear();
    replay.stops = 0;
    g.Drag(c.from, c.to, c.keys);
    ASSERT_EQ(replay.asked.size(), 1u) << c.gesture;
    EXPECT_EQ(replay.asked[0].anchors, c.anchors) << c.gesture;
    EXPECT_EQ(replay.asked[0].ranges, c.ranges) << c.gesture;
    EXPECT_EQ(replay.asked[0].extra, c.extra) << c.gesture;
    EXPECT_EQ(replay.asked[0].forMarker, c.forMarker) << c.gesture;
    EXPECT_EQ(replay.stops, 1) << c.gesture << ": the release ends the edit";
  }
  // The release of a double click's second press stops nothing.
  replay.asked.clear();
  replay.stops = 0;
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseDClick(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(350, markerY));
  QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(350, markerY));
  Settle();
  EXPECT_EQ(replay.asked.size(), 1u);
  EXPECT_EQ(replay.stops, 0);
}

TEST(MouseGestures, TheEdgesOfAClipDoNotSnapOntoTheClipTheyCrossfadeWith)
{
  TGestures g;
  g.montage.Options().crossfadeModeOverride = kCrossfadeFadeInConstraint;
  TCrossfadeSession session(g.montage);
  // B overlaps A's end: A is B's left partner, B A's right partner.
  ASSERT_FALSE(session.LinkCrossfadePartners(*g.b, kCrossfadeAnyClip, nullptr, true, true));
  ASSERT_EQ(session.GetNextPartner(*g.a), g.b);
  TClip* other = g.AddClip(g.AddWave(44100), 20000, 1000, 1);
  using EOp = TTrackArea::EClipOperation;
  const auto magnet = [](int kind, const TClip* owner) { return TMontageMagnet{1, QRect(), kind, owner, 0}; };
  const int start = TMagnetArray::kLeftClipEdge, end = TMagnetArray::kRightClipEdge,
            cue = TMagnetArray::kCuePoint;
  const struct
  {
    const char* why;
    int mode;
    EOp operation;
    TClip* dragged;
    int point;
    TMontageMagnet found;
    int draggedKind;
    bool trimmed; // the magnet's clip (or, for a cue of an unrelated clip, the dragged one) lost a side
    bool accepted;
  } cases[] = {
      {"no gesture runs", 5, EOp::kNone, nullptr, 2, magnet(start, g.b), end, false, true},
      {"fade-in constraint: the end onto its partner's start", 5, EOp::kMoving, g.a, 2, magnet(start, g.b),
       end, false, false},
      {"no constraint", 0, EOp::kMoving, g.a, 2, magnet(start, g.b), end, false, true},
      {"fade-out constraint: the end onto the start of the clip it leads into", 9, EOp::kMoving, g.a, 2,
       magnet(start, g.b), end, false, false},
      {"fade-in constraint: the start onto its left partner's end", 5, EOp::kMoving, g.b, 1, magnet(end, g.a),
       start, false, false},
      {"fade-out constraint: the start onto the end of the clip it follows", 9, EOp::kMoving, g.b, 1,
       magnet(end, g.a), start, false, false},
      {"the cue point onto an untrimmed end", 5, EOp::kMoving, g.b, 0, magnet(end, other), cue, false, true},
      {"the cue point onto a trimmed end", 5, EOp::kMoving, g.b, 0, magnet(end, other), cue, true, false},
      {"the cue point onto its partner's cue point", 5, EOp::kMoving, g.b, 0, magnet(cue, g.a), cue, false,
       false},
      {"a trimmed end onto a cue point", 5, EOp::kMoving, g.a, 2, magnet(cue, other), end, true, false},
      {"an untrimmed end onto a cue point", 5, EOp::kMoving, g.a, 2, magnet(cue, other), end, false, true},
  };
  for (const auto& c : cases) {
    g.montage.Options().crossfadeModeOverride = c.mode;
    TClip* trimmedClip = c.found.owner == other && c.found.kind == cue ? c.dragged : other;
    const TFrameRange source = trimmedClip->GetSourceRange();
    trimmedClip->SetFadeReferenceRange(c.trimmed ? TFrameRange(source.first, source.last + 100) : source);
    g.Area().SetRunningClipOperation({c.dragged, c.operation, &session});
    EXPECT_EQ(g.Area().AcceptMagnet(c.point, c.found, c.dragged, c.draggedKind), c.accepted) << c.why;
    trimmedClip->SetFadeReferenceRange(source);
  }
  // A resize: a cue point that sits at a fade moves with it.
  g.montage.Options().crossfadeModeOverride = 0;
  g.b->SetFlags(g.b->GetFlags() | TClip::kCueAtFadeInEnd);
  g.Area().SetRunningClipOperation({g.a, EOp::kResizing, &session});
  EXPECT_FALSE(g.Area().AcceptMagnet(2, magnet(cue, g.b), g.a, end))
      << "the end onto its right partner's cue point at the fade-in's end";
  g.Area().SetRunningClipOperation({g.b, EOp::kResizing, &session});
  EXPECT_FALSE(g.Area().AcceptMagnet(1, magnet(start, other), g.b, cue))
      << "the dragged cue point sits at the fade-in's end";
  g.Area().SetRunningClipOperation({g.b, EOp::kMoving, &session});
  EXPECT_TRUE(g.Area().AcceptMagnet(1, magnet(start, other), g.b, cue))
      << "a move carries the cue point along";
  g.Area().SetRunningClipOperation({});
}

TEST(MouseGestures, InAConstraintModeAMovedClipsStartDoesNotSnapToThePartnersEnd)
{
  // B's start is dragged 55 pixels right: 5 pixels before A's end magnet
  // (column 600) it comes within reach while the two still overlap.
  for (const int mode : {0, int(kCrossfadeFadeOutConstraint)}) {
    TGestures g;
    g.montage.Options().crossfadeModeOverride = mode;
    // B's cue point lies far from both edges, so that only its start snaps.
    g.b->SetFlags(g.b->GetFlags() & ~TClip::kCueAtFadeInEnd);
    g.b->SetCuePoint(1500);
    g.Drag(QPoint(650, g.Upper(0)), QPoint(748, g.Upper(0)));
    if (mode == 0)
      EXPECT_EQ(g.b->GetClipStart(), 6000) << "it touches A";
    else
      EXPECT_NE(g.b->GetClipStart(), 6000) << "the crossfade partner's end attracts nothing";
    EXPECT_EQ(g.LastUndo(), QStringLiteral("Move clips"));
  }
}

TEST(MouseGestures, WithFixedFadePointsAnEdgeCrossfadesWithTheClipItMeetsAndLetsGoWhenItLeaves)
{
  const bool saved = MontageSettings().fixedFadePointsOnResize;
  for (const bool fixed : {false, true}) {
    TGestures g;
    g.montage.Options().crossfadeModeOverride = 0;      // the montage crossfades nothing by itself
    g.montage.Options().rippleMode = ERippleMode::kOff; // F stays where it is
    MontageSettings().fixedFadePointsOnResize = fixed;
    TClip* e = g.AddClip(g.AddWave(44100), 10, 2000, 1, 0, 1000);  // columns 1 to 200
    TClip* f = g.AddClip(g.AddWave(44100), 2500, 2000, 1, 0, 100); // columns 250 to 449
    g.Area().SetNeedsLayout();
    g.Area().RebuildClipViews();
    const int before = g.Undoable();
    // E's end 100 pixels right: it overlaps F by 2500..3009.
    g.Drag(QPoint(200, g.Upper(1)), QPoint(300, g.Upper(1)));
    EXPECT_EQ(e->GetClipEnd(), 3009) << fixed;
    EXPECT_EQ(ClipFades::GetFadeInLength(*f), fixed ? 510 : 0) << fixed;
    EXPECT_EQ(ClipFades::GetFadeOutLength(*e), fixed ? 510 : 1000) << fixed;
    EXPECT_EQ(g.Undoable(), before + 1) << fixed;
    EXPECT_EQ(g.LastUndo(), QStringLiteral("Resize clip"));
    ASSERT_TRUE(g.montage.UndoOperation());
    EXPECT_EQ(e->GetClipEnd(), 2009) << fixed;
    EXPECT_EQ(ClipFades::GetFadeInLength(*f), 0) << fixed << ": the crossfade goes with the undo";
    // Into F and back out of it in one gesture: F keeps no crossfade.
    QTest::mousePress(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(200, g.Upper(1)));
    for (int x = 210; x <= 300; x += 10)
      MoveMouse(&g.Area(), QPoint(x, g.Upper(1)));
    for (int x = 290; x >= 240; x -= 10)
      MoveMouse(&g.Area(), QPoint(x, g.Upper(1)));
    QTest::mouseRelease(&g.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(240, g.Upper(1)));
    Settle();
    EXPECT_EQ(e->GetClipEnd(), 2409) << fixed;
    EXPECT_EQ(ClipFades::GetFadeInLength(*f), 0) << fixed;
    EXPECT_EQ(ClipFades::GetFadeOutLength(*e), fixed ? 1400 : 1000) << fixed;
  }
  MontageSettings().fixedFadePointsOnResize = saved;
}

TEST(MouseGestures, AColumnsTimeIsItsFirstFrameFromTheLeftAndItsLastFromTheRight)
{
  TGestures g;
  const struct
  {
    double framesPerPixel;
    frame_t firstVisible;
    int x;
    frame_t first, last;
  } cases[] = {
      {10.0, 0, 5, 50, 59},
      {10.0, 1000, 0, 1000, 1009},
      {0.25, 0, 5, 1, 1},  // four columns a frame
      {10.0, 0, -3, 0, 0}, // left of the area: never before 0
  };
  for (const auto& c : cases) {
    g.Area().SetZoom(0, 0, c.framesPerPixel);
    g.Area().ScrollTo(c.firstVisible);
    const TTrackArea::TColumnTime time = g.Area().PixelToTimeWithSnap(c.x);
    EXPECT_EQ(time.first, c.first) << c.framesPerPixel << " " << c.x;
    EXPECT_EQ(time.last, c.last) << c.framesPerPixel << " " << c.x;
  }
}
