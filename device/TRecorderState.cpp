/*
 * Keeps two process-wide flags as function-local statics, each created false on first use.
 */
#include "device/TRecorderState.h"

std::atomic<bool>& RecordingActive()
{
  static std::atomic<bool> active{false};
  return active;
}

std::atomic<bool>& MonitorOnlySession()
{
  static std::atomic<bool> monitorOnly{false};
  return monitorOnly;
}
