/*
 * Checks the audio document itself: signals on changed properties, the processing counter, where a
 * stop leaves the play start, controller requests, rolls, cursor, selection, marker jumps and
 * saved state. The fixture supplies the factory, and each test makes its own documents with the
 * length it needs. Where playback matters, a TFakePlayback stands in for the engine, and its
 * m_playing names the document that counts as playing. The master section's restart is queued, so
 * that test runs the event loop before it counts the calls.
 */
#include "AudioObjectFixtures.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMultithreadedAudioObjectList.h"
#include "model/audio/TProcessingGuard.h"
#include "model/audio/WorkspaceBlocking.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <memory>

namespace {

// Counts the restarts the documents queue.
class TRestartTarget : public QObject
{
  Q_OBJECT
public:
  int m_calls = 0;
public slots:
  // Runs from the event loop of the test's own thread, so the count needs no lock.
  void _StopThenPlayAgain() { ++m_calls; }
};

class TAudioObjectTest : public ::testing::Test
{
protected:
  TTestAudioFactory m_factory;
};

TEST_F(TAudioObjectTest, SetAudioPropertiesSignalsOnlyWhatChanged)
{
  struct TCase
  {
    TSamplePattern pattern;
    // The number of signals expected of each sort, 0 or 1.
    int rate, format, channels;
  };
  // A test document starts with format 0, two channels and 44100. The first case repeats that and
  // expects silence, the next three change one property each, and the last changes all three and
  // expects one signal of each sort.
  const TCase cases[] = {
      {TSamplePattern(0, 2, true, 44100), 0, 0, 0},
      {TSamplePattern(0, 2, true, 48000), 1, 0, 0},
      {TSamplePattern(kFormatFloat32LE, 2, true, 44100), 0, 1, 0},
      {TSamplePattern(0, 1, true, 44100), 0, 0, 1},
      {TSamplePattern(kFormatFloat32LE, 1, true, 96000), 1, 1, 1},
  };
  for (const TCase& c : cases) {
    // A new document for each case, so that every comparison starts from the default pattern.
    TTestAudioObject document(&m_factory);
    QSignalSpy rate(&document, &TAudioObject::SignalUpdatedSampleRate);
    QSignalSpy format(&document, &TAudioObject::SignalUpdatedBitFormat);
    QSignalSpy channels(&document, &TAudioObject::SignalUpdatedChannels);
    document.SetAudioProperties(c.pattern);
    EXPECT_EQ(rate.count(), c.rate) << c.pattern.GetLongDescription().toStdString();
    EXPECT_EQ(format.count(), c.format) << c.pattern.GetLongDescription().toStdString();
    EXPECT_EQ(channels.count(), c.channels) << c.pattern.GetLongDescription().toStdString();
    EXPECT_TRUE(document.GetSamplePattern() == c.pattern);
  }
}

TEST_F(TAudioObjectTest, UseMasterSectionSignalsEachChangeAndRestartsOnlyWhilePlaying)
{
  TFakePlayback playback;
  TRestartTarget target;
  playback.m_target = &target;
  TTestAudioObject document(&m_factory);
  QSignalSpy spy(&document, &TAudioObject::SignalUseMasterSection);

  EXPECT_TRUE(document.GetUseMasterSection());
  // The value is already true: the call answers false and sends nothing, so the spy counts one
  // signal after the next call.
  EXPECT_FALSE(document.SetUseMasterSection(true));
  EXPECT_TRUE(document.SetUseMasterSection(false));
  EXPECT_EQ(spy.count(), 1);
  // Gives a wrongly queued restart the chance to run; without it the count of 0 would prove
  // nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(target.m_calls, 0) << "not playing: no restart";

  playback.m_playing = &document;
  // Switches from false back to true, the second change the spy sees.
  document._ToggleUseMasterSection();
  EXPECT_TRUE(document.GetUseMasterSection());
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(target.m_calls, 0) << "the restart is queued, not run at once";
  QDeadlineTimer deadline(5000);
  // Ends at the first restart, or after five seconds so that a missing one fails the test.
  while (target.m_calls == 0 && !deadline.hasExpired())
    QCoreApplication::processEvents();
  EXPECT_EQ(target.m_calls, 1);
  // Setting the present value queues no restart even while the document plays.
  EXPECT_FALSE(document.SetUseMasterSection(true));
  QCoreApplication::processEvents();
  EXPECT_EQ(target.m_calls, 1);
}

TEST_F(TAudioObjectTest, CanStartProcessingRefusesOnlyWhenBusy)
{
  TTestAudioObject document(&m_factory);
  // Takes the message boxes for the length of the test, so the last check can tell that none was
  // shown.
  TScopedScriptedMessages script;
  EXPECT_TRUE(document.CanStartProcessing().IsOk());

  document.SetProcessingCount(1);
  // The refusal comes back as a status with its text, and it is left to the caller to show it.
  const TStatus busy = document.CanBeProcessed();
  ASSERT_FALSE(busy.IsOk());
  EXPECT_EQ(busy.Error().text, "This file is already being processed.");
  EXPECT_TRUE(script->Shown().isEmpty()) << "the document shows nothing itself";
}

TEST_F(TAudioObjectTest, CounterOperationsAndGuards)
{
  TTestAudioObject document(&m_factory);
  EXPECT_TRUE(document.SetBeingProcessed());
  EXPECT_FALSE(document.SetBeingProcessed()) << "a second mark is refused";
  EXPECT_EQ(document.GetProcessingCount(), 1);
  // The clear answers 1 for the mark it removes; the following one finds the counter at 0 and
  // answers 0.
  EXPECT_EQ(document.ClearBeingProcessed(), 1);
  EXPECT_EQ(document.ClearProcessingMark(), 0);

  {
    // Unlike SetBeingProcessed, guards nest: the counter goes to 1, then 2, back to 1 where the
    // document is still busy, and to 0 after the outer guard.
    TProcessingGuard outer(&document);
    {
      TProcessingGuard inner(&document);
      EXPECT_EQ(document.GetProcessingCount(), 2);
    }
    EXPECT_TRUE(document.IsBusy());
  }
  EXPECT_FALSE(document.IsBeingProcessed());

  {
    // A clear inside a guard: the guard's release would go below 0.
    TProcessingGuard guard(&document);
    EXPECT_EQ(document.ClearBeingProcessed(), 1);
  }
  // The guard's release leaves the counter at 0 instead of -1, so the next mark is accepted.
  EXPECT_EQ(document.GetProcessingCount(), 0);
  EXPECT_TRUE(document.SetBeingProcessed()) << "the counter is usable again";
  document.ClearBeingProcessed();
  // A guard without a document does nothing; the test passes by getting past this line.
  TProcessingGuard none(nullptr);
}

TEST_F(TAudioObjectTest, ListHoldsDocumentsWhileTheirCounterIsSet)
{
  auto document = std::make_unique<TTestAudioObject>(&m_factory);
  // Kept apart from the owner so that the list can still be asked about the address after the
  // document is destroyed.
  const TAudioObject* address = document.get();
  EXPECT_FALSE(TMultithreadedAudioObjectList::Contains(address));
  {
    TProcessingGuard guard(document.get());
    EXPECT_TRUE(TMultithreadedAudioObjectList::Contains(address));
  }
  EXPECT_FALSE(TMultithreadedAudioObjectList::Contains(address));
  // Being listed depends on the counter being above 0, not on the number of marks: one step from 3
  // to 0 takes the document out.
  document->SetProcessingCount(3);
  EXPECT_TRUE(TMultithreadedAudioObjectList::Contains(address));
  document->SetProcessingCount(0);
  EXPECT_FALSE(TMultithreadedAudioObjectList::Contains(address));
  EXPECT_TRUE(document->SetBeingProcessed());
  EXPECT_TRUE(TMultithreadedAudioObjectList::Contains(address));
  // Destroyed with its counter still at 1, so the destruction itself has to remove the entry.
  document.reset();
  EXPECT_FALSE(TMultithreadedAudioObjectList::Contains(address)) << "a destroyed document is never listed";
}

TEST_F(TAudioObjectTest, DoAfterStopCommandRules)
{
  // Rate 44100, length 44100: a quarter second is 11025 frames. The
  // transport's switch reaches the document as returnToStart (the engine
  // reads it).
  struct TCase
  {
    const char* name;
    // The frame where playback stopped, or -1 when there is none.
    frame_t stop;
    bool wasPlaying, endReached, returnToStart, userCursor, playbackStartMarker;
    bool selection;
    frame_t expected; // -2: unchanged
  };
  // The position the playback started from, to which some stops return.
  const frame_t reference = 1000;
  // With the end reached at 40000, 4100 frames remain, fewer than 11025, so the play start returns
  // to the reference; at 20000, 24100 remain and the stop position holds. Without a stop position
  // the playback start marker at 700 goes before the selection's start at 300. A cursor placed by
  // the user, at 2222, goes before the stop at 5000.
  const TCase cases[] = {
      {"was playing", 5000, true, false, false, false, false, false, -2},
      {"plain stop", 5000, false, false, false, false, false, false, 5000},
      {"return to start", 5000, false, false, true, false, false, false, reference},
      {"end reached far from the end", 20000, false, true, false, false, false, false, 20000},
      {"end reached within a quarter second", 40000, false, true, false, false, false, false, reference},
      {"no stop position, no marker", -1, false, false, false, false, false, true, 300},
      {"no stop position, playback start marker", -1, false, false, false, false, true, true, 700},
      {"cursor placed by the user", 5000, false, false, false, true, false, false, 2222},
  };
  for (const TCase& c : cases) {
    TTestAudioObject document(&m_factory);
    document.SetCursorPosition(2222, true);
    // Set after the cursor is placed, so that the case decides the flag whatever the placing did
    // to it.
    document.SetCursorMovedByUser(c.userCursor);
    if (c.selection)
      document.SetSelection(300, 400, true);
    if (c.playbackStartMarker)
      document.m_markers.InsertSorted(
          std::make_unique<TMarker>(QString(), QString(), 700, kMarkerPlaybackStart));
    // No rule yields -2, so finding it afterwards means that the stop left the position alone.
    document.SetPlayStartPosition(-2);
    document.DoAfterStopCommand(reference, c.stop, c.wasPlaying, true, c.endReached, c.returnToStart);
    EXPECT_EQ(document.GetPlayStartPosition(), c.expected) << c.name;
  }

  TTestAudioObject blocked(&m_factory);
  blocked.SetBlockingState(1);
  blocked.SetPlayStartPosition(-2);
  blocked.DoAfterStopCommand(reference, 5000, false, true, false, false);
  EXPECT_EQ(blocked.GetPlayStartPosition(), -2) << "a blocking document keeps its position";

  TTestAudioObject behindModal(&m_factory);
  behindModal.SetPlayStartPosition(-2);
  WorkspaceBlocking().modalWindowOpen = true;
  behindModal.DoAfterStopCommand(reference, 5000, false, true, false, false);
  // The flag is shared by the whole program, so it is put back at once and later tests do not see
  // it.
  WorkspaceBlocking().modalWindowOpen = false;
  EXPECT_EQ(behindModal.GetPlayStartPosition(), -2) << "a modal window over the workspace keeps it too";
  // The same call on the same document now works, which shows that the window alone held it back.
  behindModal.DoAfterStopCommand(reference, 5000, false, true, false, false);
  EXPECT_EQ(behindModal.GetPlayStartPosition(), 5000) << "once it is closed, the stop places it";
}

// The document cannot reach its views or the transport bar: it tells them
// what the controller asks.
TEST_F(TAudioObjectTest, ControllerDeltasAreToldToTheViewsAndTheTransport)
{
  TTestAudioObject document(&m_factory);
  QStringList told;
  const TAudioControllerNotices* notices = &TAudioControllerNotices::Instance();
  // The notices object is shared, and the lambdas refer to this test's locals, so the connections
  // are kept to be cut at the end.
  const QMetaObject::Connection connections[] = {
      QObject::connect(notices, &TAudioControllerNotices::SignalMoveCursorRequested,
                       [&](TAudioObject* to, int direction, int unit, double amount) {
                         EXPECT_EQ(to, &document);
                         told << QStringLiteral("move %1 %2 %3").arg(direction).arg(unit).arg(amount);
                       }),
      QObject::connect(notices, &TAudioControllerNotices::SignalCursorStepRequested,
                       [&](TAudioObject* to, bool forwards) {
                         EXPECT_EQ(to, &document);
                         told << QStringLiteral("step %1").arg(forwards);
                       }),
      QObject::connect(notices, &TAudioControllerNotices::SignalAnchorStepRequested,
                       [&](bool forwards) { told << QStringLiteral("anchor %1").arg(forwards); })};
  struct TCase
  {
    const char* parameter;
    double value;
    int unit;
    const char* expected; // null: nothing told
  };
  // The sign of the value becomes the direction and its size the amount: 2.5 gives direction 1, -3
  // gives direction 2 with amount 3, and 0 gives direction 0. The unit passes through unchanged.
  // The last parameter is not one of the transport's requests and tells nothing.
  const TCase cases[] = {
      {"MoveCursor", 2.5, 1, "move 1 1 2.5"}, {"MoveCursor", -3, 0, "move 2 0 3"},
      {"MoveCursor", 0, 2, "move 0 2 0"},     {"GotoPrevAnchor", 1, 0, "anchor 0"},
      {"GotoNextAnchor", 1, 0, "anchor 1"},   {"CursorForwards", 1, 0, "step 1"},
      {"CursorBackwards", 1, 0, "step 0"},    {"TrackGain", 1, 0, nullptr},
  };
  for (const TCase& c : cases) {
    told.clear();
    document.ApplyControllerDelta(QString::fromLatin1(c.parameter), c.value, c.unit);
    // Compares the whole list, so a request told twice fails as well.
    EXPECT_EQ(told, c.expected ? QStringList{QString::fromLatin1(c.expected)} : QStringList()) << c.parameter;
  }
  // Without this a notice from a later test would call lambdas whose captured locals are gone.
  for (const QMetaObject::Connection& connection : connections)
    QObject::disconnect(connection);
}

TEST_F(TAudioObjectTest, PreAndPostRollStayInsideTheDocument)
{
  TTestAudioObject document(&m_factory, 10000);
  ASSERT_EQ(document.GetSampleRate(), 44100);
  struct TCase
  {
    TFrameRange range;
    TRollTimes rolls;
    TFrameRange expected;
  };
  // 100 ms are 4410 frames; 1 ms 44.1, of which the whole frames count.
  const TCase cases[] = {
      {{5000, 6000}, {100, 0}, {590, 6000}}, {{2000, 3000}, {0, 100}, {2000, 7410}},
      {{5000, 6000}, {1, 1}, {4956, 6044}},  {{200, 9800}, {100, 100}, {0, 9999}},
      {{200, 9800}, {}, {200, 9800}},
  };
  for (const TCase& c : cases) {
    TFrameRange range = c.range;
    // Changes the range in place. 100 ms before 5000 gives 590, and 100 ms after 3000 gives 7410;
    // 1 ms moves an edge by 44 frames. The last frame belongs to the range, so with 10000 frames
    // the edges stop at 0 and 9999.
    document.ApplyPreAndPostRoll(range, c.rolls);
    EXPECT_EQ(range, c.expected) << c.range.first << ".." << c.range.last << " rolls " << c.rolls.preRollMs
                                 << "/" << c.rolls.postRollMs;
  }
}

TEST_F(TAudioObjectTest, OnlyAPlayingDocumentRestartsWithItsDefaultRange)
{
  TFakePlayback playback;
  TTestAudioObject document(&m_factory);
  document.RestartWithDefaultRange();
  EXPECT_EQ(playback.m_restarts, 0) << "nothing plays: nothing restarts";
  playback.m_playing = &document;
  // Reaches the fake at once, unlike the queued restart of the master section, so no events need
  // processing.
  document.RestartWithDefaultRange();
  EXPECT_EQ(playback.m_restarts, 1);
}

TEST_F(TAudioObjectTest, CursorAndSelection)
{
  TFakePlayback playback;
  TTestAudioObject document(&m_factory, 1000);
  QSignalSpy cursor(&document, &TAudioObject::SignalNewCursorPosition);
  // The cursor may stand behind the last frame: with 1000 frames it is held at 1000, not 999.
  document.SetCursor(5000, true);
  EXPECT_EQ(document.GetCursor(), 1000) << "clamped to the length";
  ASSERT_EQ(cursor.count(), 1);
  // The second argument of the signal is the flag given to SetCursor.
  EXPECT_EQ(cursor.at(0).at(1).toBool(), true);
  document.SetCursor(1000, false);
  EXPECT_EQ(cursor.count(), 1) << "no signal without a move";
  document.SetCursor(-5, false);
  EXPECT_EQ(document.GetCursor(), 0);

  EXPECT_FALSE(document.HasSelection());
  EXPECT_EQ(document.GetSelectionLength(), 0);
  // Both ends belong to the selection, so 0 to 999 are 1000 frames.
  document.SetSelection(0, 999, true);
  EXPECT_TRUE(document.IsWholeFileSelected());
  EXPECT_EQ(document.GetSelectionLength(), 1000);
  document.SetSelection(100, 199, true);
  // The selection's end edge is the frame after its last one, so 200 matches a selection that ends
  // at 199.
  document.SetCursorPosition(200, false);
  EXPECT_TRUE(document.IsCursorAtSelectionEnd());
  EXPECT_FALSE(document.IsCursorAtSelectionStart());
  // From inside the selection playback ends at its last frame; from 500, outside it, at the
  // document's length.
  EXPECT_EQ(document.GetPlayRangeEnd(150), 199);
  EXPECT_EQ(document.GetPlayRangeEnd(500), 1000);
  document.ClearSelection();
  EXPECT_FALSE(document.HasSelection());
  EXPECT_FALSE(document.IsCursorAtSelectionEdge());
  // Clearing remembers the old range, while the present one becomes 0 to -1, the empty range of
  // length 0.
  EXPECT_EQ(document.GetPreviousSelection(), TFrameRange(100, 199));
  EXPECT_EQ(document.GetSelection(), TFrameRange(0, -1));

  // Playback position: the engine's while this document plays.
  bool playing = true;
  // Nothing plays, so the answer is the cursor. The flag starts as true, so that false shows it
  // was written.
  EXPECT_EQ(document.GetPlaybackPosition(&playing), 200);
  EXPECT_FALSE(playing);
  playback.m_playing = &document;
  playback.m_position = 777;
  EXPECT_EQ(TAudioObject::GetPlaybackPosition(&document, &playing), 777);
  EXPECT_TRUE(playing);
  EXPECT_EQ(document.GetContextPosition(), 777);
  // Once set, the context menu's position goes before the playback position.
  document.SetContextMenuPosition(12);
  EXPECT_EQ(document.GetContextPosition(), 12);
}

TEST_F(TAudioObjectTest, MarkerJumps)
{
  TFakePlayback playback;
  TTestAudioObject document(&m_factory, 200000);
  document.m_markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 1000));
  document.m_markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 50000));
  document.SetCursorPosition(1000, false);
  EXPECT_EQ(document.GotoPreviousMarker(), nullptr) << "strictly before the cursor";
  // Moves the cursor itself, as nothing plays yet.
  TMarker* next = document.GotoNextMarker();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(document.GetCursor(), 50000);

  // While playing, one second back and playback moves instead of the cursor.
  playback.m_playing = &document;
  // One second before 94099 is 49999, just short of the marker at 50000, so the jump goes on to
  // 1000 although 50000 also lies behind the playback position.
  playback.m_position = 50000 + 44100 - 1;
  TMarker* previous = document.GotoPreviousMarker();
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->GetPosition(), 1000);
  EXPECT_EQ(playback.m_movedTo, 1000);
  EXPECT_EQ(document.GetCursor(), 50000);
}

