#pragma once

// True on the thread that runs the application's event loop (the thread of
// the Qt application object, or, before one exists, the thread that started
// the program).
bool IsMainThread();
