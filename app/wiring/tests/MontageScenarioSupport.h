#pragma once

// What the montage scenarios share: the montage view the user works in, and
// a new montage made on the New page as the user makes one.

#include "model/audio/AudioTypes.h"

#include <vector>

class TClip;
class TMontage;
class TMontageView;
class TWave;

namespace TRunningProgram {

TMontageView* ActiveMontageView();
// Null when the New page did not make one.
TMontage* NewMontage();
// Closes the active montage's view, answering its question with Don't
// Save; false when the view stays.
bool CloseActiveMontageWithoutSaving();
// The same, then every document (the files its clips play after it).
void CloseMontageWithoutSaving();
// A clip of the whole audio file at the position, on the first track.
TClip* AddWholeFile(TMontage& montage, TWave& wave, frame_t start);
// What a rendering stream of the whole montage gives, frames interleaved.
std::vector<float> StreamOf(TMontage& montage);

} // namespace TRunningProgram
