#pragma once
// What code below the windows (the plug-in host's platform interface) may
// ask about the application's windows without naming a widget. Each answer
// is false without a widget application. Main thread, except
// IsApplicationActive.

// Whether an override cursor (the wait cursor) is shown.
bool IsOverrideCursorShown();
// Whether a window of the application is active, and whether it is modal.
bool HasActiveWindow();
bool IsActiveWindowModal();
// Whether the application is the active one of the desktop.
bool IsApplicationActive();
