#pragma once

// A montage read as an audio CD: every audio clip is one track, in the
// order of their starts, and the silence between two clips is the pause
// before the next track. With a CD frame granularity G > 0 the tracks start
// and end on frame boundaries; clips that overlap meet in the middle of
// their overlap.

#include "foundation/variables/TCdTrackVariables.h"
#include "model/audio/AudioTypes.h"

#include <QVector>

#include <memory>

class TClip;
class TMontage;
class TCdTrackList;

struct TCdTrackSpan
{
  TClip* clip = nullptr;    // the audio clip of the track (not owned)
  frame_t start = 0;        // first sample of the track
  frame_t end = 0;          // first sample after the track
  qint32 pause = 0;         // silence before the track
  QVector<frame_t> indexes; // sub-index positions: none in a list built here
  qint32 later = 0;         // 0 for the first track, 1 for every later one
};
using TCdTrackSpans = QVector<TCdTrackSpan>;

// Replaces the list by the montage's CD tracks, quantised to the
// granularity (0: not quantised). The first track's pause is its start when
// the montage's first-track pause is on, else 0.
void CollectCdTracks(const TMontage& montage, TCdTrackSpans& list, int granularity);
// The same at the granularity of the montage's disc mode.
TCdTrackSpans CollectCdTracks(const TMontage& montage);
// The granularity of the montage's own disc mode.
int GetMontageCdFrameGranularity(const TMontage& montage);

// The tracks as the list rendering and writing take, with the montage's
// UPC/EAN code and a copy of its CD write targets; the caller owns it.
std::unique_ptr<TCdTrackList> CreateCdTrackList(const TMontage& montage, int granularity);

// The CD data of the texts about the montage's frames of the range: the
// montage's own (TMontage::GetCdVariables), the number of its CD tracks
// and, when the start of exactly one CD track lies in the range, that
// track: its 0-based index, its CD-Text, its clip's name as title and its
// ISRC when it has one. A range over several tracks (the whole disc) names
// none.
TCdTrackVariables MontageCdVariablesOfRange(const TMontage& montage, const TFrameRange& range);
