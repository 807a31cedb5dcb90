#pragma once
// The markers a rendered output carries with "Copy Markers": those of its
// range, moved to start at 0 and stretched to the output's rate, without the
// CD track markers and CD data, which describe the source's disc.
#include "model/audio/AudioTypes.h"
#include "model/audio/TMarkerSequence.h"

#include <memory>

struct TRenderedMarkers
{
  std::unique_ptr<TWaveMarkerSequence> markers; // none when no marker lies in the range
  bool scaled = false;                          // the positions were stretched to another rate
};

// The markers of source within [from, to] (one at `to` only when it closes
// something that lies in the range), for an output at outputRate of a source
// at sourceRate.
TRenderedMarkers MarkersOfRenderedRange(const TMarkerSequence& source, frame_t from, frame_t to,
                                        int sourceRate, int outputRate);
