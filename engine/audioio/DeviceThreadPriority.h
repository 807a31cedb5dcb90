#pragma once

namespace Vantorell::Quilo {

// Called on a device's streaming thread: asks for first-in first-out
// real-time scheduling above the program's own real-time threads, as a
// sound card driver's callback thread runs. The device's pace is the clock
// the program's producers keep ahead of: at a time-shared priority, busy
// processes delay the callback and then let it take several buffers at
// once, which empties the play queue faster than any producer can fill it.
// Answers whether the system granted it; without the right to, the thread
// keeps its time-sharing priority.
bool TakeDeviceThreadPriority();

} // namespace Vantorell::Quilo
