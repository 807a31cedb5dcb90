#pragma once

#include "foundation/base/plugins/QbxInterfaces.h"

#include <cstdint>

// What the component handler tells the wrapper of the plug-in it serves:
// an edit of the plug-in's editor, and the end of one.
class IQbx3Plugin
{
public:
  // Queues the change for the next processing block; answers 0.
  virtual std::int32_t OnPerformEdit(Qbx::ParamID id, Qbx::ParamValue normalized) = 0;
  virtual void OnEndEdit(Qbx::ParamID id) = 0;

protected:
  ~IQbx3Plugin() = default;
};
