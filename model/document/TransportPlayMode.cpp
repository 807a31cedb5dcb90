/*
 * Holds the one process-wide transport play state, built on first use.
 */
#include "model/document/TransportPlayMode.h"

TTransportPlayMode& TransportPlayMode()
{
  static TTransportPlayMode mode;
  return mode;
}
