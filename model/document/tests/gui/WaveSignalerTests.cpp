/*
 * Checks the relay that follows the active view and passes on the signals of the document behind
 * it. Each test makes views on one or both documents, makes one active with SetActiveView, and
 * emits or causes signals on the documents. Spies on the relay then count what came through, which
 * shows both that the active document is heard and that one left behind no longer is. The views
 * are deleted by the tests, before the fixture's relay and documents go.
 */
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/gui/TestWaveView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Another kind of view (a montage view, say).
class TOtherView : public TTestDocumentView
{
  Q_OBJECT
public:
  using TTestDocumentView::TTestDocumentView;
};

// A panel that refreshes itself on either change of the active audio file.
class TTestPanel : public QObject
{
  Q_OBJECT
public:
  int refreshed = 0;
public slots:
  // The test passes this slot on as text through SLOT(), so a changed name would still compile and
  // the connection would fail only at run time.
  void _Refresh() { ++refreshed; }
};

namespace {

struct TSignalerFixture : ::testing::Test
{
  TWave first{TSamplePattern(0, 2, false, 44100), false, "First"};
  TWave second{TSamplePattern(0, 1, false, 44100), false, "Second"};
  // The relay stands before the spies because members are built in the order of declaration and
  // each spy connects to it at once.
  TWaveSignaler relay;
  QSignalSpy newActive{&relay, &TWaveSignaler::SignalNewActiveWave};
  QSignalSpy noActive{&relay, &TWaveSignaler::SignalNoActiveWave};
  QSignalSpy updated{&relay, &TWaveSignaler::SignalUpdatedWave};
  QSignalSpy selection{&relay, &TWaveSignaler::SignalWaveSelectionChanged};
  QSignalSpy cursor{&relay, &TWaveSignaler::SignalNewCursorPosition};

  TSignalerFixture()
  {
    for (TWave* wave : {&first, &second})
      for (TVirtualWave& channel : wave->GetChannels())
        channel.AppendSilence(1000);
  }
};

} // namespace

TEST_F(TSignalerFixture, EachChangeOfViewEmitsOnceAndDropsTheOldConnections)
{
  auto* firstView = new TWaveView(&first);
  TDocument montage(nullptr);
  auto* otherView = new TOtherView(&montage);

  EXPECT_TRUE(relay.SetActiveView(firstView));
  // Setting the view that is already active returns false and emits nothing, which is why the
  // count below stays at 1.
  EXPECT_FALSE(relay.SetActiveView(firstView));
  EXPECT_EQ(newActive.count(), 1);
  EXPECT_EQ(relay.GetActiveWave(), &first);

  // Every signal of the document that changes its audio is relayed.
  emit first.SignalDataChanged();
  emit first.SignalNewSize();
  emit first.SignalUpdatedChannels();
  emit first.SignalUpdatedBitFormat();
  emit first.SignalUpdatedSampleRate();
  EXPECT_EQ(updated.count(), 5);

  // A montage view reaches the relay as none.
  EXPECT_TRUE(relay.SetActiveView(otherView));
  // The montage view already counted as none, so passing null changes nothing: false is returned
  // and SignalNoActiveWave is not emitted again.
  EXPECT_FALSE(relay.SetActiveView(nullptr));
  EXPECT_EQ(noActive.count(), 1);
  EXPECT_EQ(relay.GetActiveWave(), nullptr);
  // With no active audio file, the one that was active before is still offered as the last.
  EXPECT_EQ(relay.GetActiveOrLastWave(), &first);
  emit first.SignalDataChanged();
  first.SetSelection(10, 20, 3, false, true);
  // Still the five from before the switch: the data change just emitted on the old document was
  // not relayed.
  EXPECT_EQ(updated.count(), 5);
  EXPECT_EQ(selection.count(), 0);

  // A view without a document counts as no active audio file.
  auto* emptyView = new TWaveView(nullptr);
  // Going from no view to an audio-file view without a document is a change, so true is returned
  // and SignalNoActiveWave comes a second time.
  EXPECT_TRUE(relay.SetActiveView(emptyView));
  EXPECT_EQ(noActive.count(), 2);

  // The last view goes with its window: readers fall back to other relays.
  delete firstView;
  delete emptyView;
  // The document itself still exists here; the relay gives up the last wave once the views are
  // gone.
  EXPECT_EQ(relay.GetActiveOrLastWave(), nullptr);
  delete otherView;
}

