/*
 * Holds the one shared engine state, constructed on first call.
 */
#include "device/QuiloEngineState.h"

TQuiloEngineState& QuiloEngineState()
{
  static TQuiloEngineState state;
  return state;
}
