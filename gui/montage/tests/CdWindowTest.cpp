/*
 * Tests the clip list model, the table window that shows it and the montage notes window against
 * montages built by TMontageWindowsFixture. The model tests call the model directly and compare
 * its rows with the montage's clips; the window tests send selections, keys and editor signals
 * through the table and look for the result in the same clips. Undo counts are taken before and
 * after an action to prove that it makes one step or none. Windows get their montage through
 * _OnNewFocusedDocument, which takes the previous document and then the new one.
 */
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TClipListModel.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageNotesControl.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "model/audio/LevelMath.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontageFile.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace {

// The fixture's montage is a base class, so it exists before the model reference is bound to it.
// The expected numbers rest on its three clips, each 40000 frames long: Intro starts at 0, Verse
// at 50000 and Outro at 120000.
struct ClipList : ::testing::Test, TMontageWindowsFixture
{
  ClipList() : model(ClipListModelOf(montage)) { model._Reset(); }

  QModelIndex Cell(int row, int column) { return model.index(row, column); }
  QString Text(int row, int column) { return model.data(Cell(row, column), Qt::DisplayRole).toString(); }
  // Every row shows its clip, in the order of the model's sort.
  void ExpectRowsMatch()
  {
    // Compares rows with clips whatever the sort, so a test that cares about the order checks
    // RowNames as well.
    QList<TClip*> listed;
    for (TClip* clip : montage.Clips())
      listed << clip;
    // A failed ASSERT leaves only this helper; a caller that must stop too wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(model.rowCount(), listed.size());
    for (int row = 0; row < model.rowCount(); ++row) {
      SCOPED_TRACE(row);
      TClip* clip = model.ClipAt(row);
      ASSERT_TRUE(listed.contains(clip));
      EXPECT_EQ(Text(row, TClipListModel::kNameColumn), clip->GetName());
      EXPECT_EQ(Text(row, TClipListModel::kCommentColumn), clip->GetComment());
      EXPECT_EQ(model.data(Cell(row, 0), TTableModel::kRowObjectRole).value<void*>(),
                static_cast<void*>(clip));
      // The selection is held twice, in the model's selection model and in the clips, and the two
      // must agree row by row.
      EXPECT_EQ(model.SelectionModel()->isRowSelected(row, QModelIndex()), clip->IsSelected());
    }
  }
  QStringList RowNames()
  {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
      names << Text(row, TClipListModel::kNameColumn);
    return names;
  }

  TClipListModel& model;
};

} // namespace

TEST_F(ClipList, RowsFollowEditsFromTheTableAndFromTheMontage)
{
  // Stays attached until the test ends and checks the model's signals and indexes at each change.
  // In Warning mode it logs a broken rule instead of failing the test.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  ASSERT_EQ(model.columnCount(), 12);
  EXPECT_EQ(RowNames(), QStringList({"Intro", "Verse", "Outro"}));
  ExpectRowsMatch();

  ASSERT_TRUE(model.setData(Cell(1, TClipListModel::kNameColumn), QStringLiteral("Chorus"), Qt::EditRole));
  ASSERT_TRUE(
      model.setData(Cell(2, TClipListModel::kCommentColumn), QStringLiteral("fade late"), Qt::EditRole));
  EXPECT_EQ(clips[1]->GetName(), QStringLiteral("Chorus"));
  EXPECT_EQ(clips[2]->GetComment(), QStringLiteral("fade late"));
  ExpectRowsMatch();

  // From the montage's side: undo, and a rename by another window.
  ASSERT_TRUE(montage.UndoOperation(2));
  // The rename and the comment were one step each, so undoing two steps brings back both old
  // texts.
  ExpectRowsMatch();
  EXPECT_EQ(Text(1, TClipListModel::kNameColumn), QStringLiteral("Verse"));
  ASSERT_TRUE(WasDone(TOp_RenameClip::Submit(montage, *clips[0], QStringLiteral("Prelude"))));
  ExpectRowsMatch();

  // Sorting by name keeps every row with its clip.
  model.sort(TClipListModel::kNameColumn, Qt::AscendingOrder);
  EXPECT_EQ(RowNames(), QStringList({"Outro", "Prelude", "Verse"}));
  ExpectRowsMatch();
  // clips keeps the fixture's order whatever the sort, so clips[2] is still Outro, now in row 0.
  // The rename has to reach the sorted model without another call to sort.
  ASSERT_TRUE(WasDone(TOp_RenameClip::Submit(montage, *clips[2], QStringLiteral("Atmo"))));
  EXPECT_EQ(RowNames(), QStringList({"Atmo", "Prelude", "Verse"}));

  // A clip that leaves the montage leaves the list.
  ASSERT_TRUE(montage.DetachClip(clips[1], false, true));
  ExpectRowsMatch();
  // A detached clip no longer belongs to the montage, so the test deletes it, after the rows have
  // been compared without it.
  delete clips[1];
}

