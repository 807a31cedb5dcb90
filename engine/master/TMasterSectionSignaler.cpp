/*
 * Provides the one signaler object, built when Instance is first called.
 */
#include "engine/master/TMasterSectionSignaler.h"

TMasterSectionSignaler& TMasterSectionSignaler::Instance()
{
  static TMasterSectionSignaler signaler;
  return signaler;
}
