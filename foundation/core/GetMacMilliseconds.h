#pragma once

#include <cstdint>

// Milliseconds of a monotonic clock (it never jumps with the wall clock), for
// measuring durations and time-outs.
int64_t GetMacMilliseconds();

// The low 32 bits of the same clock; wraps after about 49 days, so compare
// two readings by their unsigned difference.
uint32_t GetMsCount32();