TEST_F(ClipList, ASortInTheOrderTheRowsHaveKeepsTheStoredColumn)
{
  // Descending by start is also descending by end: the second sort finds
  // nothing to do.
  model.sort(TClipListModel::kStartColumn, Qt::DescendingOrder);
  EXPECT_EQ(RowNames(), QStringList({"Outro", "Verse", "Intro"}));
  EXPECT_EQ(model.SortColumn(), TClipListModel::kStartColumn);
  // Created after the first sort, so that it counts only what the second one emits.
  QSignalSpy sorted(&model, &TTableModel::SignalSorted);
  model.sort(TClipListModel::kEndColumn, Qt::DescendingOrder);
  EXPECT_EQ(model.SortColumn(), TClipListModel::kStartColumn);
  EXPECT_EQ(sorted.count(), 0);
  // Sorting by ISRC leaves the rows where they are too, so the stored column is again the start
  // column.
  model.sort(TClipListModel::kIsrcColumn, Qt::AscendingOrder);
  EXPECT_EQ(model.SortColumn(), TClipListModel::kStartColumn);
}

TEST_F(ClipList, PausesAreShownInWholeCdFramesAndOverlapsAsNegative)
{
  // Verse starts 589 frames after Intro's end; Intro's track keeps one clip
  // overlapping it.
  clips[1]->SetPosition(TFrameRange(40000 + 589, 40000 + 589 + 39999));
  // Verse now covers 40589 to 80588, so a clip placed at 80000 overlaps its last 589 frames and
  // gets a negative pause.
  auto* overlapping = new TClip(&montage);
  overlapping->SetSourceRange(TFrameRange(0, 9999));
  overlapping->SetName(QStringLiteral("Sting"));
  montage.PlaceClip(overlapping, nullptr, 80000, 0, false, false);
  model._Reset();
  const int verse = model.RowOf(clips[1]);
  const int sting = model.RowOf(overlapping);
  EXPECT_EQ(clips[1]->GetPauseBefore(), 589);
  // The clip keeps its exact pause of 589 frames; only the text is cut down to whole CD frames of
  // 588, here one.
  EXPECT_EQ(Text(verse, TClipListModel::kPauseColumn), MontageQueries::FormatDuration(montage, 588));
  ASSERT_LT(overlapping->GetPauseBefore(), 0);
  EXPECT_EQ(model.data(Cell(sting, TClipListModel::kPauseColumn), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::red));
  EXPECT_FALSE(model.data(Cell(verse, TClipListModel::kPauseColumn), Qt::ForegroundRole).isValid());
  // The first track's pause is editable only when the montage keeps one.
  EXPECT_FALSE(model.flags(Cell(0, TClipListModel::kPauseColumn)) & Qt::ItemIsEnabled);
  montage.Options().firstTrackPause = true;
  EXPECT_TRUE(model.flags(Cell(0, TClipListModel::kPauseColumn)) & Qt::ItemIsEnabled);
  // Row 9 does not exist. Such an index accepts a drop and is neither enabled nor selectable.
  EXPECT_EQ(model.flags(Cell(9, 0)), Qt::ItemIsDropEnabled);
}

