#pragma once

#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/TWaveStyle.h"

#include <vector>

// The colours of the factory themes (Light, Dark, Black and the previous
// major version's), from which the build writes the compiled-in style files.
std::vector<TWaveStyle> FactoryWaveStyles(int theme);
TMontageViewOptions FactoryMontageColors(int theme);
