// The transport's commands play an audio file opened from disk through the
// playback engine to the simulated device, as in the program.

#include "engine/processing/DocumentPlaybackStart.h"
#include "gui/transport/tests/device/DevicePlaybackFixture.h"

#include <atomic>

#include <gtest/gtest.h>

class TransportPlaysToDevice : public TDevicePlaybackFixture
{
};

TEST_F(TransportPlaysToDevice, PlayRangePlaysTheSelectionAndEndsAtItsEnd)
{
  TWave& wave = OpenActiveWave(44100);
  wave.SetSelection(10000, 29999, 3, false, true);
  Options().m_range = TTransportConfig::kRangeSelection;
  // The stop is signalled on the playback thread: the first end it names
  // is kept there, read here.
  std::atomic<frame_t> stopEnd{-1};
  QObject connection;
  QObject::connect(
      GetPlaybackEngine().get(), &TPlaybackEngine::SignalPlaybackStop, &connection,
      [&stopEnd](int, frame_t lastPosition) {
        frame_t none = -1;
        stopEnd.compare_exchange_strong(none, lastPosition);
      },
      Qt::DirectConnection);

  m_bar->_PlayRange();
  ASSERT_TRUE(RunMainThreadUntil([&] { return wave.IsBeingPlayed(); })) << "the command started the playback";
  const TPlayRange played = wave.GetPlaybackRequest();
  EXPECT_EQ(played.start, 10000);
  EXPECT_EQ(played.end, 30000);
  EXPECT_EQ(played.anchorKind, TTransportCommands::kOriginRange);
  frame_t position = -1;
  ASSERT_TRUE(RunMainThreadUntil([&] {
    if (IsPlaybackRunning())
      position = std::max(position, TAudioObject::GetPlaybackPosition(&wave));
    return !IsPlaybackRunning() && stopEnd.load() >= 0;
  })) << "the playback ended by itself";
  // The end is where the queued audio ends: the selection's end, with the
  // silence that fills the last device buffer.
  const frame_t end = stopEnd.load();
  EXPECT_GE(end, 30000);
  EXPECT_LT(end, 30000 + kDeviceBlock);
  // The device's clock runs on after the last buffer until the drain sees
  // it played; the position published meanwhile never passes the end.
  EXPECT_GE(position, 10000);
  EXPECT_LE(position, end);
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}

TEST_F(TransportPlaysToDevice, PlayStartsAtTheCursorAndStopEndsIt)
{
  TWave& wave = OpenActiveWave(44100 * 20);
  wave.SetCursor(44100, true);
  m_bar->_Play();
  ASSERT_TRUE(RunMainThreadUntil(
      [&] { return wave.IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&wave) > 44100; }));
  m_bar->_Stop();
  ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && !wave.IsBeingPlayed(); })) << "stopped";
  EXPECT_LT(TAudioObject::GetPlaybackPosition(&wave), 44100 * 20);
}

TEST_F(TransportPlaysToDevice, ThePlayToolPlaysFromThePressedSampleToTheEnd)
{
  TWave& wave = OpenActiveWave(44100 * 20);
  wave.SetCursor(0, true);
  ASSERT_TRUE(StartPlayingChannels(wave, 44100 * 3, 2));
  ASSERT_TRUE(RunMainThreadUntil([&] {
    return wave.IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&wave) > 44100 * 3;
  })) << "it plays from the position";
  EXPECT_EQ(wave.GetCursor(), 0) << "the cursor stays until the tool is released";
  StopPlayback();
  ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && !wave.IsBeingPlayed(); })) << "stopped";
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}
