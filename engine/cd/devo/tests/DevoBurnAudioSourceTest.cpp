// The audio of a track as libburn reads it for a CD recorder: sector after
// sector through the record handed to libburn, pulled from the image
// callbacks in chunks; every byte in order, the track begun once before
// the first sector and ended once after the last, a failing source a read
// error and never a short or padded track.
#include "engine/cd/devo/DevoBurnAudioSource.h"
#include "engine/cd/devo/DevoBurnCalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TCallbacks
{
  std::vector<int> begun;
  int ended = 0;
  uint64_t next = 0;         // the next sector the source hands out
  int64_t failAtSector = -1; // the chunk holding this sector fails
};
TCallbacks g_calls;

uint8_t PatternByte(uint64_t offset)
{
  return uint8_t((offset * 7 + offset / 2352) & 0xff);
}
int Begin(int track)
{
  g_calls.begun.push_back(track);
  return 1;
}
bool ReadChunk(uint8_t* buffer, int count)
{
  if (g_calls.failAtSector >= 0 && uint64_t(g_calls.failAtSector) < g_calls.next + uint64_t(count))
    return false;
  for (int i = 0; i < count * kDevoSectorBytes; ++i)
    buffer[i] = PatternByte(g_calls.next * kDevoSectorBytes + uint64_t(i));
  g_calls.next += uint64_t(count);
  return true;
}
int End()
{
  ++g_calls.ended;
  return 1;
}

TEST(BurnAudioSource, LibburnReadsEverySectorInOrderBetweenBeginAndEnd)
{
  const uint64_t sectorCounts[] = {1, 27, 28, 100};
  for (uint64_t sectors : sectorCounts) {
    g_calls = {};
    TDevoWorkContext context;
    context.beginTrack = Begin;
    context.readSectors = ReadChunk;
    context.endTrack = End;
    TImageTrackSource track;
    track.context = &context;
    track.trackNumber = 3;
    track.sectors = sectors;
    burn::burn_source* source = NewImageTrackBurnSource(track);
    EXPECT_EQ(source->get_size(source), off_t(sectors * kDevoSectorBytes));
    std::vector<uint8_t> sector(kDevoSectorBytes);
    uint64_t mismatches = 0;
    for (uint64_t s = 0; s < sectors; ++s) {
      ASSERT_EQ(source->read(source, sector.data(), kDevoSectorBytes), kDevoSectorBytes) << s;
      for (int i = 0; i < kDevoSectorBytes; ++i)
        mismatches += sector[size_t(i)] != PatternByte(s * kDevoSectorBytes + uint64_t(i));
      EXPECT_EQ(g_calls.ended, s + 1 == sectors ? 1 : 0) << "ended only after the last sector";
    }
    EXPECT_EQ(mismatches, 0u) << sectors;
    EXPECT_EQ(source->read(source, sector.data(), kDevoSectorBytes), 0) << "the end of the track";
    EXPECT_EQ(g_calls.begun, std::vector<int>{3});
    EXPECT_EQ(g_calls.ended, 1);
    ASSERT_TRUE(LoadDiscLibraries()) << DiscLibrariesLoadError().toStdString();
    Burn().burn_source_free(source);
  }
}

TEST(BurnAudioSource, AFailingSourceIsAReadErrorFromThenOn)
{
  g_calls = {};
  g_calls.failAtSector = 30;
  TDevoWorkContext context;
  context.beginTrack = Begin;
  context.readSectors = ReadChunk;
  context.endTrack = End;
  TImageTrackSource track;
  track.context = &context;
  track.trackNumber = 1;
  track.sectors = 60;
  burn::burn_source* source = NewImageTrackBurnSource(track);
  std::vector<uint8_t> sector(kDevoSectorBytes);
  int delivered = 0;
  while (source->read(source, sector.data(), kDevoSectorBytes) == kDevoSectorBytes)
    ++delivered;
  EXPECT_EQ(delivered, 27) << "the first chunk, then the failing one";
  EXPECT_EQ(source->read(source, sector.data(), kDevoSectorBytes), -1);
  EXPECT_TRUE(track.failed);
  EXPECT_EQ(track.delivered, 27u);
  EXPECT_EQ(g_calls.ended, 0);
  ASSERT_TRUE(LoadDiscLibraries()) << DiscLibrariesLoadError().toStdString();
  Burn().burn_source_free(source);
}

} // namespace
