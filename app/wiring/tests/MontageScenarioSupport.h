#pragma once

// What the montage scenarios share: the montage view the user works in, and
// a new montage made on the New page as the user makes one.

class TMontage;
class TMontageView;

namespace TRunningProgram {

TMontageView* ActiveMontageView();
// Null when the New page did not make one.
TMontage* NewMontage();
// Closes the active montage, answering its question with Don't Save, then
// every document (the files its clips play after it).
void CloseMontageWithoutSaving();

} // namespace TRunningProgram
