/*
 * Checks the marker table of a montage against the montage's own marker sequence. Markers are
 * inserted straight into the montage; edits then go either through the table's model, as a user's
 * typing and clicking would, or through montage operations, undo and change posts. After each kind
 * of edit the tests compare the rows with the sequence again, so both directions of the link are
 * covered. The later tests add the page that shows the table and a montage view, and follow
 * selection, playback hints and the nudge target between them. Tests that change visible types or
 * bind markers to clips call Rebuild before they read the rows.
 */
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/TMontageMarkerControl.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

namespace {

// The model is not owned here: the fixture holds a reference to the one that belongs to the
// montage, which the page in the later tests is expected to share.
struct MarkerList : ::testing::Test, TMontageWindowsFixture
{
  MarkerList() : model(MarkerListModelOf(montage)) {}

  // Yields null when the insertion fails. Most callers ignore the result and find their marker by
  // row, so a failed insertion shows up later as a wrong row count or name list.
  TMarker* Add(qint32 type, const char* name, frame_t position)
  {
    return InsertMarker(montage, type, QString::fromLatin1(name), position).ValueOr(nullptr);
  }
  QModelIndex Cell(int row, int column) { return model.index(row, column); }
  QString Text(int row, int column) { return model.data(Cell(row, column), Qt::DisplayRole).toString(); }
  // The rows are the markers the filter shows, each once, in the model's
  // order, and every cell of a row shows its marker.
  void ExpectRowsMatch()
  {
    // Completeness needs both halves: each visible marker must have a row, and the row count must
    // equal the number of visible markers, which leaves no room for extra rows.
    const TMarkerSequence& markers = *montage.GetMarkerSequence();
    int shown = 0;
    for (int i = 0; i < markers.Count(); ++i)
      if (markers.IsTypeVisible(markers.At(i)->GetType())) {
        ++shown;
        EXPECT_GE(model.RowOf(markers.At(i)), 0) << markers.At(i)->GetName().toStdString();
      }
    // The assertion leaves this helper on a mismatch, before the loop below dereferences a marker
    // per row, but the calling test carries on.
    ASSERT_EQ(model.rowCount(), shown);
    for (int row = 0; row < model.rowCount(); ++row) {
      const TMarker& marker = *model.MarkerAt(row);
      EXPECT_EQ(Text(row, TMarkerListModel::kNameColumn), marker.GetName());
      EXPECT_EQ(Text(row, TMarkerListModel::kTimeColumn),
                montage.GetRulerFormat().FormatPosition(marker.GetPosition(), true));
      EXPECT_EQ(model.data(Cell(row, TMarkerListModel::kLockColumn), Qt::CheckStateRole).toInt(),
                marker.IsLocked() ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Names in row order, which lets a test state a whole sort order as one list.
  QStringList NamesInRows()
  {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
      names << model.MarkerAt(row)->GetName();
    return names;
  }

  TMarkerListModel& model;
};

} // namespace

TEST_F(MarkerList, RowsFollowEditsFromTheTableAndFromTheMontage)
{
  // The tester watches the model through the whole test. In Warning mode a broken model rule is
  // logged and does not by itself fail the test.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  Add(kMarkerGeneric, "Start", 1000);
  Add(kMarkerLoopStart, "Loop", 30000);
  Add(kMarkerLoopEnd, "", 40000);
  model.Rebuild();
  ExpectRowsMatch();
  EXPECT_EQ(NamesInRows(), (QStringList{"Start", "Loop", ""}));

  // From the table: a name, a time, a lock; each one undo step.
  EXPECT_TRUE(model.setData(Cell(0, TMarkerListModel::kNameColumn), QStringLiteral("Top"), Qt::EditRole));
  // Times are passed as doubles. 20000 still lies between the neighbours at 1000 and 40000, so the
  // marker stays in row 1 and the later checks can address it there.
  EXPECT_TRUE(model.setData(Cell(1, TMarkerListModel::kTimeColumn), 20000.0, Qt::EditRole));
  EXPECT_FALSE(model.setData(Cell(1, TMarkerListModel::kTimeColumn), QStringLiteral("1"), Qt::EditRole))
      << "only a number moves a marker";
  EXPECT_TRUE(model.setData(Cell(2, TMarkerListModel::kLockColumn), Qt::Checked, Qt::CheckStateRole));
  // Counted after the first lock, so setting the same lock again must leave the number as it is,
  // although setData still reports success.
  const int steps = montage.GetNumUndoableOperations();
  EXPECT_TRUE(model.setData(Cell(2, TMarkerListModel::kLockColumn), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps) << "a lock that does not change is no step";
  ExpectRowsMatch();
  EXPECT_EQ(model.MarkerAt(0)->GetName(), QStringLiteral("Top"));
  EXPECT_EQ(model.MarkerAt(1)->GetPosition(), 20000);
  EXPECT_TRUE(model.MarkerAt(2)->IsLocked());

  // From the montage: undo, a rename, a deletion.
  ASSERT_TRUE(montage.UndoOperation());
  // The first undo takes back the lock and the second the move, so the loop start is at 30000
  // again while the name Top stays. This works only because the refused text edit and the repeated
  // lock added no steps.
  ASSERT_TRUE(montage.UndoOperation());
  ExpectRowsMatch();
  EXPECT_EQ(model.MarkerAt(1)->GetPosition(), 30000);
  ASSERT_TRUE(
      WasDone(TOp_RenameMarker::Submit(montage, model.MarkerAt(1)->GetUniqueId(), QStringLiteral("Hook"))));
  ExpectRowsMatch();
  EXPECT_EQ(Text(1, TMarkerListModel::kNameColumn), QStringLiteral("Hook"));
  // Row 0 is the generic marker. Deleting it leaves just the loop start and loop end, which is why
  // the filter below can empty the list.
  ASSERT_TRUE(WasDone(TOp_DeleteMarker::Submit(montage, {model.MarkerAt(0)->GetUniqueId()})));
  ExpectRowsMatch();
  EXPECT_EQ(model.rowCount(), 2);

  // The filter: loop markers leave the list and come back.
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  const qint32 shownTypes = markers.GetVisibleTypes();
  // Clears two bits and keeps the rest of the mask; both remaining markers vanish from the rows
  // while staying in the sequence, and restoring the saved mask brings them back.
  markers.SetVisibleTypes(shownTypes & ~0xC0);
  model.Rebuild();
  EXPECT_EQ(model.rowCount(), 0);
  markers.SetVisibleTypes(shownTypes);
  model.Rebuild();
  ExpectRowsMatch();
  EXPECT_EQ(model.rowCount(), 2);
}

// The markers are inserted out of time order, so neither expected list can come from insertion
// order alone.
TEST_F(MarkerList, TimeSortsTheHigherTypeFirstAndClipSortsBoundMarkersByClipName)
{
  Add(kMarkerGeneric, "Free late", 90000);
  Add(kMarkerRegionEnd, "End", 5000);
  Add(kMarkerRegionStart, "Start", 5000);
  TMarker* onOutro = Add(kMarkerGeneric, "On outro", 130000);
  TMarker* onIntro = Add(kMarkerGeneric, "On intro", 6000);
  Add(kMarkerGeneric, "Free early", 45000);
  // Binding leaves the positions as they were: On intro still sorts at 6000 and On outro at
  // 130000.
  UpdateClipMarkerReference(montage, *onOutro, *clips[2], kAnchorClipStart, true);
  UpdateClipMarkerReference(montage, *onIntro, *clips[0], kAnchorClipStart, true);
  model.Rebuild(TMarkerListModel::kTimeColumn, Qt::AscendingOrder);
  EXPECT_EQ(NamesInRows(), (QStringList{"End", "Start", "On intro", "Free early", "Free late", "On outro"}))
      << "at one position the higher type first";
  model.sort(TMarkerListModel::kClipColumn, Qt::AscendingOrder);
  // Bound markers come first, ordered by clip name. The unbound ones follow in time order, with
  // End again before Start at 5000.
  EXPECT_EQ(NamesInRows(), (QStringList{"On intro", "On outro", "End", "Start", "Free early", "Free late"}));
  EXPECT_EQ(Text(0, TMarkerListModel::kClipColumn), clips[0]->GetClipDisplayName());
  EXPECT_TRUE(Text(2, TMarkerListModel::kClipColumn).isEmpty());
  model.sort(TMarkerListModel::kNameColumn, Qt::DescendingOrder);
  EXPECT_EQ(model.MarkerAt(0)->GetName(), QStringLiteral("Start"));
  // A sort the rows already have keeps the stored column.
  model.sort(TMarkerListModel::kLockColumn, Qt::AscendingOrder);
  EXPECT_EQ(model.GetSortColumn(), TMarkerListModel::kNameColumn);
}

TEST_F(MarkerList, TheOffsetCountsFromTheClipsStartEndOrSource)
{
  // The Verse clip covers 50000 to 89999 and plays its source from 0.
  clips[1]->SetSourceRange(TFrameRange(1000, 40999));
  // The expected positions follow from the clip's edges. An end offset of 0 gives 90000, one past
  // the last frame 89999, and -10 gives 89990. The source range now begins at 1000, so source
  // offset 1500 lies 500 frames into the clip: 50000 + 500 = 50500.
  const struct
  {
    int anchor;
    frame_t offset;
    frame_t position;
  } cases[] = {
      {kAnchorClipStart, 250, 50250},
      {kAnchorClipEnd, 0, 90000},
      {kAnchorClipEnd, -10, 89990},
      {kAnchorClipSource, 1500, 50500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    // 60000 matches none of the expected positions, so the position check passes only if the
    // offset edit really moved the marker.
    TMarker* marker = Add(kMarkerGeneric, "Bound", 60000);
    UpdateClipMarkerReference(montage, *marker, *clips[1], c.anchor, true);
    model.Rebuild();
    const int row = model.RowOf(marker);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(model.flags(Cell(row, TMarkerListModel::kOffsetColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(Cell(row, TMarkerListModel::kOffsetColumn), double(c.offset), Qt::EditRole));
    EXPECT_EQ(marker->GetPosition(), c.position);
    // Removes the marker so that each case starts with no bound marker left from the one before.
    ASSERT_TRUE(WasDone(TOp_DeleteMarker::Submit(montage, {marker->GetUniqueId()})));
  }
  // A marker without a clip has nothing to count from: its offset cell is not editable and returns
  // an invalid value instead of a zero.
  TMarker* free = Add(kMarkerGeneric, "Free", 100);
  model.Rebuild();
  EXPECT_FALSE(model.flags(Cell(model.RowOf(free), TMarkerListModel::kOffsetColumn)) & Qt::ItemIsEditable);
  EXPECT_FALSE(
      model.data(Cell(model.RowOf(free), TMarkerListModel::kOffsetColumn), Qt::DisplayRole).isValid());
}

// The menu is answered by a scripted runner whose returned text is the entry picked. First the
// type of the region start is changed and undone, then Delete is picked on the same marker.
TEST_F(MarkerList, TheTypeMenusDeleteTakesARegionsStartAndEndInOneStep)
{
  TMarker* start = Add(kMarkerRegionStart, "Chorus", 1000);
  Add(kMarkerRegionEnd, "", 9000);
  model.Rebuild();
  // Taken before the type change. That change is undone again, so the final count of steps + 1
  // belongs to the deletion alone.
  const int steps = montage.GetNumUndoableOperations();
  const QRect cell(100, 100, 20, 16);
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return MarkerTypeName(kMarkerLoopStart); };
    EXPECT_TRUE(model.setData(Cell(model.RowOf(start), TMarkerListModel::kTypeColumn), cell,
                              TTableModel::kClickRole));
  }
  EXPECT_EQ(start->GetType(), kMarkerLoopStart);
  ASSERT_TRUE(montage.UndoOperation());
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Delete"); };
    // The pointer from before the undo is used again, so the undo has to give the type back to the
    // same marker object.
    EXPECT_TRUE(model.setData(Cell(model.RowOf(start), TMarkerListModel::kTypeColumn), cell,
                              TTableModel::kClickRole));
  }
  // The click was on the start only, yet the end at 9000 goes with it, and the single undo below
  // returns both.
  EXPECT_EQ(montage.GetMarkerSequence()->Count(), 0);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(MarkerList, ThePageAndTheMontageSelectTheSameMarkersAndPlayTheCurrentRange)
{
  Add(kMarkerGeneric, "A", 1000);
  Add(kMarkerGeneric, "B", 20000);
  Add(kMarkerGeneric, "C", 60000);
  TMontageMarkerControl page;
  page.resize(600, 300);
  page.show();
  // The arguments are the document losing focus and the one gaining it. The same call with the two
  // swapped releases the montage at the end.
  page._OnNewFocusedDocument(nullptr, &montage);
  ASSERT_EQ(page.Model(), &model);
  ASSERT_EQ(model.rowCount(), 3);
  // InsertMarker selects the new marker: the last one.
  EXPECT_EQ(model.SelectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(model.SelectionModel()->isRowSelected(2, QModelIndex()));

  // Two rows in the table: exactly those two markers.
  QItemSelection two;
  // The selection spans from the first to the last column because Qt counts a row as selected only
  // when all its cells are.
  two.select(Cell(0, 0), Cell(0, TMarkerListModel::kColumnCount - 1));
  two.select(Cell(1, 0), Cell(1, TMarkerListModel::kColumnCount - 1));
  model.SelectionModel()->select(two, QItemSelectionModel::ClearAndSelect);
  EXPECT_TRUE(model.MarkerAt(0)->IsSelected());
  EXPECT_TRUE(model.MarkerAt(1)->IsSelected());
  EXPECT_FALSE(model.MarkerAt(2)->IsSelected());

  // From the montage: the table follows.
  for (int row = 0; row < 3; ++row)
    model.MarkerAt(row)->SetFlag(kMarkerSelected, row == 2);
  // The flags are written directly on the markers; the posted change is what tells the table to
  // read them.
  montage.Changes().Post(EMontageChange::kMarkerSelection);
  EXPECT_FALSE(model.SelectionModel()->isRowSelected(0, QModelIndex()));
  EXPECT_TRUE(model.SelectionModel()->isRowSelected(2, QModelIndex()));

  // The play key: the current marker's position, or its range up to the
  // next row (the last row's up to the montage's end).
  model.SelectionModel()->setCurrentIndex(Cell(1, 2), QItemSelectionModel::NoUpdate);
  // NoUpdate moved the current index to row 1 while row 2 stays selected, so current and selected
  // rows differ here. Row 1's range runs from 20000 to 60000.
  const QString position = page._Play(ks_playbackQueryHint);
  const QString range = page._Play(ks_playbackQueryHint, EPlayRangeOption::kRangeOnly);
  EXPECT_FALSE(position.isEmpty());
  EXPECT_NE(position, range);
  model.SelectionModel()->setCurrentIndex(Cell(0, 2), QItemSelectionModel::NoUpdate);
  // Row 0's range is 1000 to 20000, so its hint must differ from that of row 1.
  EXPECT_NE(page._Play(ks_playbackQueryHint, EPlayRangeOption::kRangeOnly), range);
  page._OnNewFocusedDocument(&montage, nullptr);
  EXPECT_EQ(page.Table()->model(), nullptr);
  EXPECT_TRUE(page._Play(ks_playbackQueryHint).isEmpty());
}

// The table's current marker is the one the nudge commands move: the
// montage view keeps it and the nudge target becomes the marker.
TEST_F(MarkerList, TheCurrentRowsMarkerIsTheOneTheNudgeCommandsMove)
{
  Add(kMarkerGeneric, "A", 1000);
  Add(kMarkerGeneric, "B", 20000);
  std::unique_ptr<TMontageView> view = ShowView(montage);
  TMontageMarkerControl page;
  page._OnNewFocusedDocument(nullptr, &montage);
  ASSERT_EQ(model.rowCount(), 2);
  // Starts from another target, so the check in the loop can pass only if moving the current row
  // switched it to the marker.
  montage.Options().nudgeTarget = qint32(ENudgeTarget::kVolumeGain);
  // Visits both rows, the later marker first, so the nudge marker must follow the current row in
  // either direction.
  for (int row : {1, 0}) {
    SCOPED_TRACE(row);
    model.SelectionModel()->setCurrentIndex(Cell(row, TMarkerListModel::kNameColumn),
                                            QItemSelectionModel::NoUpdate);
    EXPECT_EQ(view->NudgeMarker(), model.MarkerAt(row)->GetUniqueId());
    EXPECT_EQ(montage.GetOptions().nudgeTarget, qint32(ENudgeTarget::kMarker));
  }
  page._OnNewFocusedDocument(&montage, nullptr);
}
