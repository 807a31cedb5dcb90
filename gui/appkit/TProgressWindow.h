#pragma once
// The progress window of the operations of the layers below: an
// application-modal progress dialog whose Cancel the operation reads at its
// next report. Main thread.
#include "framework/appkit/IInteraction.h"

// The window for an operation that has lasted long enough to show it; none
// in a process without widgets (a test, a saving child), where a slow
// operation must not end it.
std::unique_ptr<IProgressDisplay> ShowProgressWindow(const TProgressStart& start);
