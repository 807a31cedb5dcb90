#pragma once
// A disc to write in the drive tests: its description of tracks and
// pauses, and an audio source whose every byte tells its track and its
// place in the track.
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoKit.h"
#include "engine/cd/devo/TDevoDrive.h"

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

// A write's context that pulls from the source above, from its start.
inline TDevoWorkContext SourceContext(const TDevoUiCallbacks* ui)
{
  s_source.track = 0;
  s_source.delivered = 0;
  TDevoWorkContext context;
  context.ui = ui;
  context.beginTrack = Begin;
  context.readSectors = Read;
  context.endTrack = End;
  return context;
}

// CD-Text of three songs on an album, as the disc's raw packs.
inline QByteArray ThreeSongCdTextPacks(const char* album)
{
  TDevoCdText text{};
  std::strcpy(text.album[0], album);
  std::strcpy(text.album[1], "The Band");
  for (int t = 1; t <= 3; ++t)
    std::strcpy(text.tracks[t][0], QByteArray("Song " + QByteArray::number(t)).constData());
  std::strcpy(text.tracks[2][2], "A Songwriter");
  text.trackCount = 3;
  text.firstTrack = 1;
  return EncodeCdTextPacks(text).packs;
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
