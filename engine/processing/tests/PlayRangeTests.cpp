#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlaybackResync.h"
#include "engine/processing/tests/TFakePlaybackTransport.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/core/TFileName.h"
#include "model/audio/tests/AudioObjectFixtures.h"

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
  range.SetEndMode(kPlayLoopSelection);
  EXPECT_TRUE(range.IsLoopMode());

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
  modes.preRoll = 100;
  TPlayRange target;
  target.preRoll = target.postRoll = 7;
  target.auxPosition1 = target.auxPosition2 = 8;
  target.trackIndex = 4;
  target.anchorKind = 2;
  target.Init(modes, 11, 22, 33);
  TPlayRange expected;
  expected.startMode = kPlayStartSelection;
  expected.endMode = kPlayLoopExplicit;
  expected.skipMode = kPlaySkipExclusions;
  expected.loopCount = 2;
  expected.start = 11;
  expected.end = 22;
  expected.overridePosition = 33;
  EXPECT_EQ(target, expected);
}

class PlayRangeDocument : public ::testing::Test
{
protected:
  TTestAudioFactory m_factory;
  TFakePlaybackTransport m_transport;
};

TEST_F(PlayRangeDocument, LoopAndReturnToStartFollowTheTransport)
{
  TTestAudioObject document(&m_factory);
  qint32 loops = -1;
  EXPECT_FALSE(IsLoopPlayback(nullptr, &loops));
  EXPECT_FALSE(IsLoopPlayback(&document, &loops)) << "no active view";
  EXPECT_EQ(loops, -1);
  EXPECT_FALSE(IsReturnToStartAfterStop(&document));

  m_transport.m_hasConfig = true;
  m_transport.m_config.loop = true;
  m_transport.m_config.loopCount = 4;
  m_transport.m_config.returnToStart = true;
  m_transport.m_config.returnToStartWithAnchor = false;
  EXPECT_TRUE(IsLoopPlayback(&document, &loops));
  EXPECT_EQ(loops, 4);
  EXPECT_TRUE(IsLoopPlayback(&document, nullptr));

  TPlayRange played;
  document.SetPlaybackRequest(played);
  EXPECT_TRUE(IsReturnToStartAfterStop(&document)) << "without an anchor";
  played.anchorKind = 1;
  document.SetPlaybackRequest(played);
  EXPECT_FALSE(IsReturnToStartAfterStop(&document)) << "from an anchor";
}

// After a stop the play-start position goes back by the switch for the case
// the document is in: with an anchor while a selection is set.
TEST_F(PlayRangeDocument, AStopReturnsToStartByTheSwitchOfTheSelectionsCase)
{
  TTestAudioObject document(&m_factory);
  EXPECT_FALSE(IsReturnToStartAfterThisStop(document)) << "no transport";
  m_transport.m_hasConfig = true;
  for (const bool selected : {false, true})
    for (const bool withoutAnchor : {false, true})
      for (const bool withAnchor : {false, true}) {
        m_transport.m_config.returnToStart = withoutAnchor;
        m_transport.m_config.returnToStartWithAnchor = withAnchor;
        if (selected)
          document.SetSelection(300, 400, true);
        else
          document.ClearSelection();
        EXPECT_EQ(IsReturnToStartAfterThisStop(document), selected ? withAnchor : withoutAnchor)
            << selected << withoutAnchor << withAnchor;
      }
}

TEST_F(PlayRangeDocument, TheDefaultRangeTakesTheTransportBarsChoices)
{
  TTestAudioObject document(&m_factory);
  TPlayRange request;
  request.startMode = kPlayStartSelection;
  request.start = 100;
  document.SetPlaybackRequest(request);
  EXPECT_EQ(DefaultPlayRange(document), request) << "without a transport bar: the stored request";
  TPlayRange given;
  given.startMode = kPlayStartSelectionEnd;
  EXPECT_EQ(DefaultPlayRange(document, &given), given);

  m_transport.m_hasBar = true;
  const TPlayRange range = DefaultPlayRange(document);
  EXPECT_EQ(range.startMode, kPlayStartCursor);
  EXPECT_EQ(range.skipMode, 2);
  EXPECT_EQ(range.loopCount, 3);
  EXPECT_EQ(range.start, 100);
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
    bool hasBar;
    qint32 anchorKind;
    frame_t position;
    bool rebuiltFromTheBar; // else from the range in play
    frame_t movedTo;        // -1: stays
  };
  const TCase cases[] = {
      {"the bar's range of the kind in play, inside", true, 1, 1500, true, -1},
      {"the bar's range, before the range start", true, 1, 999, true, 1000},
      {"the bar's range, after the range end", true, 1, 2000, true, 1000},
      {"the bar has no range of the kind", true, 2, 1500, false, -1},
      {"no transport bar, at the range end", false, 1, 1999, false, -1},
      {"no transport bar, past the range end", false, 0, 5000, false, 1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_transport.m_hasBar = c.hasBar;
    engine.anchorKind = c.anchorKind;
    engine.position = c.position;
    engine.moves.clear();
    engine.rebuilds.clear();
    ResyncPlaybackToRange(document, 1000, 1999);
    ASSERT_EQ(engine.rebuilds.size(), 1u);
    ASSERT_EQ(engine.rebuilds[0].has_value(), c.rebuiltFromTheBar);
    if (c.rebuiltFromTheBar) {
      EXPECT_EQ(engine.rebuilds[0]->anchorKind, c.anchorKind);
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
  first.SetFileName(TFileName(QStringLiteral("/tmp/a.wav")));
  second.SetFileName(TFileName(QStringLiteral("/tmp/a.wav")));

  const QString key = MakePlayRangeKey(first, 10, 20, EPlayRangeOption::kRangeOnly);
  EXPECT_EQ(key,
            QStringLiteral("/tmp/a.wav - ") + first.GetId().toString() + QStringLiteral(" - 10 - 20 - 1"));
  EXPECT_EQ(key, MakePlayRangeKey(first, 10, 20, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(second, 10, 20, EPlayRangeOption::kRangeOnly))
      << "same file, other document id";
  EXPECT_NE(key, MakePlayRangeKey(first, 11, 20, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(first, 10, 21, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(key, MakePlayRangeKey(first, 10, 20, {}));

  EXPECT_NE(MakePlayPositionKey(first, 5, {}), MakePlayPositionKey(first, 5, EPlayRangeOption::kRangeOnly));
  EXPECT_NE(MakePlayPositionKey(first, 5, {}), MakePlayPositionKey(second, 5, {}));
  EXPECT_EQ(MakeFilePositionKey(TFileName(QStringLiteral("/tmp/a.wav")), 42),
            QStringLiteral("/tmp/a.wav - 42"));
}
