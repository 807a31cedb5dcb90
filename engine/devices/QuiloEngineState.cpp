/*
 * Holds the one engine state object, built on first use.
 */
#include "engine/devices/QuiloEngineState.h"

TQuiloEngineState& QuiloEngineState()
{
  static TQuiloEngineState state;
  return state;
}
