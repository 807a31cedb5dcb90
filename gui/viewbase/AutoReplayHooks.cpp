/*
 * Defines the one hook object that the header declares for all views.
 */
#include "gui/viewbase/AutoReplayHooks.h"

THook<IAutoReplayHook> g_autoReplayHook("gui/viewbase: auto replay");
