/*
 * Defines the one shared hook object that the header declares extern.
 */
#include "engine/plugins/qbx3/QbxRemoteControlHooks.h"

THook<IQbxRemoteControl> g_qbxRemoteControlHook("engine/plugins/qbx3: remote control");
