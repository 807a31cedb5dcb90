/*
 * Creates the one notices object on the first Instance call.
 */
#include "model/document/TWavePlaybackNotices.h"

TWavePlaybackNotices& TWavePlaybackNotices::Instance()
{
  static TWavePlaybackNotices notices;
  return notices;
}