TEST_F(ClipList, ThePauseMenuMovesTheClipAndAllAfterItOntoACdFrameAsOneStep)
{
  // Verse starts 1000 frames after Intro's end; Outro, on the other track, later.
  clips[1]->SetPosition(TFrameRange(41000, 41000 + 39999));
  model._Reset();
  // Answers the menus in place of a user and records the entries offered, so the test can run
  // without anyone at the screen.
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("2 sec"); };
  ASSERT_TRUE(model.OpenPauseMenu(model.RowOf(clips[1]), QPoint(10, 10)));
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_EQ(runner.menus[0].first(), QStringLiteral("Cancel"));
  EXPECT_EQ(runner.menus[0].last(), QStringLiteral("15 sec"));
  // 88200 - 1000 frames, and on to the next multiple of 588.
  EXPECT_EQ(clips[1]->GetClipStart(), 41000 + 87772);
  // Two seconds are 88200 frames. With the 1000 already there Verse would start at 128200, and the
  // next multiple of 588 is 128772, which is 87772 frames beyond 41000.
  EXPECT_EQ(clips[1]->GetClipStart() % TClipListModel::kCdFrame, 0);
  // Outro moves by the same distance as Verse and is not aligned itself: 207772 is no multiple of
  // 588. This keeps the spacing of the clips behind the changed pause.
  EXPECT_EQ(clips[2]->GetClipStart(), 120000 + 87772);
  EXPECT_EQ(clips[0]->GetClipStart(), 0);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Move clips"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clips[1]->GetClipStart(), 41000);
  EXPECT_EQ(clips[2]->GetClipStart(), 120000);

  // 0 seconds joins the clip to the one before, exactly.
  ASSERT_TRUE(model.ApplyPause(*clips[1], 0));
  // 40000 is not a multiple of 588, so this also shows that a pause of 0 skips the rounding to a
  // CD frame.
  EXPECT_EQ(clips[1]->GetClipStart(), 40000);
  EXPECT_EQ(clips[1]->GetPauseBefore(), 0);
  // Cancel, and the first track's pause while the montage keeps none.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Cancel"); };
  EXPECT_FALSE(model.OpenPauseMenu(model.RowOf(clips[1]), QPoint()));
  EXPECT_FALSE(model.OpenPauseMenu(0, QPoint()));
  // The two menus are the one answered with 2 sec and the one cancelled; row 0 returned false
  // before a menu opened.
  EXPECT_EQ(runner.menus.size(), 2);
}

