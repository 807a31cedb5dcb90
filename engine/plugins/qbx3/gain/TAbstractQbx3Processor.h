#pragma once

#include "foundation/base/plugins/QbxAudioEffect.h"

#include <vector>

// The base of the program's built-in processors of version 3 of the plug-in
// standard: one stereo-or-wider audio path, the current normalized value of
// each parameter (by id) and a state made of those values. Derived
// processors supply the audio hook and, when values drive their arithmetic,
// the update hook.
class TAbstractQbx3Processor : public Qbx::AudioEffect
{
public:
  TAbstractQbx3Processor();

  // Switching on tells the controller the sample rate ("activated").
  ResultCode setActive(bool state) override;
  // Number of values (int32) and the values (double), native byte order.
  ResultCode setState(IBStream* state) override;
  ResultCode getState(IBStream* state) override;
  // One input and one output of two speakers each.
  ResultCode setBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                SpeakerArrangement* outputs, std::int32_t outputCount) override;
  ResultCode setupProcessing(Qbx::ProcessSetup& setup) override;
  // On the audio thread.
  ResultCode process(Qbx::ProcessData& data) override;

  const Qbx::ProcessSetup& Setup() const { return m_setup; }
  const std::vector<double>& Values() const { return m_values; }

  FOBJECT_CLASS_NAMED(Qbx::Component, "AudioEffect")

protected:
  // On the audio thread; only for blocks with samples.
  virtual void processAudio(Qbx::ProcessData& data) = 0;
  // After the values changed (state or a block's parameter changes).
  virtual void updateParameters() {}
  // Sets the arrangements of the first input and output bus.
  void takeArrangements(SpeakerArrangement input, SpeakerArrangement output);

  Qbx::ProcessSetup m_setup;
  std::vector<double> m_values;
};
