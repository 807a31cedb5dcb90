#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlaybackResync.h"
#include "engine/processing/tests/TFakePlaybackTransport.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/core/TFileName.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/audio/tests/TActiveDocumentViews.h"

#include <gtest/gtest.h>

TEST(PlayRange, DefaultsResetAndInit)
{
  // A default range plays from the cursor to the file end and loops only
  // when a loop mode is chosen.
  TPlayRange range;
  EXPECT_EQ(range.startMode, kPlayStartCursor);
  EXPECT_EQ(range.endMode, kPlayEndFile);
  EXPECT_EQ(range.skipMode, kPlaySkipNone);
  EXPECT_EQ(range.loopCount, TPlayRange::kEndlessLoops);
  EXPECT_FALSE(range.IsLoopMode());
  // Looping follows from the end mode alone; the endless loop count that a default range carries
  // does not make it loop.
  range.SetEndMode(kPlayLoopSelection);
  EXPECT_TRUE(range.IsLoopMode());

  // Each mode is moved off its default first, so that the reset has something to undo.
  range.SetStartMode(kPlayStartExplicit);
  range.SetSkipMode(kPlaySkipExplicit);
  range.SetLoopCount(3);
  range.start = 10;
  range.preRoll = 5;
  range.ResetModes();
  EXPECT_EQ(range.startMode, kPlayStartCursor);
  EXPECT_EQ(range.endMode, kPlayEndFile);
  EXPECT_EQ(range.skipMode, kPlaySkipNone);
  EXPECT_EQ(range.loopCount, TPlayRange::kEndlessLoops);
  EXPECT_EQ(range.start, 10) << "positions stay";
  EXPECT_EQ(range.preRoll, 5);

  // Init takes the modes and positions and always clears rolls, carried
  // positions, track and anchor.
  TPlayRange modes;
  modes.startMode = kPlayStartSelection;
  modes.endMode = kPlayLoopExplicit;
  modes.skipMode = kPlaySkipExclusions;
  modes.loopCount = 2;
  // A roll in the source range must not be carried over: the expected range below keeps its
  // default roll.
  modes.preRoll = 100;
  TPlayRange target;
  // Every field that Init has to clear gets a value other than its default, so one that Init left
  // alone would make the comparison fail.
  target.preRoll = target.postRoll = 7;
  target.auxPosition1 = target.auxPosition2 = 8;
  target.trackIndex = 4;
  target.anchorKind = EPlayAnchor::kFromAnchor;
  target.Init(modes, 11, 22, 33);
  TPlayRange expected;
  expected.startMode = kPlayStartSelection;
  expected.endMode = kPlayLoopExplicit;
  expected.skipMode = kPlaySkipExclusions;
  expected.loopCount = 2;
  expected.start = 11;
  expected.end = 22;
  expected.overridePosition = 33;
  // Comparing whole ranges also covers the fields not set in the expected range, which must be at
  // their defaults.
  EXPECT_EQ(target, expected);
}

class PlayRangeDocument : public ::testing::Test
{
protected:
  TTestAudioFactory m_factory;
  // Present from the start but without effect until a test calls Lend(true), which lets the tests
  // check the case without a transport first.
  TFakePlaybackTransport m_transport;
};

// A document shown in a stand-in view for the lifetime of the object.
class TShownDocument
{
public:
  explicit TShownDocument(TAudioObject& document) : m_document(document), m_view(&document)
  {
    // Attached once the view is built and detached before it is destroyed, so the document never
    // holds a dead view. The document must outlive this object, so tests declare it first.
    document.AttachView(&m_view);
  }
  ~TShownDocument() { m_document.DetachView(&m_view); }

private:
  TAudioObject& m_document;
  TStandInDocumentView m_view;
};

