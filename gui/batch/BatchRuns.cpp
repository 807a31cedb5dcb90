/*
 * Creates the shared object on the first call and returns the same one afterwards.
 */
#include "gui/batch/BatchRuns.h"

TBatchRuns& BatchRuns()
{
  static TBatchRuns runs;
  return runs;
}
