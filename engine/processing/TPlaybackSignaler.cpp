/*
 * The first call makes the signaler; later calls answer the same object.
 */
#include "engine/processing/TPlaybackSignaler.h"

TPlaybackSignaler& TPlaybackSignaler::Instance()
{
  static TPlaybackSignaler signaler;
  return signaler;
}