TEST_F(ClipList, ARowDroppedOnAnotherMovesItsClipThereInOneStepAndTheRowsFollow)
{
  montage.Options().appendGapMs = 100; // 4410 frames between the block and the clips it passes
  clips[2]->Select();
  model._Reset();
  ASSERT_EQ(RowNames(), (QStringList{"Intro", "Verse", "Outro"}));
  // Drags a row's name cell onto another row and returns the model's answer. That answer is false
  // even when the clips have moved, because a view may remove the dragged row after an accepted
  // move, so the tests look at the positions instead.
  const auto drop = [this](int from, int onto, Qt::DropAction action = Qt::MoveAction) {
    std::unique_ptr<QMimeData> data(model.mimeData({Cell(from, TClipListModel::kNameColumn)}));
    EXPECT_TRUE(data && model.mimeTypes().contains(ClipDragFormat()));
    // Row and column -1 with a valid parent index are Qt's form for a drop on an item rather than
    // between two rows.
    return model.dropMimeData(data.get(), action, -1, -1, Cell(onto, TClipListModel::kNameColumn));
  };
  const int before = montage.GetNumUndoableOperations();

  // Outro onto Intro: it starts where Intro started, Intro and Verse follow.
  EXPECT_FALSE(drop(2, 0)) << "the table removes no row itself";
  EXPECT_EQ(clips[2]->GetPosition(), TFrameRange(0, 39999));
  // Intro starts after Outro's 40000 frames and the gap of 4410, at 44410. Verse shifts by the
  // same 44410 and keeps its distance from Intro, so the gap is added only once.
  EXPECT_EQ(clips[0]->GetClipStart(), 40000 + 4410);
  EXPECT_EQ(clips[1]->GetClipStart(), 50000 + 40000 + 4410);
  EXPECT_EQ(RowNames(), (QStringList{"Outro", "Intro", "Verse"}));
  ASSERT_NO_FATAL_FAILURE(ExpectRowsMatch());
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1) << "one step";
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(clips[2]->GetClipStart(), 120000);
  EXPECT_EQ(clips[0]->GetClipStart(), 0);
  EXPECT_EQ(RowNames(), (QStringList{"Intro", "Verse", "Outro"}));

  // Intro onto the later Outro: Verse and Outro move into its place and
  // Intro follows Outro's end.
  clips[2]->Deselect();
  clips[0]->Select();
  EXPECT_FALSE(drop(0, 2));
  EXPECT_EQ(clips[1]->GetClipStart(), 0);
  // Verse and Outro both shift back by 50000, which takes Outro from 120000 to 70000. It then ends
  // at 110000, and Intro starts one gap later, at 114410.
  EXPECT_EQ(clips[2]->GetClipStart(), 70000);
  EXPECT_EQ(clips[0]->GetClipStart(), 110000 + 4410);
  EXPECT_EQ(RowNames(), (QStringList{"Verse", "Outro", "Intro"}));
  ASSERT_TRUE(montage.UndoOperation());

  // Nothing moves onto a selected clip, onto itself or without the move action.
  const int steps = montage.GetNumUndoableOperations();
  // Intro is still selected from the drag above, so Verse is now part of the selection that would
  // be moved.
  clips[1]->Select();
  EXPECT_FALSE(drop(0, 1));
  EXPECT_FALSE(drop(0, 0));
  clips[1]->Deselect();
  EXPECT_FALSE(drop(0, 1, Qt::CopyAction));
  // The refused drops must leave no empty undo step behind either.
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps);
  EXPECT_EQ(clips[0]->GetClipStart(), 0);
}

// With a negative gap the reordered clips overlap and crossfade as a drag
// would make them, in either order; undo takes the fades back with the
// positions.
TEST_F(ClipList, ClipsReorderedIntoAnOverlapCrossfadeOverIt)
{
  // The mode lives in the global settings and not in the montage, so it outlasts the fixture; the
  // end of the test sets it to 3 for the tests that follow.
  MontageSettings().autoCrossfadeMode = kCrossfadeFreeOverlap;
  montage.Options().appendGapMs = -100; // 4410 frames of overlap
  TClip& intro = *clips[0];
  TClip& verse = *clips[1];
  for (TClip* clip : {&intro, &verse}) {
    clip->SetFadeReferenceRange(clip->GetSourceRange());
    clip->ResetVolumeEnvelope(false, false); // the fades the crossfades set
  }
  intro.Select();
  model._Reset();
  // Takes clips instead of rows, because the rows change places with each drop and are looked up
  // anew.
  const auto drop = [this](TClip& dragged, TClip& onto) {
    std::unique_ptr<QMimeData> data(
        model.mimeData({Cell(model.RowOf(&dragged), TClipListModel::kNameColumn)}));
    return model.dropMimeData(data.get(), Qt::MoveAction, -1, -1,
                              Cell(model.RowOf(&onto), TClipListModel::kNameColumn));
  };
  // The four lengths are compared as one value, so a fade that changes where it should not fails
  // the same check as a missing one.
  struct TFades
  {
    frame_t introIn, introOut, verseIn, verseOut;
    bool operator==(const TFades&) const = default;
  };
  const auto fades = [&] {
    return TFades{ClipFades::GetFadeInLength(intro), ClipFades::GetFadeOutLength(intro),
                  ClipFades::GetFadeInLength(verse), ClipFades::GetFadeOutLength(verse)};
  };
  // Taken before the first drop, as the state that the undo steps must lead back to.
  const TFades untouched = fades();

  // Intro onto the later Verse: Verse takes its place, Intro overlaps its end.
  EXPECT_FALSE(drop(intro, verse));
  EXPECT_EQ(verse.GetClipStart(), 0);
  // The gap of -4410 puts Intro at 35590, inside Verse, which ends at 40000.
  EXPECT_EQ(intro.GetClipStart(), 40000 - 4410);
  // Verse now comes first, so the overlap fades Verse out and Intro in; the two outer fades keep
  // their lengths.
  EXPECT_EQ(fades(), (TFades{4410, untouched.introOut, untouched.verseIn, 4410}));

  // Intro back onto the earlier Verse: the two crossfade the other way
  // round (the fades of the first crossfade stay fades).
  EXPECT_FALSE(drop(intro, verse));
  EXPECT_EQ(intro.GetClipStart(), 0);
  EXPECT_EQ(verse.GetClipStart(), 40000 - 4410);
  EXPECT_EQ(fades(), (TFades{4410, 4410, 4410, 4410}));

  // One undo takes back one reorder with its fades: the first leads to the state after the first
  // drop, the second to the untouched clips.
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(fades(), (TFades{4410, untouched.introOut, untouched.verseIn, 4410}));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(fades(), untouched);
  EXPECT_EQ(intro.GetClipStart(), 0);
  EXPECT_EQ(verse.GetClipStart(), 50000);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(fades(), (TFades{4410, untouched.introOut, untouched.verseIn, 4410}));
  MontageSettings().autoCrossfadeMode = 3;
}

