/*
 * Drives the markers window through its model, selection and slots, against a document with four
 * markers. The fixture focuses that document in the control, and most tests start from the list in
 * time order. Edits and clicks go in through setData with different roles, plays through _Play;
 * the effects are read back from the markers, the undo steps, signal spies or the recorded
 * playback starts. A sort can move rows, so row numbers hold only for the sort in force.
 */
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "gui/markers/TWaveMarkerListModel.h"
#include "gui/transport/TTransportCommands.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>

using namespace WaveTestAudio;

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// What the documents of a test start playing, and what the player says
// of them while they play.
class TPlayer : public TTestWavePlaybackStarts
{
public:
  TFakePlayback playback;
};

// A montage as far as the window looks at it.
class TTestMontage : public TAudioObject
{
public:
  TTestMontage() : TAudioObject(TSamplePattern(0x40111, 2, true, 44100), nullptr) {}
  bool IsMontage() const override { return true; }
};

// The sequence takes ownership and the returned pointer is borrowed. Ranges are rebuilt after each
// insertion because a start may come in before its end: b at 1000 gets its length once A at 3000
// is there.
TMarker* Add(TWave& wave, frame_t position, qint32 type, const QString& name)
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  const int index = markers.InsertSorted(std::make_unique<TMarker>(name, QString(), position, type));
  markers.RebuildRanges();
  return markers.At(index);
}

QStringList Names(const TWaveMarkerListModel& model)
{
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row)
    names << model.MarkerAt(row)->GetName();
  return names;
}

// The markers go in out of time order, two of them share position 3000, and A and a differ only in
// case, so a list left in insertion order fails the sort checks.
class MarkersWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Add(*m_wave, 1000, kMarkerLoopStart, "b");
    Add(*m_wave, 3000, kMarkerLoopEnd, "A");
    Add(*m_wave, 3000, kMarkerRegionEnd, "a");
    Add(*m_wave, 2000, kMarkerRegionStart, "c");
    // Focus comes last, so the first listing finds all four markers; tests that add more call
    // _MarkerChange.
    m_control.OnFocusedDocumentChanged(nullptr, m_wave.get());
  }

  TWaveMarkerListModel& Model() { return *m_control.Model(); }
  // Made afresh at each call, since an index kept across a sort or rebuild may mean another marker
  // or none.
  QModelIndex Cell(int row, int column) { return Model().index(row, column); }

  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  // Declared before m_control and so destroyed after it: the model holds plain pointers to this
  // document's markers.
  std::unique_ptr<TWave> m_wave = MakeWave(2, 10000, DocumentSample);
  TWaveMarkerControl m_control;
};

} // namespace

