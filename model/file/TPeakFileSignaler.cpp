/*
 * Creates the one signaler on the first call, thread-safely.
 */
#include "model/file/TPeakFileSignaler.h"

TPeakFileSignaler& TPeakFileSignaler::Instance()
{
  static TPeakFileSignaler signaler;
  return signaler;
}