TEST_F(ClipList, TheIsrcIsStoredWithoutDashesAndShownInGroups)
{
  // Dashes are removed first, then the text is cut to 12 characters, then trimmed. The first case
  // has 15 characters and still keeps its last digits; the last one spends a place on the leading
  // blank and ends with 11. A code shorter than 12 is shown without groups.
  struct TCase
  {
    const char* typed;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"DE-A12-34-56789", "DEA123456789", "DE-A12-34-56789"},
      {"DEA12345678", "DEA12345678", "DEA12345678"},
      {"DEA1234567890123", "DEA123456789", "DE-A12-34-56789"},
      {" DEA123456789", "DEA12345678", "DEA12345678"}, // cut to 12 before trimmed
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The false result does not mean the text was refused: the code is stored, as the next check
    // shows.
    EXPECT_FALSE(
        model.setData(Cell(0, TClipListModel::kIsrcColumn), QString::fromLatin1(c.typed), Qt::EditRole));
    EXPECT_EQ(clips[0]->GetCdTrackInfo().isrc, QString::fromLatin1(c.stored));
    EXPECT_EQ(Text(0, TClipListModel::kIsrcColumn), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(),
            QStringLiteral("Change CD Track information"));
  // Each of the four cases changed the stored code, so there are four steps to take back.
  ASSERT_TRUE(montage.UndoOperation(4));
  EXPECT_TRUE(clips[0]->GetCdTrackInfo().isrc.isEmpty());

  clips[0]->CdTrackInfo().cdText.texts[0] = QStringLiteral("A title that is longer than the column shows");
  // 0x2026 is the ellipsis character, which marks a title cut to the column's length.
  EXPECT_TRUE(Text(0, TClipListModel::kCdTextColumn).endsWith(QChar(0x2026)));
  montage.CdData().cdTextEnabled = false;
  // The montage's setting decides alone: the clip still has its title, yet the column is empty.
  EXPECT_TRUE(Text(0, TClipListModel::kCdTextColumn).isEmpty());
}

TEST_F(ClipList, TheEffectsColumnShowsAClipsPluginsInTheEffectsWindow)
{
  const QModelIndex fx = Cell(1, TClipListModel::kFxColumn);
  // A clip without plugins offers no value for a double click.
  EXPECT_FALSE(model.data(fx, TTableModel::kDoubleClickRole).isValid());
  AddPlugin(*clips[1], "Echo");
  // The chain's change reaches the column.
  clips[1]->NotifyChange(EMontageChange::kSlotSet, 0);
  EXPECT_TRUE(model.data(fx, TTableModel::kDoubleClickRole).toBool());
  // Setting the double-click role is a command, not an edit: it returns false, and its effect is
  // the chain shown in the effects window.
  EXPECT_FALSE(model.setData(fx, true, TTableModel::kDoubleClickRole));
  EXPECT_EQ(DspUnitModelOf(montage).ShownChain(), static_cast<TDspUnit*>(clips[1]));
}

