/*
 * Holds the program's one notice object, created on first use.
 */
#include "foundation/core/TFileOperationNotices.h"

TFileOperationNotices& TFileOperationNotices::Instance()
{
  static TFileOperationNotices notices;
  return notices;
}
