#pragma once

#include "engine/master/TAudioQueuePreset.h"

// The master section of a first start, before any state of an earlier run
// exists: no effect plug-ins, the master level switched on and neutral, the
// built-in dither switched off, stereo at 44.1 kHz, every part included.
TAudioQueuePreset BuiltInStartupPreset();