TEST_F(ClipList, LiveGainEditingFollowsTheEditorAndCommitsOneStep)
{
  // Set directly on the clip, and before the steps are counted, so it is the value the undo at the
  // end must restore.
  clips[1]->SetGain(0.5f);
  const int before = montage.GetNumUndoableOperations();
  double opened = 0;
  // Opening the editor selects the clip and hands out its gain in dB; a factor of 0.5 is about
  // -6.02 dB.
  ASSERT_TRUE(model.PrepareGainEditor(1, &opened));
  EXPECT_NEAR(opened, GainToDb(0.5, -60), 0.001);
  EXPECT_TRUE(clips[1]->IsSelected());
  // Each value reaches the clip at once but adds no undo step, so a user can try many gains within
  // one edit.
  for (double dB : {-3.0, 0.0, 4.5}) {
    model.EditorValueChanged(dB);
    EXPECT_NEAR(GainToDb(clips[1]->GetGain(), -144), dB, 0.001);
  }
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  EXPECT_FALSE(model.setData(Cell(1, TClipListModel::kGainColumn), 4.5, Qt::EditRole));
  // Closing the editor turns the whole run of values into one step, from 0.5 to 4.5 dB, so a
  // single undo skips the values between.
  model.EditorClosed();
  EXPECT_NEAR(GainToDb(clips[1]->GetGain(), -144), 4.5, 0.001);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(clips[1]->GetGain(), 0.5f);
  EXPECT_FALSE(model.setData(Cell(1, TClipListModel::kGainColumn), QStringLiteral("3"), Qt::EditRole));
}

namespace {

// As a member of the derived fixture the window is destroyed before the montage and the model it
// shows.
struct CdWindow : ClipList
{
  CdWindow() { window.resize(800, 240); }
  TClipListControl window;
};

} // namespace

