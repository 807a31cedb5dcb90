/*
 * Drives selection, cursor, channel choice and mementos through a real document, where the values
 * are clamped to its length and changes are announced by signals. Most tests build a silent stereo
 * document, set a state and read back what it made of it. At 1000 frames per second, times and
 * frame counts convert easily: 10000 frames are 10 seconds.
 */
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

namespace {
// A stereo document of silence.
struct TStereoWave
{
  TWave wave{TSamplePattern(0, 2, false, 1000), false, "Take"};
  explicit TStereoWave(frame_t frames)
  {
    // Both channels get the same number of frames, so the document's length is that number. With 0
    // they stay empty, which the test of the preferred channel uses.
    for (TVirtualWave& channel : wave.GetChannels())
      channel.AppendSilence(frames);
  }
};
} // namespace

TEST(WaveSelection, SelectionIsClampedAndClearedByAReversedRange)
{
  TStereoWave doc(10000);
  TWave& wave = doc.wave;
  int selectionSignals = 0;
  QObject::connect(&wave, &TAudioObject::SignalUpdatedSelectedRange, [&] { ++selectionSignals; });

  // Both ends lie outside the 10000 frames and are pulled in, to 0 and to 9999.
  wave.SetSelection(-5, 20000, 3, true, true);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(0, 9999));
  EXPECT_EQ(selectionSignals, 1);
  // Setting the same range and channels again must not send a signal.
  wave.SetSelection(0, 9999, 3, true, true);
  EXPECT_EQ(selectionSignals, 1);
  // Only the channels change: the range stays and is reported once.
  wave.SetSelection(0, 9999, 1, true, true);
  EXPECT_EQ(wave.GetSelectedChannels(), 1u);
  EXPECT_EQ(selectionSignals, 2);

  // A first frame behind the last one clears the selection; the ends are not exchanged.
  wave.SetSelection(500, 100, 3, true, true);
  EXPECT_FALSE(wave.HasSelection());
  // Without a selection every channel is edited.
  EXPECT_EQ(wave.GetEditChannels(), 3u);
}

// The two empty forms stay apart: -1..-2 for a document never selected,
// 0..-1 once a selection was cleared, also when there was none before.
TEST(WaveSelection, AReversedRangeOnAFreshDocumentGivesTheClearedForm)
{
  TStereoWave doc(10000);
  TWave& wave = doc.wave;
  ASSERT_EQ(wave.GetSelection(), TFrameRange(-1, -2));
  wave.SetSelection(200, 100, 3, true, true);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(0, -1));

  wave.SetSelection(100, 200, 3, true, true);
  wave.ClearSelection(true, true);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(0, -1));
  int selectionSignals = 0;
  QObject::connect(&wave, &TAudioObject::SignalUpdatedSelectedRange, [&] { ++selectionSignals; });
  wave.ClearSelection(true, true);
  EXPECT_EQ(selectionSignals, 0) << "clearing a cleared selection changes nothing";
}

TEST(WaveSelection, CursorMayStandBeyondTheEndUpToTheScrollableExtent)
{
  TStereoWave doc(10000); // 10 s at 1000 Hz: the extent adds 60 s.
  TWave& wave = doc.wave;
  EXPECT_EQ(wave.GetScrollExtent(), 70000);
  EXPECT_TRUE(wave.SetCursor(3, 1'000'000, false, true));
  // The cursor may reach the last frame of the extent, 70000 - 1. Asking for that place again
  // returns false because nothing moves.
  EXPECT_EQ(wave.GetCursor(), 69999);
  EXPECT_TRUE(wave.IsCursorMovedByUser());
  EXPECT_FALSE(wave.SetCursor(3, 69999, false, false));
  EXPECT_TRUE(wave.SetCursor(3, -4, false, false));
  EXPECT_EQ(wave.GetCursor(), 0);
  wave.MoveCursor(12345, false);
  // Frame 12345 lies past the 10000 frames of audio but within the extent, so it is kept as it is.
  EXPECT_EQ(wave.GetCursor(), 12345);
}

TEST(WaveSelection, ProcessRangeRegionsAndChannelCycle)
{
  TStereoWave doc(10000);
  TWave& wave = doc.wave;
  bool whole = false;
  EXPECT_EQ(wave.GetProcessRange(true, whole), TFrameRange(0, 9999));
  EXPECT_TRUE(whole);
  EXPECT_TRUE(wave.GetProcessRange(false, whole).IsEmpty());

  wave.GetMarkerSequence()->Append(std::make_unique<TMarker>("A", QString(), 1000));
  wave.GetMarkerSequence()->Append(std::make_unique<TMarker>("B", QString(), 5000));
  const struct
  {
    frame_t at;
    TFrameRange region;
  } regions[] = {{3000, {1000, 4999}}, {500, {0, 999}}, {6000, {5000, 9999}}, {-1, {0, 9999}}};
  for (const auto& r : regions) {
    SCOPED_TRACE(r.at);
    wave.SelectRegionAt(3, r.at, true, false);
    EXPECT_EQ(wave.GetSelection(), r.region);
  }
  wave.SelectRegionAt(3, 500, true, false);
  // The last argument adds the region to the selection: 0 to 999 and 1000 to 4999 become 0 to
  // 4999.
  wave.SelectRegionAt(3, 3000, true, true);
  EXPECT_EQ(wave.GetSelection(), TFrameRange(0, 4999));

  // Starting from both channels, the first toggle goes to the first channel alone, and the fourth
  // closes the circle.
  wave.SetEditChannelMask(3);
  quint64 seen[4];
  for (quint64& mask : seen) {
    wave.ToggleCursorChannel();
    mask = wave.GetSelectedChannels();
  }
  EXPECT_EQ(seen[0], 1u);
  EXPECT_EQ(seen[1], 2u);
  EXPECT_EQ(seen[2], 3u);
  EXPECT_EQ(seen[3], 1u);
}

TEST(WaveSelection, PreferredChannelIsOneThatHoldsAudio)
{
  TStereoWave doc(0);
  // Both channels are empty: the asked channel.
  EXPECT_EQ(doc.wave.PreferredChannelMask(1), 2u);
  TWave mono(TSamplePattern(0, 1, false, 1000), false, "Mono");
  EXPECT_EQ(mono.PreferredChannelMask(1), 1u);
}

TEST(WaveSelection, MementosCarrySelectionChannelsAndCursor)
{
  TStereoWave source(10000);
  source.wave.SetSelection(100, 200, 1, false, false);
  source.wave.SetCursor(1, 150, false, false);
  const std::shared_ptr<TDocMemento> memento = source.wave.GrabMemento();
  EXPECT_EQ(source.wave.GetOpeningMemento(), memento);

  // This document ends at frame 149, so the selection 100 to 200 is cut to 100 to 149. The cursor
  // at 150 stays, since it may stand past the end.
  TStereoWave shorter(150);
  EXPECT_TRUE(shorter.wave.ApplyMemento(memento));
  EXPECT_EQ(shorter.wave.GetSelection(), TFrameRange(100, 149));
  EXPECT_EQ(shorter.wave.GetSelectedChannels(), 1u);
  EXPECT_EQ(shorter.wave.GetCursor(), 150);
  // Applying no memento fails and also leaves the document without an opening memento.
  EXPECT_FALSE(shorter.wave.ApplyMemento(nullptr));
  EXPECT_FALSE(shorter.wave.GetOpeningMemento());
}
