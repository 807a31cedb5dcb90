#include "model/medialinks/MontageSamplePatternHook.h"

THook<IMontageSamplePatternHook> g_montageSamplePatternHook("model/medialinks: montage sample pattern",
                                                            EHookNeed::kOptional);
