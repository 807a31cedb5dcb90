#pragma once

// The CDDB disc id of an audio CD and the disc identity the look-up and the
// submission start from, both computed from the disc's table of contents.

#include "engine/cd/freedb/CddbRecords.h"

namespace Cddb {

// A disc's table of contents as the drive reports it: the first sector of
// each track and the first sector of the lead-out, counted from the start of
// the program area (sector 0 lies 150 frames into the disc).
struct TTableOfContents
{
  QVector<int32_t> trackStarts;
  int32_t leadOut = 0;

  // 1 to 99 tracks, each starting after the one before, the lead-out after
  // the last; anything else is no disc the protocol can name.
  bool IsValid() const;
};

// The published CDDB id: the digit sums of the tracks' start times in
// seconds modulo 255, the playing time from the first track to the lead-out
// in seconds and the track count, packed into 8, 16 and 8 bits. 0 for a
// table of contents that is not valid.
uint32_t DiscId(const TTableOfContents& toc);

// The identity of the disc; all zeros (disc id 0) for a table of contents
// that is not valid.
DiscIdentity IdentityFromToc(const TTableOfContents& toc);

} // namespace Cddb
