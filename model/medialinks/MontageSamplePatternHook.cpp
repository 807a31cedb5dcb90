/*
 * Defines the shared service object that MakeCandidate asks about montage files.
 */
#include "model/medialinks/MontageSamplePatternHook.h"

TProvidedService<IMontageSamplePatternHook>
    g_montageSamplePatterns("model/medialinks: montage sample patterns");
