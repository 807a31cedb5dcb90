#include "engine/processing/PlayRangeServices.h"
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
  TFakeTransport m_transport;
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
