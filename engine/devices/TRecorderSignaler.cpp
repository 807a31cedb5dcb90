#include "engine/devices/TRecorderSignaler.h"

TRecorderSignaler::TRecorderSignaler()
{
  qRegisterMetaType<TError>();
}

TRecorderSignaler& TRecorderSignaler::Instance()
{
  static TRecorderSignaler signaler;
  return signaler;
}
