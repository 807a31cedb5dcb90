#pragma once

// The mute, solo and routing state that follows from a montage's tracks:
// the solo track set with the mutes it implies, the tracks' mute flags in
// order, which tracks are routed into which, and which one counts as
// soloed. Main thread; the routing takes the montage lock.

#include <QList>

class TAudioTrack;
class TMontage;

// Solos the track (null: none), muting the others; the new mutes are one
// undoable step.
void SetSoloTrack(TMontage& montage, TAudioTrack* solo);
// The tracks' mute flags in track order (what a mute change records).
QList<bool> MutedTracks(const TMontage& montage);
// The derived state after a change of the tracks, a routing mode or a
// mute.
void UpdateTrackRouting(TMontage& montage);
void UpdateSoloFlags(TMontage& montage);
