/*
 * Reads the steady clock in whole milliseconds, in 64 bits or cut to 32.
 */
#include "foundation/core/GetMacMilliseconds.h"

#include <chrono>

int64_t GetMacMilliseconds()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint32_t GetMsCount32()
{
  // Across a wrap, 5 - 4294967290 still gives 11 in unsigned arithmetic.
  return static_cast<uint32_t>(GetMacMilliseconds());
}
