#pragma once
// The range of a rendering of one CD track with the pauses around it: a
// track runs from its start marker to its end marker, and the pause before
// it from the previous track's end; the options may take either pause in.
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioRegion.h"

#include <utility>
#include <vector>

class TMarkerSequence;
class TRenderOptions;

// The options' range (first and last frame), widened over the pauses the
// options ask for when it is exactly one CD track. A range bounded by
// splice markers is never widened.
std::pair<frame_t, frame_t> GetBoundsWithPauses(const TMarkerSequence& markers,
                                                const TRenderOptions& options);
// The same for every region of the list, in place.
void ExtendRegionsOverPauses(const TMarkerSequence& markers, std::vector<TAudioRegion>& regions, bool before,
                             bool after);
