/*
 * Holds the plug-in's values in m_values, indexed by parameter id, and fills them from state
 * streams and from the host's parameter changes. After either, updateParameters is called so that
 * values derived from them can follow. setupProcessing stores the setup whose sample rate
 * setActive reports to the peer, so it has to come before activation. The audio work itself is
 * left to processAudio.
 */
#include "engine/plugins/qbx3/gain/TAbstractQbx3Processor.h"

#include <bit>

TAbstractQbx3Processor::TAbstractQbx3Processor() : m_setup{0, Qbx::kSample32, 1024, 44100.0} {}

ResultCode TAbstractQbx3Processor::setActive(bool state)
{
  if (state) {
    // Without a message the activation still goes on. The rate sent is that of the last accepted
    // setup, or 44100 if there was none.
    if (IPtr<Qbx::IMessage> message = allocateMessage()) {
      message->setMessageID("activated");
      message->getAttributes()->setFloat("SampleRate", m_setup.sampleRate);
      if (m_peer)
        m_peer->notify(message.get());
    }
  }
  return Qbx::AudioEffect::setActive(state);
}

ResultCode TAbstractQbx3Processor::setState(IBStream* state)
{
  if (!state)
    return resultFalse;
  std::int32_t count = 0;
  std::int32_t done = 0;
  if (state->read(&count, sizeof count, &done) != resultOk || done != sizeof count)
    return resultFalse;
  // Both limits count: five stored values for a plug-in with three fill three, while two stored
  // values leave the third as it was. A negative count reads nothing.
  for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < m_values.size(); ++i) {
    double value = 0;
    if (state->read(&value, sizeof value, &done) != resultOk || done != sizeof value)
      break;
    m_values[static_cast<std::size_t>(i)] = value;
  }
  updateParameters();
  return resultOk;
}

ResultCode TAbstractQbx3Processor::getState(IBStream* state)
{
  if (!state)
    return resultFalse;
  // The count goes first so that a reader knows how many doubles follow; two values take 4 + 16 =
  // 20 bytes.
  std::int32_t count = static_cast<std::int32_t>(m_values.size());
  std::int32_t done = 0;
  if (state->write(&count, sizeof count, &done) != resultOk)
    return resultFalse;
  for (double value : m_values) {
    if (state->write(&value, sizeof value, &done) != resultOk)
      return resultFalse;
  }
  return resultOk;
}

ResultCode TAbstractQbx3Processor::setBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                                      SpeakerArrangement* outputs, std::int32_t outputCount)
{
  // An arrangement is a set of bits, and exactly two must be set: 0x3 passes, 0x1 and 0x7 do not.
  // A refusal leaves the buses unchanged.
  if (inputCount != 1 || outputCount != 1 || !inputs || !outputs || std::popcount(inputs[0]) != 2 ||
      std::popcount(outputs[0]) != 2)
    return resultFalse;
  takeArrangements(inputs[0], outputs[0]);
  return resultOk;
}

void TAbstractQbx3Processor::takeArrangements(SpeakerArrangement input, SpeakerArrangement output)
{
  // A bus that is absent or of another class casts to null and is passed over.
  if (auto* bus = FCast<Qbx::AudioBus>(this->bus(Qbx::kAudio, Qbx::kInput, 0)))
    bus->setArrangement(input);
  if (auto* bus = FCast<Qbx::AudioBus>(this->bus(Qbx::kAudio, Qbx::kOutput, 0)))
    bus->setArrangement(output);
}

ResultCode TAbstractQbx3Processor::setupProcessing(Qbx::ProcessSetup& setup)
{
  // A sample size that is refused leaves the earlier setup in force.
  if (canProcessSampleSize(setup.symbolicSampleSize) != resultOk)
    return resultFalse;
  m_setup = setup;
  return resultOk;
}

ResultCode TAbstractQbx3Processor::process(Qbx::ProcessData& data)
{
  if (Qbx::IParameterChanges* changes = data.inputParameterChanges) {
    const std::int32_t queues = changes->getParameterCount();
    for (std::int32_t q = 0; q < queues; ++q) {
      Qbx::IParamValueQueue* queue = changes->getParameterData(q);
      if (!queue)
        continue;
      // Only the last value of a block counts: there is no ramp inside it.
      std::int32_t offset = 0;
      double value = 0;
      const Qbx::ParamID id = queue->getParameterId();
      // Ids past the end of m_values are ignored. A queue of four points is read at index 3.
      if (id < m_values.size() && queue->getPoint(queue->getPointCount() - 1, offset, value) == resultOk)
        m_values[id] = value;
    }
    // One update after all queues, and before the audio, lets the whole block run with the new
    // values.
    if (queues > 0)
      updateParameters();
  }
  // A block without samples still takes its parameter changes above; only the audio work is
  // skipped.
  if (data.sampleCount > 0)
    processAudio(data);
  return resultOk;
}
