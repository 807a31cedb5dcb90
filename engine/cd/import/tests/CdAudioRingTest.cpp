// The ring of a CD preview: frames come out as they went in, across the
// end of the buffer, with the producer held while the ring is full; the
// end and a cancellation are final; an empty ring plays silence.
#include "engine/cd/import/TCdAudioRing.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <thread>
#include <vector>

namespace {

// Frames of a known ramp, as the disc holds them: 16-bit little-endian;
// the left sample is odd, never silent.
QByteArray Frames(int first, int count)
{
  QByteArray bytes(count * 4, '\0');
  for (int i = 0; i < count; ++i) {
    const int16_t left = int16_t((first + i) * 2 + 1), right = int16_t(-(first + i) * 5);
    bytes[4 * i] = char(left & 0xff);
    bytes[4 * i + 1] = char((left >> 8) & 0xff);
    bytes[4 * i + 2] = char(right & 0xff);
    bytes[4 * i + 3] = char((right >> 8) & 0xff);
  }
  return bytes;
}

int ReadBlock(TCdAudioRing& ring, std::vector<float>& left, std::vector<float>& right, int frames)
{
  float* channels[2] = {left.data(), right.data()};
  return ring.Read(channels, frames);
}

TEST(CdAudioRing, FramesComeOutAsTheyWentInAcrossTheEndOfTheBuffer)
{
  TCdAudioRing ring;
  const int total = TCdAudioRing::kCapacityFrames + 150000; // wraps, and waits for room
  std::thread producer([&] {
    const QByteArray frames = Frames(0, total);
    EXPECT_TRUE(ring.Push(reinterpret_cast<const uint8_t*>(frames.constData()), total, [] { return true; }));
    ring.FinishWhenPlayed([] { return true; });
  });
  std::vector<float> left(2048), right(2048);
  int position = 0, mismatches = 0;
  while (true) {
    const int read = ReadBlock(ring, left, right, 2048);
    ASSERT_GE(read, 0);
    if (read == 0)
      break;
    // A block of silence: the ring ran dry for a moment.
    if (left[0] == 0.0f)
      continue;
    for (int i = 0; i < read; ++i, ++position)
      mismatches += position >= total || left[size_t(i)] != float(int16_t(position * 2 + 1)) / 32768.0f ||
                    right[size_t(i)] != float(int16_t(-position * 5)) / 32768.0f;
  }
  producer.join();
  EXPECT_EQ(position, total);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(ReadBlock(ring, left, right, 2048), 0) << "the end stays the end";
}

TEST(CdAudioRing, AFullRingGivesUpWhenPlaybackStoppedAndACancelIsFinal)
{
  TCdAudioRing ring;
  const QByteArray frames = Frames(0, TCdAudioRing::kCapacityFrames + 10);
  const auto* data = reinterpret_cast<const uint8_t*>(frames.constData());
  EXPECT_FALSE(ring.Push(data, TCdAudioRing::kCapacityFrames + 10, [] { return false; }))
      << "nothing plays what would make room";
  std::vector<float> left(2048, 1.0f), right(2048, 1.0f);
  EXPECT_EQ(ReadBlock(ring, left, right, 2048), 2048);
  ring.Cancel();
  EXPECT_EQ(ReadBlock(ring, left, right, 2048), -1);
  EXPECT_EQ(ReadBlock(ring, left, right, 2048), -1);
  EXPECT_TRUE(ring.Push(data, 10, [] { return true; })) << "a cancelled ring takes nothing, and never waits";

  TCdAudioRing empty;
  std::fill(left.begin(), left.end(), 1.0f);
  EXPECT_EQ(ReadBlock(empty, left, right, 512), 512) << "a reading not caught up yet plays silence";
  EXPECT_EQ(left[0], 0.0f);
  EXPECT_EQ(left[511], 0.0f);
}

} // namespace
