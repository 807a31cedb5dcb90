#pragma once

class TMontage;

// A clip's own colour index overrides its track's colour. With a track
// index of 0 or more, the clips of that track lose their own colours; with
// a colour other than 0, the clips of that colour lose theirs (a colour
// scheme taken away). Every clip that keeps its own colour then shows it.
void ResetClipColorOverrides(TMontage& montage, int track, int colour);
