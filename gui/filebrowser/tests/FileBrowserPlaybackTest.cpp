/*
 * Checks how a preview starts, switches, stops and notices its end. The recording player takes the
 * place of sound: it keeps the plays and counts the stops, and its switches let a test make a
 * start fail or a playback end. Tests compare these records with the preview's own state and with
 * the number of change signals. The final test works without that player and looks at the message
 * for a file that does not exist.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/filebrowser/TFileBrowserPlayback.h"
#include "gui/filebrowser/tests/PreviewTestPlayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The last position lies below the first, which means no range. This target and the region below
// share a path, so they differ only by their positions.
const TPlayTarget kWhole{"/music/a.wav", 0, -1};
const TPlayTarget kRegion{"/music/a.wav", 1000, 2999};
const TPlayTarget kOther{"/music/b.wav", 0, -1};

class FileBrowserPlaybackTest : public ::testing::Test
{
protected:
  TRecordingPreviewPlayer m_player;
  TFileBrowserPlayback m_preview;
  // Binds to m_preview and therefore has to be declared after it.
  QSignalSpy m_changed{&m_preview, &TFileBrowserPlayback::SignalPlaybackChanged};
};

} // namespace

TEST_F(FileBrowserPlaybackTest, TogglingTheSameTargetStartsThenStops)
{
  m_preview.Toggle(kWhole);
  ASSERT_EQ(m_player.plays.size(), 1u);
  EXPECT_FALSE(m_player.plays[0].range) << "the whole file plays without a range";
  EXPECT_TRUE(m_preview.IsPlaying());
  EXPECT_EQ(m_changed.count(), 1);

  // The receivers of the signal must already see the stopped preview.
  bool playingSeen = true;
  // The variable starts as true, so the later check fails both if the signal never comes and if it
  // comes before the state has changed.
  QObject::connect(&m_preview, &TFileBrowserPlayback::SignalPlaybackChanged,
                   [&] { playingSeen = m_preview.IsPlaying(); });
  m_preview.Toggle(kWhole);
  EXPECT_EQ(m_player.stops, 1);
  EXPECT_FALSE(m_preview.IsPlaying());
  EXPECT_FALSE(playingSeen);
  EXPECT_EQ(m_changed.count(), 2);
  EXPECT_EQ(m_player.plays.size(), 1u);

  // The target is kept: the same target starts again.
  m_preview.Toggle(kWhole);
  EXPECT_EQ(m_player.plays.size(), 2u);
}

TEST_F(FileBrowserPlaybackTest, AnotherTargetStartsWhileOnePlays)
{
  // Each of the three toggles names a target other than the one playing, so each one starts a
  // playback and none stops one.
  m_preview.Toggle(kRegion);
  ASSERT_EQ(m_player.plays.size(), 1u);
  ASSERT_TRUE(m_player.plays[0].range);
  EXPECT_EQ(m_player.plays[0].range->first, 1000);
  EXPECT_EQ(m_player.plays[0].range->last, 2999);

  // Same path, but the whole file is another target.
  m_preview.Toggle(kWhole);
  m_preview.Toggle(kOther);
  ASSERT_EQ(m_player.plays.size(), 3u);
  EXPECT_FALSE(m_player.plays[1].range);
  EXPECT_EQ(m_player.plays[2].file, "/music/b.wav");
  EXPECT_EQ(m_player.stops, 0) << "the audio-file layer stops the old playback itself";
  EXPECT_EQ(m_preview.CurrentTarget(), kOther);
  EXPECT_TRUE(m_preview.IsOtherTarget(kRegion));
  EXPECT_FALSE(m_preview.IsOtherTarget(kOther));
}

TEST_F(FileBrowserPlaybackTest, AReversedRangeMeansTheWholeFile)
{
  // The last position 999 is one below the first, 1000, so the player gets no range at all.
  m_preview.Play({"/music/a.wav", 1000, 999});
  ASSERT_EQ(m_player.plays.size(), 1u);
  EXPECT_FALSE(m_player.plays[0].range);
}

TEST_F(FileBrowserPlaybackTest, AFailedStartKeepsTheStateAndStillSignals)
{
  m_preview.Play(kWhole);
  // From here the player refuses to start. The first playback goes on, so its target must stay
  // current, yet the refused start signals too: one signal for each Play makes 2.
  m_player.succeed = false;
  EXPECT_FALSE(m_preview.Play(kOther));
  EXPECT_TRUE(m_preview.IsPlaying());
  EXPECT_EQ(m_preview.CurrentTarget(), kWhole);
  EXPECT_EQ(m_changed.count(), 2);
}

TEST_F(FileBrowserPlaybackTest, TheEndOfPlaybackIsNoticed)
{
  // Without a running preview this must neither signal nor reach the player, which could be
  // playing something else.
  m_preview._Stop();
  EXPECT_EQ(m_changed.count(), 0) << "nothing of ours played";
  EXPECT_EQ(m_player.stops, 0);

  m_preview.Play(kWhole);
  m_preview._Stop();
  EXPECT_FALSE(m_preview.IsPlaying());
  EXPECT_EQ(m_changed.count(), 2);

  // The check after a start clears the flag quietly once nothing plays.
  m_preview.Play(kWhole);
  m_preview._VerifyPlay();
  EXPECT_TRUE(m_preview.IsPlaying()) << "still running";
  m_player.running = false;
  m_preview._VerifyPlay();
  EXPECT_FALSE(m_preview.IsPlaying());
  // Play, stop and play again gave three signals. Neither check by _VerifyPlay added one, not even
  // the one that cleared the flag.
  EXPECT_EQ(m_changed.count(), 3);
}

// The user asked to hear the file: one stop box says which file and why.
TEST(FileBrowserPlayback, AMissingFileDoesNotPlayAndTheUserIsToldWhy)
{
  QTemporaryDir folder;
  TScopedScriptedMessages messages;
  const QString missing = folder.filePath("missing.wav");
  // The expected box is scripted before Play, since it appears during that call. The path is made
  // in a new temporary folder, so the file cannot exist.
  messages->Expect(EMessageKind::kStop, "\"" + missing + "\"");
  TFileBrowserPlayback preview;
  EXPECT_FALSE(preview.Play({missing, 0, -1}));
  EXPECT_FALSE(preview.IsPlaying());
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("|").toStdString();
  // No step left over means that the expected box was really shown. The check above it covers
  // boxes nobody expected.
  EXPECT_EQ(messages->PendingSteps(), 0) << "the user is told";
}