TEST_F(TAudioObjectTest, StateRoundTripAndCopy)
{
  TTestAudioObject document(&m_factory);
  document.SetSelection(10, 20, false);
  document.SetCursorPosition(15, false);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  document.WriteState(out, "ao");
  // Reads in the mode the bytes were written in.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TTestAudioObject restored(&m_factory);
  restored.RestoreState(in, "ao");
  EXPECT_EQ(restored.GetSelection(), TFrameRange(10, 20));
  EXPECT_EQ(restored.GetCursor(), 15);
  restored.RestoreState(in, "missing");
  EXPECT_EQ(restored.GetCursor(), 15) << "a missing section changes nothing";

  // Switched away from its initial true, so the check on the copy cannot pass by default.
  document.SetUseMasterSection(false);
  // The copy takes over the selection, cursor, switch and pattern but gets an id of its own.
  TAudioObject copy(document, &m_factory);
  EXPECT_EQ(copy.GetSelection(), TFrameRange(10, 20));
  EXPECT_EQ(copy.GetCursor(), 15);
  EXPECT_FALSE(copy.GetUseMasterSection());
  EXPECT_TRUE(copy.GetSamplePattern() == document.GetSamplePattern());
  EXPECT_NE(copy.GetId(), document.GetId());
}

} // namespace

#include "AudioObjectTest.moc"
