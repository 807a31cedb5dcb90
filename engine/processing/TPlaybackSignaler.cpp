#include "engine/processing/TPlaybackSignaler.h"

TPlaybackSignaler::TPlaybackSignaler()
{
  qRegisterMetaType<TError>();
}

TPlaybackSignaler& TPlaybackSignaler::Instance()
{
  static TPlaybackSignaler signaler;
  return signaler;
}
