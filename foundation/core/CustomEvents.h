#pragma once

#include <QEvent>

// The event type registered under a name: the first call for a name
// registers a new Qt event type, every later call (from any thread) answers
// the same type. Names are compared exactly.
QEvent::Type RegisterNewCustomEventType(const char* name);

// The type of the event a thread posts to itself just before it enters its
// event loop, so that the thread's own code runs once the loop is running.
QEvent::Type EvLoopEntered();
