#pragma once

#include <cstdint>
#include <ctime>

// The moment `milliseconds` from now on `clock`, as the timed POSIX waits take it.
timespec DeadlineAfter(clockid_t clock, std::int32_t milliseconds);