TEST_F(PlayRangeDocument, LoopAndReturnToStartFollowTheTransport)
{
  TTestAudioObject document(&m_factory);
  // A marker value: a refused query must leave the caller's count untouched, which is checked once
  // all refusals are through.
  qint32 loops = -1;
  m_transport.m_choices.m_loop = true;
  m_transport.m_choices.m_loopCount = 4;
  m_transport.m_choices.m_cursorBackStandard = true;
  m_transport.m_choices.m_cursorBackAutomated = false;
  EXPECT_FALSE(IsLoopPlayback(nullptr, &loops));
  EXPECT_FALSE(IsLoopPlayback(&document, &loops)) << "no transport";
  m_transport.Lend(true);
  EXPECT_FALSE(IsLoopPlayback(&document, &loops)) << "no view";
  EXPECT_FALSE(IsReturnToStartAfterStop(&document));
  EXPECT_EQ(loops, -1);

  const TShownDocument shown(document);
  EXPECT_TRUE(IsLoopPlayback(&document, &loops));
  EXPECT_EQ(loops, 4);
  // The count is optional; a caller may ask only whether the playback loops.
  EXPECT_TRUE(IsLoopPlayback(&document, nullptr));

  TPlayRange played;
  document.SetPlaybackRequest(played);
  EXPECT_TRUE(IsReturnToStartAfterStop(&document)) << "without an anchor";
  // The anchor in the stored request switches the answer from m_cursorBackStandard, true here, to
  // m_cursorBackAutomated, false here.
  played.anchorKind = EPlayAnchor::kRange;
  document.SetPlaybackRequest(played);
  EXPECT_FALSE(IsReturnToStartAfterStop(&document)) << "from an anchor";
}

// After a stop the play-start position goes back by the switch for the case
// the document is in: with an anchor while a selection is set.
TEST_F(PlayRangeDocument, AStopReturnsToStartByTheSwitchOfTheSelectionsCase)
{
  TTestAudioObject document(&m_factory);
  const TShownDocument shown(document);
  EXPECT_FALSE(IsReturnToStartAfterThisStop(document)) << "no transport";
  m_transport.Lend(true);
  // Runs all eight combinations. Those where the two switches differ show which one is read: with
  // a selection, withoutAnchor true and withAnchor false must answer false.
  for (const bool selected : {false, true})
    for (const bool withoutAnchor : {false, true})
      for (const bool withAnchor : {false, true}) {
        m_transport.m_choices.m_cursorBackStandard = withoutAnchor;
        m_transport.m_choices.m_cursorBackAutomated = withAnchor;
        if (selected)
          document.SetSelection(300, 400, true);
        else
          document.ClearSelection();
        EXPECT_EQ(IsReturnToStartAfterThisStop(document), selected ? withAnchor : withoutAnchor)
            << selected << withoutAnchor << withAnchor;
      }
}

// The transport's skip and loop choices shape the default range, shown or
// not: skipping leaves out the selection or else the exclusions, a loop
// plays the selection, else the loop markers, else everything, and a range
// that loops without the choice plays to the end.
TEST_F(PlayRangeDocument, TheDefaultRangeTakesTheTransportsChoices)
{
  TTestAudioObject document(&m_factory);
  // The stored request differs from the transport's results in its start and end modes, so the
  // cases below show which parts get replaced.
  TPlayRange request;
  request.startMode = kPlayStartSelection;
  request.endMode = kPlayLoopExplicit;
  request.start = 100;
  document.SetPlaybackRequest(request);
  EXPECT_EQ(DefaultPlayRange(document), request) << "without a transport: the stored request";
  TPlayRange given;
  given.startMode = kPlayStartSelectionEnd;
  // A range passed in takes the place of the stored request.
  EXPECT_EQ(DefaultPlayRange(document, &given), given);

  m_transport.Lend(true);
  struct TCase
  {
    const char* name;
    bool skip, loop, selected, loopMarkers;
    int loopCount;
    qint32 skipMode, endMode, loopCountPlayed;
  };
  // The transport's count includes the first pass, while the range counts the repeats after it: 3
  // becomes 2, 5 becomes 4, and 0 means endless. The conversion happens even when looping is off,
  // as the second case shows. The last case has both a selection and loop markers, and the
  // selection wins.
  const TCase cases[] = {
      {"neither", false, false, false, false, 0, kPlaySkipNone, kPlayEndFile, TPlayRange::kEndlessLoops},
      {"skip the exclusions", true, false, false, false, 3, kPlaySkipExclusions, kPlayEndFile, 2},
      {"skip the selection", true, false, true, false, 0, kPlaySkipSelection, kPlayEndFile,
       TPlayRange::kEndlessLoops},
      {"loop everything", false, true, false, false, 2, kPlaySkipNone, kPlayLoopAll, 1},
      {"loop the markers", false, true, false, true, 0, kPlaySkipNone, kPlayLoopMarkers,
       TPlayRange::kEndlessLoops},
      {"loop the selection", false, true, true, true, 5, kPlaySkipNone, kPlayLoopSelection, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_transport.m_choices.m_skip = c.skip;
    m_transport.m_choices.m_loop = c.loop;
    m_transport.m_choices.m_loopCount = c.loopCount;
    if (c.selected)
      document.SetSelection(300, 400, true);
    else
      document.ClearSelection();
    // The cases with loop markers come last: the markers stay.
    if (c.loopMarkers && document.m_markers.Count() == 0) {
      document.m_markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 10, kMarkerLoopStart));
      document.m_markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 90, kMarkerLoopEnd));
    }
    const TPlayRange range = DefaultPlayRange(document);
    // The stored request started at the selection and looped explicitly. Both modes are replaced,
    // and only its start position of 100 comes through.
    EXPECT_EQ(range.startMode, kPlayStartCursor);
    EXPECT_EQ(range.skipMode, c.skipMode);
    EXPECT_EQ(range.endMode, c.endMode);
    EXPECT_EQ(range.loopCount, c.loopCountPlayed);
    EXPECT_EQ(range.start, 100);
  }
}

