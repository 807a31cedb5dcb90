/*
 * Holds the one notice object, created on first use.
 */
#include "engine/montage/MontageStreamNotices.h"

TMontageStreamNotices& TMontageStreamNotices::Instance()
{
  static TMontageStreamNotices notices;
  return notices;
}
