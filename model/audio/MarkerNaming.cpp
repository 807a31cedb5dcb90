/*
 * Defines the one hook object that callers share, constructed as optional.
 */
#include "model/audio/MarkerNaming.h"

THook<IMarkerNamingHook> g_markerNamingHook("MarkerNaming", EHookNeed::kOptional);
