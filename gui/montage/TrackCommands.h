#pragma once

// What the montage's track commands do to the focused track (or a given
// one), each as one undo step where it changes the document: mute, solo,
// add, move, delete, route and lock. Mid/side pairs move and go together.

class TMontage;

// A new track (1 mono, 2 stereo) after the focused one (after both tracks of
// a mid/side pair), or before it.
bool AddTrack(TMontage& montage, int channels, bool before);
// Deletes the track after the questions about its lock and its clips; a
// pair goes as a whole, and a montage of only the pair keeps a new stereo
// track.
bool DeleteTrack(TMontage& montage, int track);
// Moves the track one place (over a whole pair) up or down and focuses it.
bool MoveTrack(TMontage& montage, int track, bool up);
bool CanMoveTrack(const TMontage& montage, int track, bool up);
bool CanDeleteTrack(const TMontage& montage, int track);
bool ToggleTrackMute(TMontage& montage, int track);
bool SetTrackMute(TMontage& montage, int track, bool mute);
void ToggleTrackSolo(TMontage& montage, int track);
bool SetTrackRouting(TMontage& montage, int track, int mode);
void ToggleTrackLock(TMontage& montage, int track);
// Folds or unfolds the track; folding the last unfolded track first unfolds
// its nearest folded neighbour (below, else above). A one-track montage is
// not folded: the user is told.
bool SetTrackFolded(TMontage& montage, int track, bool folded);
