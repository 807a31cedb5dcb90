#pragma once
// The montage of ripped tracks: a clip for each track file, where the
// tracks sat on the disc, two seconds apart, with the tracks' names,
// CD-Text, ISRC codes and flags, the album's CD-Text and catalogue number.
#include "engine/cd/import/CdTrackReading.h"
#include "engine/cd/import/TCddaDiscInfo.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"

#include <memory>

class TMontage;

// files: the files kept, one for each entry that wrote frames, in order.
// disc is the window's record (the table of contents as the disc has it);
// a pause read before track one lies in its file before the track.
TResult<std::unique_ptr<TMontage>> CreateMontageFromCdTracks(const TFileNameList& files,
                                                             const TCdReadList& list,
                                                             const TCdReadOutcome& outcome,
                                                             const TCddaDiscInfo& disc, bool mono);
