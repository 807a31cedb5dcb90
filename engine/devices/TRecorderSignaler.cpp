#include "engine/devices/TRecorderSignaler.h"

TRecorderSignaler& TRecorderSignaler::Instance()
{
  static TRecorderSignaler signaler;
  return signaler;
}
