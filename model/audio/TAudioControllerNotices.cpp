/*
 * Makes the one shared notices object on first use.
 */
#include "model/audio/TAudioControllerNotices.h"

TAudioControllerNotices& TAudioControllerNotices::Instance()
{
  static TAudioControllerNotices notices;
  return notices;
}
