/*
 * Follows the processor from the controller's side: the "activated" message brings the sample
 * rate, and a processor state is replayed into the parameters. The stream has the layout that
 * TAbstractQbx3Processor::getState writes, a 32-bit count and then that many doubles.
 */
#include "engine/plugins/qbx3/gain/TAbstractQbx3Controller.h"

#include <cstring>

ResultCode TAbstractQbx3Controller::notify(Qbx::IMessage* message)
{
  if (message && message->getMessageID() && std::strcmp(message->getMessageID(), "activated") == 0) {
    double rate = 0;
    if (Qbx::IAttributeList* attributes = message->getAttributes();
        attributes && attributes->getFloat("SampleRate", rate) == resultOk)
      m_sampleRate = rate;
    return resultOk;
  }
  return Qbx::EditController::notify(message);
}

ResultCode TAbstractQbx3Controller::setComponentState(IBStream* state)
{
  if (!state)
    return resultFalse;
  // Raised during the replay so that code reached from setParameterNormalized can ask
  // IsLoadingState; it is lowered again before afterSetState runs.
  ++m_loadingState;
  std::int32_t count = 0;
  std::int32_t done = 0;
  if (state->read(&count, sizeof count, &done) == resultOk && done == sizeof count) {
    for (std::int32_t i = 0; i < count; ++i) {
      double value = 0;
      // A short stream keeps what was read: with a count of 3 but two values, parameters 0 and 1
      // are set and the answer is still resultOk.
      if (state->read(&value, sizeof value, &done) != resultOk || done != sizeof value)
        break;
      setParameterNormalized(static_cast<Qbx::ParamID>(i), value);
    }
  }
  --m_loadingState;
  afterSetState();
  return resultOk;
}
