/*
 * Creates the one shared signaler on the first call to Instance.
 */
#include "gui/waveview/TWaveViewWindowSignaler.h"

TWaveViewWindowSignaler& TWaveViewWindowSignaler::Instance()
{
  static TWaveViewWindowSignaler signaler;
  return signaler;
}
