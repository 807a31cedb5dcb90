#pragma once

#include "engine/plugins/organize/EPluginContext.h"
#include "engine/processing/TPluginRegistry.h"

// Whether a registered plug-in is offered in a context: the user's
// settings for it (made with their defaults when it has none) and fixed
// rules on type codes, categories and a few particular plug-ins. The menus
// pass excludeOffline true, the recently used lists false. Main thread.
bool IsPluginAllowedInContext(const TPluginInfo& entry, EPluginContext context, bool excludeOffline);
