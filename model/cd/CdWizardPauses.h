#pragma once

// Applying a montage's CD wizard settings to its clips: the first CD track
// moves to the start, and each later track gets the wanted pause before it
// (a fixed pause, or its own rounded to whole seconds), as one undo step.

#include "foundation/core/TOperation.h"

class TCdWizardSettings;
class TMontage;

// Nothing to change when nothing moved (pauses not adjusted, or the clips
// already where the settings want them); refused, the clips stay.
[[nodiscard]] TSubmitResult ApplyCdWizardSettings(TMontage& montage, const TCdWizardSettings& settings);
