#pragma once

// What every command slot of the wave control does first: it hands its
// state to the registry, which records it and answers whether the call is
// the execution. A call without a registry executes when enabled.

#include "gui/appkit/TActionRegistry.h"

inline bool ExecutesCommand(const TActionRegistry* ar, bool enabled, bool checked = false,
                            const QString* text = nullptr)
{
  return ar ? ar->IsExecuteContext(enabled, checked, text) : enabled;
}
