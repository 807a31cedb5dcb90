#pragma once

#include "foundation/base/plugins/QbxEditController.h"

// The base of the program's built-in controllers of version 3 of the
// plug-in standard: it takes the processor's state (its values by id) and
// hears the sample rate the processor was activated with.
class TAbstractQbx3Controller : public Qbx::EditController
{
public:
  // "activated" stores its "SampleRate"; other messages go to the base.
  ResultCode notify(Qbx::IMessage* message) override;
  // The processor's state: each value read sets the parameter whose id is
  // its position.
  ResultCode setComponentState(IBStream* state) override;

  double SampleRate() const { return m_sampleRate; }
  // Whether a component state is being taken just now.
  bool IsLoadingState() const { return m_loadingState > 0; }

protected:
  virtual void afterSetState() {}

  double m_sampleRate = 44100.0;
  std::int32_t m_loadingState = 0;
};
