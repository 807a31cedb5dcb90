#pragma once
// A disc to write in the drive tests: its description of tracks and
// pauses, and an audio source whose every byte tells its track and its
// place in the track.
#include "engine/cd/devo/DevoKit.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace DevoTest {

// The audio source of the writes: each sector's bytes tell its track and
// its place in the track.
struct TSource
{
  int track = 0;
  int sectorInTrack = 0;
  int refuseAtSector = -1; // in all
  int delivered = 0;
  std::vector<int> begun;
  int ended = 0;
};
inline TSource s_source;

inline uint8_t SourceByte(int track, int sector, int i)
{
  return uint8_t(track * 31 + sector * 3 + i);
}

inline int Begin(int track)
{
  s_source.track = track;
  s_source.sectorInTrack = 0;
  s_source.begun.push_back(track);
  return 1;
}

inline bool Read(uint8_t* buffer, int count)
{
  for (int s = 0; s < count; ++s, ++s_source.sectorInTrack, ++s_source.delivered) {
    if (s_source.delivered == s_source.refuseAtSector)
      return false;
    for (int i = 0; i < kDevoSectorBytes; ++i)
      buffer[s * kDevoSectorBytes + i] = SourceByte(s_source.track, s_source.sectorInTrack, i);
  }
  return true;
}

inline int End()
{
  ++s_source.ended;
  return 1;
}

// A disc description of tracks given as (pause, length) in sectors.
struct TDescription
{
  explicit TDescription(const std::vector<std::pair<uint64_t, uint64_t>>& tracks)
      : disc(std::make_unique<TDevoDiscDescription>())
  {
    indexes.resize(tracks.size() * 2);
    records.resize(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
      indexes[2 * i] = {0, tracks[i].first, &indexes[2 * i + 1]};
      indexes[2 * i + 1] = {1, tracks[i].second, nullptr};
      records[i].trackNumber = uint16_t(i + 1);
      records[i].sectorSize = kDevoSectorBytes;
      records[i].sectorCount = tracks[i].first + tracks[i].second;
      records[i].control = i == 1 ? 0x10 : 0x20;
      const QByteArray isrc = "DEA12990000" + QByteArray::number(int(i + 1) % 10);
      std::memcpy(records[i].isrc, isrc.constData(), size_t(isrc.size()) + 1);
      records[i].indexes = &indexes[2 * i];
      records[i].next = i + 1 < tracks.size() ? &records[i + 1] : nullptr;
    }
    disc->firstTrack = records.empty() ? nullptr : &records.front();
    std::strcpy(disc->upc, "0123456789012");
  }

  std::unique_ptr<TDevoDiscDescription> disc;
  std::vector<TDevoIndex> indexes;
  std::vector<TDevoTrackRecord> records;
};

} // namespace DevoTest
