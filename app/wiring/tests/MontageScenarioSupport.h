#pragma once

// What the montage scenarios share: the montage view the user works in, and
// a new montage made on the New page as the user makes one.

class TMontage;
class TMontageView;

namespace TRunningProgram {

TMontageView* ActiveMontageView();
// Null when the New page did not make one.
TMontage* NewMontage();

} // namespace TRunningProgram
