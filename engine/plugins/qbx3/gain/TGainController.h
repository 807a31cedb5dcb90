#pragma once

#include "engine/plugins/qbx3/gain/TAbstractQbx3Controller.h"

namespace Gain {

// The controller of the built-in "Gain" plug-in: its one parameter "Gain",
// -24 to +12 dB.
class TGainController : public TAbstractQbx3Controller
{
public:
  ResultCode initialize(FUnknown* context) override;

  // Made by the plug-in factory, with one reference.
  static FUnknown* Create(void* context);
};

} // namespace Gain
