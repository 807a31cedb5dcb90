#pragma once

#include "model/audio/AudioTypes.h"

#include <QVector>

class TMarkerSequence;

// Where the audio of a rendering goes when it replaces several ranges of a
// document that were rendered one after the other. The rendering's length
// may differ from the ranges' (a time stretch, a resampling): each range
// then gets its share of the result, scaled by rendered / expected, and the
// ranges after it move by what it grew.
struct TRangeReplacement
{
  frame_t sourceFirst = 0; // in the rendered audio
  frame_t sourceLast = -1;
  frame_t targetFirst = 0; // in the document, as it stands when this range is replaced
  frame_t targetLast = -1;
};

QVector<TRangeReplacement> PlanRangeReplacements(const QVector<TFrameRange>& ranges, frame_t expected,
                                                 frame_t rendered);

// Lets the markers of the replaced audio follow a change of length: with
// ranges, the markers of each range (from the last to the first) are
// stretched to its share of the result; without, those of first..last.
// Answers whether anything was stretched (nothing when the lengths agree).
bool StretchMarkersForRendering(TMarkerSequence& markers, const QVector<TFrameRange>& ranges, frame_t first,
                                frame_t last, frame_t expected, frame_t rendered);
