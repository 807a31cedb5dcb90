/*
 * Creates the program's one notices object on the first call to Instance.
 */
#include "model/document/TWaveTransportNotices.h"

TWaveTransportNotices& TWaveTransportNotices::Instance()
{
  static TWaveTransportNotices notices;
  return notices;
}