TEST_F(CdWindow, SelectionGoesBothWaysAndTheCurrentRowActivatesItsClip)
{
  window._OnNewFocusedDocument(nullptr, &montage);
  ASSERT_EQ(window.Table()->model(), &model);
  window.show();

  // From the table into the montage.
  window.Table()->selectionModel()->select(Cell(2, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // NoUpdate changes the current row and leaves the selection alone, so the active clip checked
  // below comes from the current row.
  window.Table()->selectionModel()->setCurrentIndex(Cell(2, TClipListModel::kNameColumn),
                                                    QItemSelectionModel::NoUpdate);
  EXPECT_TRUE(model.ClipAt(2)->IsSelected());
  EXPECT_FALSE(model.ClipAt(0)->IsSelected());
  EXPECT_EQ(montage.GetActiveClip(), model.ClipAt(2));
  // The row of the active clip is shown in bold.
  EXPECT_TRUE(model.data(Cell(2, 2), Qt::FontRole).value<QFont>().bold());
  ExpectRowsMatch();

  // From the montage into the table.
  montage.Selection().SelectClip(clips[0], true, false, false);
  ExpectRowsMatch();
  EXPECT_TRUE(window.Table()->selectionModel()->isRowSelected(model.RowOf(clips[0]), QModelIndex()));

  // The transport's play command asks first, then plays the current clip.
  window.Table()->selectionModel()->setCurrentIndex(Cell(1, 2), QItemSelectionModel::NoUpdate);
  // With the query hint _Play answers with the clip's id as text. The current row is Verse here
  // while the selected one is Intro, so it goes by the current row.
  EXPECT_EQ(window._Play(ks_playbackQueryHint), QString::number(model.ClipAt(1)->GetId()));

  // The delete key deletes the selected clips as one step; the rows follow.
  QTest::keyClick(window.Table(), Qt::Key_Delete);
  // The key acts on the selection and not on the current row: one clip of three goes, and undo
  // brings it back.
  EXPECT_EQ(montage.Clips().Count(), 2);
  ExpectRowsMatch();
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(model.rowCount(), 3);
  ExpectRowsMatch();
}

TEST_F(CdWindow, TheGainEditorMovesTheClipsGainLiveAndCommitsOneStep)
{
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  const QModelIndex gain = Cell(0, TClipListModel::kGainColumn);
  window.Table()->setCurrentIndex(gain);
  window.Table()->edit(gain);
  // An item view makes its editors children of its viewport, so the open spin box is found there.
  auto* editor = window.Table()->viewport()->findChild<QDoubleSpinBox*>();
  ASSERT_TRUE(editor);
  const int before = montage.GetNumUndoableOperations();
  // Only the value changes here. The clip must follow before anything is committed, and the undo
  // count must stay the same.
  editor->setValue(-6.0);
  EXPECT_NEAR(GainToDb(clips[0]->GetGain(), -144), -6.0, 0.001) << "the clip follows the editor";
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  // What the delegate does on Enter.
  QAbstractItemDelegate* delegate = window.Table()->itemDelegateForColumn(TClipListModel::kGainColumn);
  // Emitted by hand in the order commit, then close; the edit counts as one step only after both.
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  EXPECT_FALSE(model.IsEditing());
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_FLOAT_EQ(clips[0]->GetGain(), 1.0f);

  // The ISRC is typed into its mask.
  const QModelIndex isrc = Cell(0, TClipListModel::kIsrcColumn);
  window.Table()->setCurrentIndex(isrc);
  window.Table()->edit(isrc);
  auto* line = window.Table()->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(line);
  // Typed in lower case and without dashes: the mask raises the letters and puts in the dashes,
  // which are removed again when the code is stored.
  QTest::keyClicks(line, QStringLiteral("dea123456789"));
  EXPECT_EQ(line->text(), QStringLiteral("DE-A12-34-56789"));
  QAbstractItemDelegate* isrcDelegate = window.Table()->itemDelegateForColumn(TClipListModel::kIsrcColumn);
  emit isrcDelegate->commitData(line);
  emit isrcDelegate->closeEditor(line);
  EXPECT_EQ(clips[0]->GetCdTrackInfo().isrc, QStringLiteral("DEA123456789"));
}

TEST_F(CdWindow, EachMontageKeepsItsSortAndSelection)
{
  TMontageWindowsFixture second;
  window._OnNewFocusedDocument(nullptr, &montage);
  // Goes through the header, as a click on it would, and not through the model's own sort.
  window.Table()->horizontalHeader()->setSortIndicator(TClipListModel::kNameColumn, Qt::DescendingOrder);
  EXPECT_EQ(RowNames(), QStringList({"Verse", "Outro", "Intro"}));
  montage.Selection().SelectClip(clips[1], true, false, false);

  window._OnNewFocusedDocument(&montage, &second.montage);
  TClipListModel& other = ClipListModelOf(second.montage);
  EXPECT_EQ(window.Table()->model(), &other);
  // The second montage has its own model, still sorted by start; the descending name sort is not
  // carried over.
  EXPECT_EQ(other.SortColumn(), TClipListModel::kStartColumn);

  window._OnNewFocusedDocument(&second.montage, &montage);
  EXPECT_EQ(RowNames(), QStringList({"Verse", "Outro", "Intro"}));
  // The header belongs to the window that both montages share, so it has to take its arrow back
  // from the model on return.
  EXPECT_EQ(window.Table()->horizontalHeader()->sortIndicatorSection(), int(TClipListModel::kNameColumn));
  ExpectRowsMatch();
  window._OnNewFocusedDocument(&montage, nullptr);
  EXPECT_EQ(window.Table()->model(), nullptr);
}

TEST(NotesWindow, TypingWritesTheMontagesNotesAndLoadingChangesNothing)
{
  TMontageWindowsFixture first;
  TMontageWindowsFixture second;
  // Written into the properties before the window sees the montage, so the checks below show that
  // loading the text does not count as a change.
  second.montage.Properties().notes = QStringLiteral("<b>Master at -14 LUFS</b>");
  TMontageNotesControl window;
  window.show();

  window._OnNewFocusedDocument(nullptr, &second.montage);
  EXPECT_TRUE(window.Editor()->toPlainText().contains(QStringLiteral("Master at -14 LUFS")));
  EXPECT_FALSE(second.montage.GetChangedStatus());
  EXPECT_FALSE(window.IsTextEdited());

  window._OnNewFocusedDocument(&second.montage, &first.montage);
  EXPECT_TRUE(window.Editor()->toPlainText().isEmpty());
  QTest::keyClicks(window.Editor(), QStringLiteral("x"));
  // One typed character is enough to mark the montage as changed.
  EXPECT_TRUE(first.montage.GetChangedStatus());
  EXPECT_TRUE(window.IsTextEdited());
  // The font weight applies to the selected text, so everything is selected first. The notes must
  // then hold rich text, recognised by its font-weight style.
  window.Editor()->selectAll();
  window.Editor()->setFontWeight(QFont::Bold);
  EXPECT_TRUE(first.montage.GetProperties().notes.contains(QStringLiteral("font-weight")));

  // The notes go to disk with the montage and come back with their format.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("notes.mon"));
  ASSERT_TRUE(first.montage.Save(TFileName(file), 1, false).IsOk());
  // Keeps the reading free of questions and messages, which would stop an unattended test.
  TMontageReadOptions quietly;
  quietly.askNothing = true;
  quietly.showMessages = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(file), quietly);
  ASSERT_TRUE(read.IsOk());
  // The window gets a plain pointer while read owns the montage. read is declared after the window
  // and so destroyed before it, which is why the window is given no document before the test ends.
  window._OnNewFocusedDocument(&first.montage, read.Value().get());
  EXPECT_EQ(window.Editor()->toPlainText(), QStringLiteral("x"));
  EXPECT_TRUE(read.Value()->GetProperties().notes.contains(QStringLiteral("font-weight")));
  EXPECT_FALSE(read.Value()->GetChangedStatus());

  // Another document empties the editor and changes no montage.
  window._OnNewFocusedDocument(read.Value().get(), nullptr);
  EXPECT_TRUE(window.Editor()->toPlainText().isEmpty());
  EXPECT_FALSE(read.Value()->GetChangedStatus());
}

// Notes read from a montage file show their text, but an image or a style
// sheet they name is never read from the disk.
TEST(NotesWindow, NotesFromAFileReadNoFileTheyName)
{
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("private.png"));
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  // The picture has to exist and be readable; with a missing file the checks below would pass
  // without proving anything.
  ASSERT_TRUE(image.save(picture));
  const QString css = dir.filePath(QStringLiteral("private.css"));
  {
    // The inner block closes the file, so the style sheet is on the disk before the notes are
    // loaded.
    QFile sheet(css);
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("b { color: red; }");
  }
  const QUrl pictureUrl = QUrl::fromLocalFile(picture), cssUrl = QUrl::fromLocalFile(css);
  TMontageWindowsFixture f;
  f.montage.Properties().notes = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                                "<body><b>Mix</b><img src=\"%2\"></body></html>")
                                     .arg(cssUrl.toString(), pictureUrl.toString());
  TMontageNotesControl window;
  window.resize(400, 200);
  window.show();
  window._OnNewFocusedDocument(nullptr, &f.montage);
  // Lets the window lay out and paint its text, the moment at which a document asks for its
  // images.
  QApplication::processEvents();
  EXPECT_TRUE(window.Editor()->toPlainText().contains(QStringLiteral("Mix")));
  QTextDocument& document = *window.Editor()->document();
  // resource() also tries to load what the document has not stored yet, so an invalid result shows
  // that even a direct request reads nothing from the disk.
  EXPECT_FALSE(document.resource(QTextDocument::ImageResource, pictureUrl).isValid());
  EXPECT_FALSE(document.resource(QTextDocument::StyleSheetResource, cssUrl).isValid());
  window._OnNewFocusedDocument(&f.montage, nullptr);
}
