/*
 * Scales audio by one linear factor. The factor is worked out from the parameter's decibels in
 * updateParameters, and processAudio only multiplies by it, so no power is computed per sample.
 * initialize must run first, because it adds the buses and the value that updateParameters reads.
 */
#include "engine/plugins/qbx3/gain/TGainProcessor.h"

#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/gain/TDecibelParameter.h"

#include <bit>
#include <cmath>

namespace Gain {

TGainProcessor::TGainProcessor()
{
  setControllerClass(kControllerClassId);
}

FUnknown* TGainProcessor::Create(void*)
{
  return static_cast<Qbx::IAudioProcessor*>(new TGainProcessor);
}

ResultCode TGainProcessor::initialize(FUnknown* context)
{
  const ResultCode result = TAbstractQbx3Processor::initialize(context);
  if (result != resultOk)
    return result;
  addAudioInput(u"Audio inputs", 0x3, Qbx::kMain, 1);
  addAudioOutput(u"Audio outputs", 0x3, Qbx::kMain, 1);
  // The value must be in place at index 0 before updateParameters runs, which otherwise returns at
  // once and leaves the factor as it was.
  m_values.push_back(SharedGainParameter().info().defaultNormalizedValue);
  updateParameters();
  return resultOk;
}

ResultCode TGainProcessor::getBusInfo(Qbx::MediaType type, Qbx::BusDirection direction, std::int32_t index,
                                      Qbx::BusInfo& info)
{
  if (type != Qbx::kAudio || index != 0)
    return resultFalse;
  return TAbstractQbx3Processor::getBusInfo(type, direction, index, info);
}

ResultCode TGainProcessor::setBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                              SpeakerArrangement* outputs, std::int32_t outputCount)
{
  if (inputCount < 1 || outputCount < 1 || !inputs || !outputs)
    return resultFalse;
  // Only the number of speakers counts, not which ones: 0x3 against 0x3F is two against six and is
  // refused.
  if (std::popcount(inputs[0]) != std::popcount(outputs[0]))
    return resultFalse;
  takeArrangements(inputs[0], outputs[0]);
  return resultOk;
}

void TGainProcessor::updateParameters()
{
  if (m_values.empty())
    return;
  const double db = SharedGainParameter().toPlain(m_values[0]);
  // Exactly 1 at 0 dB, so samples pass unchanged; -6 dB gives about 0.501.
  m_gain = db == 0.0 ? 1.0f : static_cast<float>(std::pow(10.0, db / 20.0));
}

void TGainProcessor::processAudio(Qbx::ProcessData& data)
{
  if (data.inputCount < 1 || data.outputCount < 1 || !data.inputs || !data.outputs)
    return;
  const Qbx::AudioBusBuffers& in = data.inputs[0];
  const Qbx::AudioBusBuffers& out = data.outputs[0];
  if (!in.channelBuffers || !out.channelBuffers)
    return;
  // Output channels beyond the narrower bus are left as they are.
  const std::int32_t channels = std::min(in.channelCount, out.channelCount);
  const float gain = m_gain;
  for (std::int32_t c = 0; c < channels; ++c) {
    const float* from = static_cast<const float*>(in.channelBuffers[c]);
    float* to = static_cast<float*>(out.channelBuffers[c]);
    if (!from || !to)
      continue;
    for (std::int32_t i = 0; i < data.sampleCount; ++i)
      to[i] = from[i] * gain;
  }
}

} // namespace Gain
