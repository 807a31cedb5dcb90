#include "model/file/TPeakFileSignaler.h"

TPeakFileSignaler::TPeakFileSignaler()
{
  qRegisterMetaType<TError>();
}

TPeakFileSignaler& TPeakFileSignaler::Instance()
{
  static TPeakFileSignaler signaler;
  return signaler;
}
