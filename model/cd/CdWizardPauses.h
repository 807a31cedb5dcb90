#pragma once

// Applying a montage's CD wizard settings to its clips: the first CD track
// moves to the start, and each later track gets the wanted pause before it
// (a fixed pause, or its own rounded to whole seconds), as one undo step.

class TCdWizardSettings;
class TMontage;

// False when nothing moved (pauses not adjusted, or the clips already
// where the settings want them).
bool ApplyCdWizardSettings(TMontage& montage, const TCdWizardSettings& settings);
