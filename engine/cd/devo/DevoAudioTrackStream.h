#pragma once
// The audio of a disc as a drive that writes it into files pulls it: track
// by track from the work context's audio source, in pieces of whole
// sectors, reporting the progress of the write and stopping when the user
// cancels or the source fails, with the kit's messages for both.
#include "engine/cd/devo/TDevoDrive.h"

#include <cstdint>
#include <functional>

// Told of each track before its first sector, with the sector of the disc
// (from the first track's pause on) it starts at.
using FnDevoTrackBegins = std::function<void(const TDevoTrackRecord& track, int64_t discSector)>;
// Takes `sectors` sectors of `track` from `sectorInTrack` on (the pause
// counts); a failure ends the write with it.
using FnDevoTakeAudio = std::function<TDevoFailure(const TDevoTrackRecord& track, uint64_t sectorInTrack,
                                                   const char* bytes, int sectors)>;

// `totalSectors` is the disc's length, as CheckDevoDiscDescription gives
// it, for the progress.
TDevoFailure StreamDevoAudioTracks(const TDevoDiscDescription& disc, uint64_t totalSectors,
                                   const TDevoWorkContext& context, const FnDevoTrackBegins& begins,
                                   const FnDevoTakeAudio& take);
