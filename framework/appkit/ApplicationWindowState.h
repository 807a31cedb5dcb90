#pragma once
// What code below the windows (the plug-in host's platform interface, a
// save that hands a codec its window) may ask about the application's
// windows without naming a widget. Each answer is false (0) without a widget
// application. Main thread, except IsApplicationActive.
#include <cstdint>

// Whether an override cursor (the wait cursor) is shown.
bool IsOverrideCursorShown();
// Whether a window of the application is active, and whether it is modal.
bool HasActiveWindow();
bool IsActiveWindowModal();
// Whether the application is the active one of the desktop.
bool IsApplicationActive();
// The native id of the active window (made when it has none yet), as the
// format-library interface takes it; 0 without one.
int64_t ActiveWindowNativeId();
