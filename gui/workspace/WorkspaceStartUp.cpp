/*
 * Keeps one shared set of start-up steps and skips empty ones, as calling an empty std::function
 * throws.
 */
#include "gui/workspace/WorkspaceStartUp.h"

TWorkspaceStartUpSteps& WorkspaceStartUpSteps()
{
  static TWorkspaceStartUpSteps steps;
  return steps;
}

void RunStartUpStep(const std::function<void()>& step)
{
  if (step)
    step();
}