TEST_F(TSignalerFixture, SelectionAndCursorReachTheRelayWithTheirUserFlag)
{
  auto* view = new TWaveView(&second);
  ASSERT_TRUE(relay.SetActiveView(view));

  second.SetSelection(100, 199, 1, false, true);
  ASSERT_EQ(selection.count(), 1);
  // takeFirst also empties the spy, so the next count starts again from 0.
  EXPECT_EQ(selection.takeFirst().at(0).toBool(), true);
  second.SetSelection(100, 299, 1, false, false);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.takeFirst().at(0).toBool(), false);

  // A cursor move is relayed as it is and as a selection change by nobody.
  const TAudioObject* moved = nullptr;
  // The spy only counts; this connection shows which document the signal names.
  QObject::connect(&relay, &TWaveSignaler::SignalNewCursorPosition,
                   [&](const TAudioObject* document, BUserAction) { moved = document; });
  second.SetCursor(1, 500, false, true);
  ASSERT_EQ(cursor.count(), 1);
  EXPECT_EQ(moved, &second);
  ASSERT_EQ(selection.count(), 1);
  // The cursor was set with true, yet the selection change that goes with it carries false.
  EXPECT_EQ(selection.takeFirst().at(0).toBool(), false);

  QSignalSpy style(&relay, &TWaveSignaler::SignalPossibleStyleSwitch);
  QSignalSpy master(&relay, &TWaveSignaler::SignalUseMasterSection);
  emit second.SignalPossibleStyleSwitch();
  second.ToggleUseMasterSection();
  EXPECT_EQ(style.count(), 1);
  EXPECT_EQ(master.count(), 1);
  delete view;
}

TEST_F(TSignalerFixture, TheActiveViewsChangesAreToldOn)
{
  auto* view = new TWaveView(&first);
  auto* other = new TWaveView(&second);
  QSignalSpy changed(&relay, &TWaveSignaler::SignalActiveWaveViewChanged);
  QSignalSpy metadata(&relay, &TWaveSignaler::SignalMetadataChanged);
  ASSERT_TRUE(relay.SetActiveView(view));
  ASSERT_TRUE(relay.SetActiveView(other));
  relay.SetActiveView(nullptr);
  ASSERT_EQ(changed.count(), 3);
  // Pairs of the view before and the view after. The step from one view to the other is a single
  // change, with no null in between.
  const std::vector<std::pair<IDocumentView*, IDocumentView*>> expected{
      {nullptr, view}, {view, other}, {other, nullptr}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changed.at(int(i)).at(0).value<IDocumentView*>(), expected[i].first);
    EXPECT_EQ(changed.at(int(i)).at(1).value<IDocumentView*>(), expected[i].second);
  }

  // The metadata counts only for the active view's document.
  relay.SetActiveView(view);
  emit second.SignalMetadataChanged();
  emit first.SignalMetadataChanged();
  // Two documents emitted, one was counted: the second one has a view, but not the active one.
  EXPECT_EQ(metadata.count(), 1);
  relay.SetActiveView(nullptr);
  emit first.SignalMetadataChanged();
  EXPECT_EQ(metadata.count(), 1);
  delete view;
  delete other;
}

TEST_F(TSignalerFixture, OneSlotFollowsBothKindsOfChange)
{
  auto* view = new TWaveView(&first);
  ASSERT_TRUE(relay.SetActiveView(view));
  TTestPanel panel;
  ConnectToWaveChanges(&relay, &panel, SLOT(_Refresh()));
  emit first.SignalDataChanged();
  first.SetSelection(1, 2, 3, false, true);
  // One refresh for the data and one for the selection, both through the single connecting call.
  EXPECT_EQ(panel.refreshed, 2);
  delete view;
}

#include "WaveSignalerTests.moc"
