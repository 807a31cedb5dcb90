#include "foundation/core/OnThrow.h"

#include "foundation/core/GuardedCall.h"

void ReportFailedUndoOnThrow()
{
  // Logged with the place; the step's own error is the one that goes on.
  (void)ReportCaughtAtBoundary("the undoing of a failed step");
}
