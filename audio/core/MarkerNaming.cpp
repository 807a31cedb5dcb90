/*
 * Defines the global marker naming hook, which is declared as optional.
 */
#include "audio/core/MarkerNaming.h"

THook<IMarkerNamingHook> g_markerNamingHook("MarkerNaming", EHookNeed::kOptional);
