#pragma once

#include "engine/plugins/scan/PluginScan.h"

// The start-up scan's request with the user's search settings applied:
// whether the shared folders are searched, the extra folders, the folder
// names to skip, and the pending request to clear the new marks, which this
// takes and resets (the next start no longer clears them). Main thread.
TPluginScanRequest TakePluginScanRequestFromSettings();
