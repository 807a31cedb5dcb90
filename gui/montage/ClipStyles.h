#pragma once

// Clip colours from the colour styles of the montage colour set: the first
// of the styles 1 to 20 whose condition the clip meets colours it, unless
// its colour was set by hand.

class TClip;
class TMontage;

// True when the clip's colour changed. A style's condition holds when every
// test it switches on passes and at least one does: words of the clip's
// name, and, for a clip playing an audio file, the file's extension ("mon"
// for a braced name), rate and bits; the channel count is the clip's
// track's. With no style met, a colour that came from a style goes back
// to 0.
bool ApplyClipStyle(TClip& clip, const TMontage& montage);
