/*
 * Creates the controller and, once the base has initialized, gives it the gain parameter; a
 * failing base result is passed on and no parameter is added.
 */
#include "engine/plugins/qbx3/gain/TGainController.h"

#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/gain/TDecibelParameter.h"

namespace Gain {

FUnknown* TGainController::Create(void*)
{
  return static_cast<Qbx::IEditController*>(new TGainController);
}

ResultCode TGainController::initialize(FUnknown* context)
{
  const ResultCode result = TAbstractQbx3Controller::initialize(context);
  if (result != resultOk)
    return result;
  m_parameters.addParameter(NewGainParameter());
  return resultOk;
}

} // namespace Gain