TEST_F(MarkersWindowTest, TheModelListsTheVisibleMarkersWithItsColumnsAndSorts)
{
  QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(Model().rowCount(), 4);
  EXPECT_EQ(Model().columnCount(), 6);
  // By time, and at one time the higher type first.
  EXPECT_EQ(Names(Model()), QStringList({"b", "c", "a", "A"}));
  // Sums of Qt item flags: 33 is selectable (1) plus enabled (32), 35 adds editable (2), and 49
  // adds user-checkable (16) for the lock.
  const QList<int> flags = {33, 33, 35, 35, 33, 49};
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(int(Model().flags(Cell(0, column))), flags[column]) << column;
  EXPECT_EQ(Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
  EXPECT_EQ(Model().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Length");
  EXPECT_EQ(Model().data(Cell(0, 2), Qt::EditRole).toString(), "b");
  EXPECT_EQ(Model().data(Cell(0, 3), Qt::EditRole).toDouble(), 1000.0);
  EXPECT_EQ(Model().data(Cell(0, 4), Qt::DisplayRole).toString(), "2000") << "to the loop's end";
  EXPECT_FALSE(Model().data(Cell(3, 4), Qt::DisplayRole).isValid()) << "an end has no range";
  EXPECT_EQ(Model().data(Cell(0, 5), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

  Model().sort(3, Qt::DescendingOrder);
  EXPECT_EQ(Names(Model()), QStringList({"A", "a", "c", "b"}));
  Model().sort(0, Qt::AscendingOrder);
  EXPECT_EQ(Names(Model()), QStringList({"A", "a", "c", "b"})) << "the play column does not sort";
  Model().sort(2, Qt::AscendingOrder);
  const QStringList byName = Names(Model());
  EXPECT_EQ(byName.mid(2), QStringList({"b", "c"}));
  EXPECT_EQ(QStringList(byName.mid(0, 2)).join("").toLower(), "aa") << "A and a first, in either order";

  // Without the loop types b and A drop out, and c and a remain.
  m_wave->GetMarkerSequence()->SetVisibleTypes(kAllMarkerTypesMask & ~kLoopMarkersMask);
  m_control._MarkerChange();
  EXPECT_EQ(Model().rowCount(), 2) << "hidden types are not listed";
  EXPECT_EQ(Model().GetSortColumn(), 2) << "the sort is kept";
}

TEST_F(MarkersWindowTest, EditsInTheTableAreUndoStepsOnlyWhenSomethingChanges)
{
  Model().sort(3, Qt::AscendingOrder);
  // Row 0 is b at 1000. A string is refused even if it reads as a number, while a value equal to
  // the present one returns true and leaves no undo step.
  EXPECT_FALSE(Model().setData(Cell(0, 3), QString("1500"), Qt::EditRole)) << "not a double";
  EXPECT_TRUE(Model().setData(Cell(0, 3), 1000.0, Qt::EditRole));
  EXPECT_TRUE(Model().setData(Cell(0, 5), int(Qt::Unchecked), Qt::CheckStateRole));
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);

  // The spies start after the sort, so its signals are not counted. Moving b to 1500 keeps it
  // before c at 2000, so row 0 is still b for the later edits.
  QSignalSpy changed(&Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&Model(), &QAbstractItemModel::modelReset);
  EXPECT_TRUE(Model().setData(Cell(0, 3), 1500.9, Qt::EditRole));
  EXPECT_EQ(Model().MarkerAt(0)->GetPosition(), 1500) << "truncated";
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(reset.count(), 0) << "the edit's own notices do not rebuild the list";
  EXPECT_TRUE(Model().setData(Cell(0, 2), QString("Intro"), Qt::EditRole));
  EXPECT_TRUE(Model().setData(Cell(0, 5), int(Qt::Checked), Qt::CheckStateRole));
  EXPECT_TRUE(Model().MarkerAt(0)->IsLocked());
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 3);
  EXPECT_EQ(m_wave->GetLastUndoMemento()->GetName(), "Change marker lock");
}

TEST_F(MarkersWindowTest, MovingACdStartOntoAnEndRebuildsTheList)
{
  Add(*m_wave, 5000, kMarkerCdTrackStart, "t1");
  Add(*m_wave, 6000, kMarkerCdTrackEnd, "e1");
  Add(*m_wave, 7000, kMarkerCdTrackStart, "t2");
  Add(*m_wave, 8000, kMarkerCdTrackEnd, "e2");
  m_control._MarkerChange();
  // Of eight markers in time order, index 8 - 2 = 6 is t2 at 7000.
  const int row = Model().RowOf(m_wave->GetMarkerSequence()->At(m_wave->GetMarkerSequence()->Count() - 2));
  ASSERT_GE(row, 0);
  QSignalSpy reset(&Model(), &QAbstractItemModel::modelReset);
  // At 6000 t2 lands on e1 and the list comes out shorter than eight rows. Unlike a plain time
  // edit, this one has to reset the model, or rows could keep pointers to markers that are gone.
  EXPECT_TRUE(Model().setData(Cell(row, 3), 6000.0, Qt::EditRole));
  EXPECT_EQ(reset.count(), 1);
  EXPECT_LT(Model().rowCount(), 8);
}

TEST_F(MarkersWindowTest, TableAndMarkerSelectionsFollowEachOtherWithoutEcho)
{
  QSignalSpy announced(m_wave.get(), &TWave::SignalMarkerSelection);
  QItemSelectionModel& selection = *m_control.SelectionModel();
  // Selecting the row changes the markers, and the document's notice of that comes back to the
  // control, which must then leave the table as it is.
  selection.select(Cell(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_EQ(announced.count(), 1);
  EXPECT_TRUE(Model().MarkerAt(1)->IsSelected());
  EXPECT_FALSE(Model().MarkerAt(0)->IsSelected());
  EXPECT_TRUE(selection.isRowSelected(1, QModelIndex())) << "the notice did not echo back";

  // Now the change starts at the document: the table moves from row 1 to row 3 without sending it
  // back, which would make the count 3 here.
  TWaveLiveEdits(*m_wave).SelectMarker(*Model().MarkerAt(3), true);
  EXPECT_TRUE(selection.isRowSelected(3, QModelIndex()));
  EXPECT_FALSE(selection.isRowSelected(1, QModelIndex()));
  EXPECT_EQ(announced.count(), 2) << "only the document's own notice";

  m_control._ActSelectedAllMarkers(nullptr);
  EXPECT_EQ(m_wave->GetMarkerSequence()->SelectedList().size(), 4u) << "the markers follow the table";
  EXPECT_EQ(announced.count(), 3);
}

TEST_F(MarkersWindowTest, PlayingTheCurrentRowPlaysUpToTheNextRowsMarker)
{
  TPlayer player;
  Model().sort(2, Qt::AscendingOrder); // A/a, b, c
  const int b = Names(Model()).indexOf("b");
  m_control.SelectionModel()->setCurrentIndex(Cell(b, 2), QItemSelectionModel::NoUpdate);
  // With the hint, _Play returns a key for the request and starts nothing; the call with an empty
  // string starts playback.
  const QString key = m_control._Play(ks_playbackQueryHint, EPlayRangeOption::kRangeOnly);
  EXPECT_FALSE(key.isEmpty());
  EXPECT_TRUE(player.starts.empty()) << "only asked";

  m_control._Play(QString(), EPlayRangeOption::kRangeOnly);
  ASSERT_EQ(player.starts.size(), 1u);
  EXPECT_EQ(player.starts[0].kind, EPlayKind::kRange);
  EXPECT_EQ(player.starts[0].start, 1000);
  EXPECT_EQ(player.starts[0].length, 1000) << "up to c at 2000";

  // c is followed by nothing: the rest of the file.
  m_control.SelectionModel()->setCurrentIndex(Cell(b + 1, 2), QItemSelectionModel::NoUpdate);
  // c is at 2000 in a file of 10000 frames, which leaves 10000 - 2000 = 8000.
  m_control._Play(QString(), EPlayRangeOption::kRangeOnly);
  EXPECT_EQ(player.starts.back().length, 8000);

  // The next row's marker earlier in time: from the marker instead.
  Model().sort(2, Qt::DescendingOrder); // c, b, a/A
  // Row 0 is now c at 2000 and the next row is b at 1000: the distance of -1000 cannot be a range
  // length.
  m_control.SelectionModel()->setCurrentIndex(Cell(0, 2), QItemSelectionModel::NoUpdate);
  m_control._Play(QString(), EPlayRangeOption::kRangeOnly);
  EXPECT_EQ(player.starts.back().kind, EPlayKind::kFromHintToEnd);
  EXPECT_EQ(player.starts.back().start, 2000);

  // The key is fetched while nothing plays; then the fake reports the document as playing, and the
  // same key stops it without a new start.
  const QString positionKey = m_control._Play(ks_playbackQueryHint, EPlayRangeOptions());
  player.playback.m_playsEveryDocument = true;
  const size_t before = player.starts.size();
  m_control._Play(positionKey, EPlayRangeOptions());
  EXPECT_EQ(player.playback.m_stops, 1) << "the same request again stops";
  EXPECT_EQ(player.starts.size(), before);
}

TEST_F(MarkersWindowTest, ThePlayCellStartsAPreRollStepEarlyFromItsLeftHalf)
{
  TPlayer player;
  Model().sort(3, Qt::AscendingOrder);
  // The click value is the place across the cell: 0.75 starts at the marker itself, 0.25 a roll
  // step before it, but not before frame 0.
  EXPECT_TRUE(Model().setData(Cell(0, 0), 0.75, TTableModel::kClickRole));
  EXPECT_TRUE(Model().setData(Cell(0, 0), 0.25, TTableModel::kClickRole));
  ASSERT_EQ(player.starts.size(), 2u);
  EXPECT_EQ(player.starts[0].start, 1000);
  EXPECT_EQ(player.starts[0].kind, EPlayKind::kFromHintToEnd);
  const frame_t step = TTransportCommands::GetModifierRollStep(m_wave->GetSampleRate());
  EXPECT_EQ(player.starts[1].start, std::max<frame_t>(0, 1000 - step));

  EXPECT_FALSE(Model().setData(Cell(3, 4), true, TTableModel::kDoubleClickRole)) << "an end has no range";
  EXPECT_TRUE(Model().setData(Cell(0, 4), true, TTableModel::kDoubleClickRole));
  EXPECT_EQ(m_wave->GetSelectionStart(), 1000);
  // The range runs from 1000 up to 3000, and the selection end is its last frame, 3000 - 1 = 2999.
  EXPECT_EQ(m_wave->GetSelectionEnd(), 2999);
  EXPECT_FALSE(Model().setData(Cell(0, 1), QRect(10, 10, -5, 4), TTableModel::kClickRole));
}

TEST_F(MarkersWindowTest, TheWindowShowsThePageOfTheFocusedDocumentsKind)
{
  TMarkersControl window;
  TTestMontage montage;
  // Two slots share the work: _ActivatedDocument chooses the page, _OnNewFocusedDocument fills the
  // list. Given null, the first keeps the page and the second empties the list.
  window._ActivatedDocument(nullptr, &montage);
  EXPECT_EQ(window.Pages()->currentWidget(), window.MontageMarkers());
  window._ActivatedDocument(&montage, m_wave.get());
  window._OnNewFocusedDocument(&montage, m_wave.get());
  EXPECT_EQ(window.Pages()->currentWidget(), window.GetWaveMarkerControl());
  EXPECT_EQ(window.GetWaveMarkerControl()->Model()->rowCount(), 4);
  window._ActivatedDocument(m_wave.get(), nullptr);
  EXPECT_EQ(window.Pages()->currentWidget(), window.GetWaveMarkerControl()) << "no document leaves the page";
  window._OnNewFocusedDocument(m_wave.get(), nullptr);
  EXPECT_EQ(window.GetWaveMarkerControl()->Model()->rowCount(), 0);
  EXPECT_GE(window.minimumSizeHint().width(), 400);
}

TEST_F(MarkersWindowTest, ARenameRequestOpensTheNameEditorAndEachFileKeepsItsTopRow)
{
  m_control.resize(600, 200);
  m_control.show();
  QApplication::processEvents();
  emit m_wave->ViewRequests().SignalMarkerRenameRequest(Model().MarkerAt(2));
  auto* editor = m_control.Table()->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor) << "the Name editor is open";
  EXPECT_EQ(editor->text(), Model().MarkerAt(2)->GetName());
  EXPECT_EQ(m_control.Table()->currentIndex(), Cell(2, TWaveMarkerListModel::kNameColumn));

  // Sixty markers, the last at 59000, make more rows than a table 200 pixels high can show, so
  // there is something to scroll.
  auto other = MakeWave(1, 100000, DocumentSample);
  for (int i = 0; i < 60; ++i)
    Add(*other, 1000 * i, kMarkerGeneric, QString::number(i));
  m_control.OnFocusedDocumentChanged(m_wave.get(), other.get());
  ASSERT_EQ(Model().rowCount(), 60);
  m_control.Table()->scrollTo(Cell(40, 0), QAbstractItemView::PositionAtTop);
  // The top row is read back, not taken to be 40, as the scroll range may end earlier.
  const int top = m_control.Table()->rowAt(0);
  ASSERT_GT(top, 0);
  m_control.OnFocusedDocumentChanged(other.get(), m_wave.get());
  EXPECT_EQ(Model().rowCount(), 4);
  m_control.OnFocusedDocumentChanged(m_wave.get(), other.get());
  QApplication::processEvents();
  EXPECT_EQ(m_control.Table()->rowAt(0), top);
  // The local document dies at the end of this body, before the fixture's control, so the control
  // has to let go of it first.
  m_control.OnFocusedDocumentChanged(other.get(), nullptr);
}
