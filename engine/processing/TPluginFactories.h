#pragma once

#include "engine/processing/QueueRecords.h"

#include <functional>

class TPlugin;
class TPluginRef;
class TPluginUi;
class TRefOpcodes;

// The three factories a built-in processor registers: its element (from the
// host callback, the user data and the parameter set), its editor (from a
// parameter set and the identity) and its parameter set.
struct TPluginFactories
{
  using FnCreateElement = std::function<TPlugin*(CBQueueDispatcher, void* userData, TRefOpcodes* parameters)>;
  using FnCreateUi = std::function<TPluginUi*(TRefOpcodes* parameters, const TPluginRef& ref)>;
  using FnCreateOpcodes = std::function<TRefOpcodes*()>;

  FnCreateElement createElement;
  FnCreateUi createUi;
  FnCreateOpcodes createOpcodes;
};
