/*
 * Drives the track headers of a shown montage view through their buttons and the track commands,
 * then reads the result back from the montage, the buttons and the undo list. Header buttons exist
 * only after a paint, so the tests fetch the headers through a helper that repaints first, and
 * fetch them again once a fold has changed the rows. Message boxes are scripted: the expected
 * question and its answer are queued before the action that raises it. The last test works on the
 * row layout alone, without any button.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/MontagePrompts.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/montage/tests/MontageCommandFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace {

// The reference is to the view's own widget, so it must not outlive the view.
TTrackHeaders& Headers(TMontageView& view)
{
  TTrackHeaders& headers = *view.GetTrackHeaders();
  // repaint() paints at once, whereas update() would only queue a paint and leave the lookups that
  // follow without buttons.
  headers.repaint(); // builds the buttons from the rows
  return headers;
}

} // namespace

TEST(TrackHeaders, EachRowHasFoldMuteSoloAndNumberAndTheButtonsEditTheTrack)
{
  TMontageFixture f;
  f.AddTracks(3);
  f.montage.CreateTrack(3, 2, EMediaType::kVideo, TAudioTrack::kDefaultDispatch, false);
  auto view = ShowView(f.montage);
  // Buttons are built from the rows, so all four tracks are made visible before the headers are
  // painted.
  view->GetTrackLayout().SetVisibleTracks(0, 4, -1);
  TTrackHeaders& headers = Headers(*view);
  for (int track = 0; track < 3; ++track) {
    for (auto button :
         {TTrackHeaders::kFold, TTrackHeaders::kMute, TTrackHeaders::kSolo, TTrackHeaders::kNumber})
      ASSERT_NE(headers.FindButton(track, button), nullptr) << track << " " << button;
    // Fold, mute and solo sit side by side at the left.
    EXPECT_EQ(headers.FindButton(track, TTrackHeaders::kMute)->x(), 14);
    EXPECT_EQ(headers.FindButton(track, TTrackHeaders::kSolo)->x(), 28);
    // Tracks count from 0 but their numbers from 1: track 0 shows "1".
    EXPECT_EQ(headers.FindButton(track, TTrackHeaders::kNumber)->text(), QString::number(track + 1));
  }
  // The video track has neither mute nor solo, and says what it holds.
  EXPECT_EQ(headers.FindButton(3, TTrackHeaders::kMute), nullptr);
  ASSERT_NE(headers.KindLabel(3), nullptr);
  EXPECT_EQ(headers.KindLabel(3)->text(), QStringLiteral("Video"));

  // Mute is one undo step; solo clears another track's solo.
  const int before = f.montage.GetNumUndoableOperations();
  headers.FindButton(1, TTrackHeaders::kMute)->click();
  EXPECT_TRUE(f.montage.GetTrack(1)->IsMuted());
  // Compared with the count taken just before the click, so steps left by the setup do not matter.
  EXPECT_EQ(f.montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(f.montage.UndoOperation());
  EXPECT_FALSE(f.montage.GetTrack(1)->IsMuted());
  // The button is looked up without another forced repaint, so the undo itself has to bring it up
  // to date.
  EXPECT_FALSE(headers.FindButton(1, TTrackHeaders::kMute)->isChecked()) << "the button follows the track";
  headers.FindButton(0, TTrackHeaders::kSolo)->click();
  headers.FindButton(2, TTrackHeaders::kSolo)->click();
  EXPECT_TRUE(f.montage.GetTrack(2)->IsSolo());
  EXPECT_FALSE(f.montage.GetTrack(0)->IsSolo());
  EXPECT_FALSE(headers.FindButton(0, TTrackHeaders::kSolo)->isChecked());
}

TEST(TrackHeaders, FoldingKeepsOneTrackOpenAndAOneTrackMontageIsNotFolded)
{
  TMontageFixture f;
  f.AddTracks(2);
  auto view = ShowView(f.montage);
  TTrackHeaders& headers = Headers(*view);
  headers.FindButton(0, TTrackHeaders::kFold)->click();
  EXPECT_TRUE(f.montage.GetTrack(0)->IsFolded());
  // The first fold changed the rows, so the headers are painted again before the next button is
  // looked up.
  Headers(*view).FindButton(1, TTrackHeaders::kFold)->click();
  // The last open track folds; its nearest folded neighbour opens.
  EXPECT_TRUE(f.montage.GetTrack(1)->IsFolded());
  EXPECT_FALSE(f.montage.GetTrack(0)->IsFolded());
  EXPECT_EQ(Headers(*view).FindButton(1, TTrackHeaders::kNumber), nullptr)
      << "a folded track shows no number";

  // Without AddTracks the fixture's montage has a single track, the case in which folding is
  // refused.
  TMontageFixture single;
  auto one = ShowView(single.montage);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, QStringLiteral("it cannot be folded"));
  Headers(*one).FindButton(0, TTrackHeaders::kFold)->click();
  // No step left pending proves that the message was really shown.
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_FALSE(single.montage.GetTrack(0)->IsFolded());
}

TEST(TrackHeaders, AClickFocusesTheTrackAndTheMeterDecays)
{
  TMontageFixture f;
  f.AddTracks(2);
  auto view = ShowView(f.montage);
  TTrackHeaders& headers = Headers(*view);
  // The click is sent to the header widget itself and not to one of its buttons.
  QTest::mouseClick(&headers, Qt::LeftButton, Qt::NoModifier, headers.HeaderRect(1).center() + QPoint(10, 0));
  EXPECT_EQ(f.montage.GetFocusedTrack(), 1);
  headers.SetMeterLevel(0, 1.0);
  // The level falls by a tenth with each paint, not with time: 1.0 goes to 0.9, 0.81 and 0.729. An
  // extra repaint in this loop would break the numbers.
  for (int paint = 1; paint <= 3; ++paint) {
    headers.repaint();
    EXPECT_NEAR(headers.MeterLevel(0), std::pow(0.9, paint), 1e-9);
  }
  // One paint takes 0.0011 to 0.00099, just under the limit, so the level becomes exactly 0.
  headers.SetMeterLevel(1, 0.0011);
  headers.repaint();
  EXPECT_EQ(headers.MeterLevel(1), 0.0) << "below 0.001 the bar goes out";
}

TEST(TrackHeaders, PanLawLabelsCarryTheirLevelAndTheFloor)
{
  // Indices 0 to 3 have a label; 4 and -1 lie just outside and give an empty string, with or
  // without the name.
  const struct
  {
    int index;
    bool withName;
    QString label;
  } cases[] = {
      {0, true, QStringLiteral("Channel Damp (0 dB | -∞)")},
      {1, false, QStringLiteral("+3 dB | -∞")},
      {2, true, QStringLiteral("Channel Boost (+4.5 dB | -∞)")},
      {3, true, QStringLiteral("Channel Boost (+6 dB | -∞)")},
      {4, true, QString()},
      {-1, false, QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PanLawLabel(c.index, c.withName), c.label) << c.index;
  QWidget control;
  SetPanLawHelp(&control);
  EXPECT_EQ(control.toolTip(), QStringLiteral("Pan Law"));
  // The help text holds the named form of index 1, whose bare level is checked in the table above.
  EXPECT_TRUE(control.whatsThis().contains(QStringLiteral("<b>Constant Power (+3 dB | -∞)</b>")));
}

TEST_F(MontageCommands, TrackCommandsAddBeforeOrAfterMoveOverPairsAndDeleteWithTheirQuestions)
{
  // The new track comes after the focused one.
  FocusAt(0, 0);
  Run("ActAddMonoTrack");
  // The fixture starts with two tracks, so the mono one lands between them at index 1.
  ASSERT_EQ(f.montage.GetTrackCount(), 3);
  EXPECT_EQ(f.montage.GetTrack(1)->GetChannelCount(), 1);
  // A track cannot move above the first place.
  FocusAt(0, 0);
  EXPECT_FALSE(State("ActMoveTrackUp").enabled);
  EXPECT_TRUE(State("ActMoveTrackDown").enabled);
  FocusAt(0, 1);
  Run("ActMoveTrackUp");
  EXPECT_EQ(f.montage.GetFocusedTrack(), 0) << "the moved track keeps the focus";
  EXPECT_EQ(f.montage.GetTrack(0)->GetChannelCount(), 1);
  FocusAt(0, 1);
  // A locked track with clips: the lock question first, then the clips one.
  f.AddClip(f.AddWave(1000), 0, 1000, 1);
  f.montage.GetTrack(1)->SetLocked(true);
  {
    TScopedScriptedMessages messages;
    // The steps are queued in the order in which the questions must come.
    messages->Expect(EMessageKind::kYesNo, QStringLiteral("This track is locked"), kMessageYes);
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("There are some clips on this track"),
                     kMessageCancel);
    Run("ActDeleteTrack");
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(f.montage.GetTrackCount(), 3);
  // Yes to the first question has already unlocked the track, and cancelling the second does not
  // lock it again. That is why the next run expects the clips question alone.
  EXPECT_FALSE(f.montage.GetTrack(1)->IsLocked());
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, QStringLiteral("There are some clips on this track"),
                     kMessageOk);
    Run("ActDeleteTrack");
  }
  EXPECT_EQ(f.montage.GetTrackCount(), 2);
  // Mute is checked as the track is.
  FocusAt(0, 1);
  Run("ActMuteTrack");
  EXPECT_EQ(State("ActMuteTrack"), (TCommandState{true, true}));
}

TEST_F(MontageCommands, DeletingEitherTrackOfAMidSidePairRemovesBothAndKeepsATrack)
{
  f.montage.GetTrack(0)->SetPairLink(4);
  f.montage.GetTrack(1)->SetPairLink(5);
  FocusAt(0, 1);
  // Track 1 is not in the first place, so only its pair link can disable the move.
  EXPECT_FALSE(State("ActMoveTrackUp").enabled) << "a pair track does not move alone";
  Run("ActDeleteTrack");
  // Removing both would leave no track at all, so one remains, and its link of 0 shows that it
  // belongs to no pair.
  ASSERT_EQ(f.montage.GetTrackCount(), 1);
  EXPECT_EQ(f.montage.GetTrack(0)->GetPairLink(), 0);
  EXPECT_EQ(f.montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Delete Track"));
  ASSERT_TRUE(f.montage.UndoOperation());
  // A single undo brings back both tracks together with their links.
  EXPECT_EQ(f.montage.GetTrackCount(), 2);
  EXPECT_EQ(f.montage.GetTrack(1)->GetPairLink(), 5);
}

TEST(TrackHeaders, TheLayoutKeepsItsCountOverAFoldAndScrollsUnlessLocked)
{
  TMontageFixture f;
  f.AddTracks(4);
  auto view = ShowView(f.montage);
  TTrackLayout& layout = view->GetTrackLayout();
  (void)layout.SetVisibleTracks(0, 2, -1);
  f.montage.GetTrack(0)->SetFolded(true);
  EXPECT_EQ(layout.count, 2) << "a fold keeps the count";
  (void)layout.ChangeVisibleCount(1, -1);
  EXPECT_EQ(layout.count, 3);
  f.montage.GetTrack(0)->SetFolded(false);
  // The third row added during the fold is dropped: the count goes 2, 3 and back to 2.
  EXPECT_EQ(layout.count, 2) << "the count from before the fold comes back";
  EXPECT_GE(layout.RowOfTrack(0), 0);
  EXPECT_TRUE(layout.ScrollTo(1, 2));
  EXPECT_EQ(layout.first, 1);
  layout.verticalScrollLocked = true;
  // While locked, ScrollTo returns false and leaves the first visible track at 1.
  EXPECT_FALSE(layout.ScrollTo(2, 3));
  EXPECT_EQ(layout.first, 1);
}