TEST_F(PlayRangeDocument, APlaybackFollowsTheRangeTheMouseChanged)
{
  TTestAudioObject document(&m_factory, 10000);
  TTestWavePlaybackStarts engine;

  // Nothing plays: nothing is asked or moved.
  ResyncPlaybackToRange(document, 1000, 1999);
  EXPECT_TRUE(engine.rebuilds.empty());
  EXPECT_TRUE(engine.moves.empty());

  engine.playing = &document;
  struct TCase
  {
    const char* name;
    bool guided; // the guided start builds [1000, 1999]
    frame_t position;
    frame_t movedTo; // -1: stays
  };
  // The last frame still belongs to the range: at 1999 the playback stays, at 2000 it goes back to
  // 1000. A position before the range, such as 999, is moved to its start as well.
  const TCase cases[] = {
      {"the guided start's range, inside", true, 1500, -1},
      {"the guided start's range, before the range start", true, 999, 1000},
      {"the guided start's range, after the range end", true, 2000, 1000},
      {"no guided start, at the range end", false, 1999, -1},
      {"no guided start, past the range end", false, 5000, 1000},
  };
  TPlayRange guided;
  guided.start = 1000;
  guided.end = 1999;
  guided.anchorKind = EPlayAnchor::kRange;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.anchorRange = c.guided ? std::optional(guided) : std::nullopt;
    engine.position = c.position;
    engine.moves.clear();
    engine.rebuilds.clear();
    ResyncPlaybackToRange(document, 1000, 1999);
    // One rebuild is expected in every case, even where the position stays as it is.
    ASSERT_EQ(engine.rebuilds.size(), 1u);
    ASSERT_EQ(engine.rebuilds[0].has_value(), c.guided);
    if (c.guided) {
      EXPECT_EQ(engine.rebuilds[0]->anchorKind, EPlayAnchor::kRange);
      EXPECT_EQ(engine.rebuilds[0]->start, 1000);
      EXPECT_EQ(engine.rebuilds[0]->end, 1999);
    }
    EXPECT_EQ(engine.moves, c.movedTo < 0 ? std::vector<frame_t>{} : std::vector<frame_t>{c.movedTo});
  }
}

TEST_F(PlayRangeDocument, KeysTellRequestsApart)
{
  TTestAudioObject first(&m_factory);
  TTestAudioObject second(&m_factory);
  // Both documents get the same file, which leaves the document id as the only difference between
  // their keys.
  first.SetFileName(TFileName(QStringLiteral("/tmp/a.wav")));
  second.SetFileName(TFileName(QStringLiteral("/tmp/a.wav")));

  const QString key = MakePlayRangeKey(first, 10, 20, EPlayRangeOption::kRangeOnly);
  // The parts are path, document id, start, end and options; the closing 1 is the number of
  // kRangeOnly.
  EXPECT_EQ(key,
            QStringLiteral("/tmp/a.wav - ") + first.GetId().toString() + QStringLiteral(" - 10 - 20 - 1"));
  EXPECT_EQ(key, MakePlayRangeKey(first, 10, 20, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(second, 10, 20, EPlayRangeOption::kRangeOnly))
      << "same file, other document id";
  EXPECT_NE(key, MakePlayRangeKey(first, 11, 20, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(first, 10, 21, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(first, 10, 20, {}));

  // The key of a single position also depends on the options and the document, not only on the
  // frame.
  EXPECT_NE(MakePlayPositionKey(first, 5, {}), MakePlayPositionKey(first, 5, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(MakePlayPositionKey(first, 5, {}), MakePlayPositionKey(second, 5, {}));
  // This key is made from the path and the position alone, so two documents of the same file share
  // it.
  EXPECT_EQ(MakeFilePositionKey(TFileName(QStringLiteral("/tmp/a.wav")), 42),
            QStringLiteral("/tmp/a.wav - 42"));
}
