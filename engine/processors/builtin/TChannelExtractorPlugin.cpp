/*
 * Reduces a stream to one channel by copying the chosen input channel into the first work channel.
 * The choice lives in the element's own parameter set and is mirrored in m_right, which Process
 * reads under the lock.
 */
#include "engine/processors/builtin/TChannelExtractorPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>

TChannelExtractorPlugin::TChannelExtractorPlugin(CBQueueDispatcher callback, void* userData,
                                                 const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
  // KeepsRight reads the choice without clearing the changed mark, which GetValue would do.
  m_right = m_own.KeepsRight() ? 1 : 0;
}

int TChannelExtractorPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_inputRate = m_sampleRate = sampleRate;
  // The incoming count has to be saved before channels is overwritten with the output count below.
  m_inputChannels = channels;
  m_outputChannels = 1;
  Lock();
  m_right = m_own.KeepsRight() ? 1 : 0;
  Unlock();
  channels = 1;
  reserved = 0;
  return 0;
}

int TChannelExtractorPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&,
                                            qint32&)
{
  if (inputChannels > 2)
    return kErrorInputChannels;
  outputChannels = 1;
  return 0;
}

int TChannelExtractorPlugin::Process(TAudioBlockBuffer& block, int)
{
  if (Handle().IsBypassed())
    return block.frames;
  Lock();
  // Never a channel the block does not carry.
  const int available = std::min<int>(m_inputChannels, block.channels);
  // With a single channel the right one does not exist, so the left is taken whatever the setting.
  const int source = m_right && available > 1 ? 1 : 0;
  float** in = block.inputs;
  float** out = block.Work();
  // The left channel processed in place is already where it belongs. The length is held within the
  // block's capacity, and a negative count copies nothing.
  if (in && out && available > 0 && (source != 0 || in != out))
    std::copy_n(in[source], std::clamp(block.frames, 0, block.capacity), out[0]);
  Unlock();
  return block.frames;
}

void TChannelExtractorPlugin::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming || !incoming->NeedsApply(TChannelExtractorOpcodes::kLeftOrRight))
    return;
  const double value = incoming->GetValue(TChannelExtractorOpcodes::kLeftOrRight);
  Lock();
  // Going through the own set reduces the value to 0 or 1 before m_right takes it.
  m_own.SetValue(TChannelExtractorOpcodes::kLeftOrRight, value);
  m_right = m_own.KeepsRight() ? 1 : 0;
  Unlock();
}

void TChannelExtractorPlugin::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target || !target->NeedsReadBack(TChannelExtractorOpcodes::kLeftOrRight))
    return;
  Lock();
  target->SetValue(TChannelExtractorOpcodes::kLeftOrRight, m_right);
  Unlock();
}
