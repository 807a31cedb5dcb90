#pragma once

// How a command, view action or dialog tells the user why what they asked
// for did not happen: the layers below return their TError (or emit it),
// and only the command that asked shows it.

#include "foundation/core/TResult.h"
#include "framework/appkit/TMessageBox.h" // ShowError: a stop box, nothing for a silent or cancelled error

// Shows the error of a failed result and the warnings of any; answers
// whether it succeeded.
template <class T> bool ShowIfFailed(const TResult<T>& result)
{
  if (!result)
    ShowError(result.Error());
  ShowWarnings(result.Warnings());
  return result.IsOk();
}
