/*
 * One shared signaler announces a device fault first, then passes its error to ReportFailure.
 */
#include "engine/devices/TRecorderSignaler.h"

TRecorderSignaler& TRecorderSignaler::Instance()
{
  static TRecorderSignaler signaler;
  return signaler;
}

void TRecorderSignaler::ReportDeviceFault(TError error)
{
  emit SignalDeviceFault();
  ReportFailure(std::move(error));
}
