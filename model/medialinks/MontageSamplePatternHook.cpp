#include "model/medialinks/MontageSamplePatternHook.h"

TProvidedService<IMontageSamplePatternHook> g_montageSamplePatterns;
