#pragma once

#include "platform/zid/TActionRegistry.h"

#include <QString>

// How a wave control's command slot answers the action framework: the
// registry records the state and answers whether the call executes; a
// direct call without a registry executes when the command is enabled.
inline bool ExecutesCommand(const TActionRegistry* ar, bool enabled, bool checked = false,
                            const QString* text = nullptr)
{
  return ar ? ar->IsExecuteContext(enabled, checked, text) : enabled;
}
