/*
 * Describes a task's expected output by its first format (index 0): a lone file by title, then
 * path; otherwise the union's display name.
 */
#include "engine/batch/TTaskParameterSupplier.h"

#include "engine/batch/TVirtualTask.h"

QString TTaskParameterSupplier::GetOutputDisplayText(const TVirtualTask& task)
{
  const TFileNameUnion output = GetOutputUnion(task.Source(), 0);
  return output.Count() == 1 ? output.FileName(0).GetAsTitleExThenPath() : output.GetDisplayName();
}
