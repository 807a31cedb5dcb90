/*
 * Defines the global THook instance for IAutoReplayHook, built with its label.
 */
#include "ui/workspace/viewbase/AutoReplayHooks.h"

THook<IAutoReplayHook> g_autoReplayHook("viewbase: auto replay");
