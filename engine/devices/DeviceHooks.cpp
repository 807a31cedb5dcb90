/*
 * Defines the hook object through which device code reaches the sequencer link.
 */
#include "engine/devices/DeviceHooks.h"

THook<ISequencerDriverHook> g_sequencerDriverHook("engine/devices: sequencer driver request");
