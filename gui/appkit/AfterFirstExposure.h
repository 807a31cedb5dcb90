#pragma once
// Work that waits until a window is on screen: it runs once the window has
// been exposed (and has painted, as Qt paints in the exposure's handling),
// from the event loop, at the latest after a second. Work that the user
// would not see done sooner goes after the first picture this way rather
// than before it.
#include <functional>

class QWidget;

// The window's native window is made when it has none; the work goes with
// the window when the window goes first.
void RunAfterFirstExposure(QWidget* window, std::function<void()> work);
