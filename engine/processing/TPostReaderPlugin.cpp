/*
 * Wraps an optional inner processor as one node of the audio queue. Insert, start, stop, format
 * and final calls reach the inner processor whether it is enabled or not; the start's flag only
 * decides if Process hands it the blocks. Without an inner processor the node takes over the
 * format it is given and copies input to output.
 */
#include "engine/processing/TPostReaderPlugin.h"

#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <cstring>

namespace {

// Copies the input to the output when they are separate buffers.
void PassThrough(TAudioBlockBuffer& block, int channels)
{
  // Without an output list, or with the same list, the samples are already in place.
  if (!block.outputs || block.outputs == block.inputs)
    return;
  // Different lists may still share single channel buffers, so each pair is compared before
  // memcpy, which must not get overlapping memory. A block of 256 frames copies 1024 bytes per
  // channel.
  for (int c = 0; c < channels; ++c)
    if (block.outputs[c] != block.inputs[c])
      std::memcpy(block.outputs[c], block.inputs[c], size_t(block.frames) * sizeof(float));
}

} // namespace

TPostReaderPlugin::TPostReaderPlugin(CBQueueDispatcher callback, void* userData,
                                     std::unique_ptr<TAbstractAudioQueueElement> inner)
    : TAbstractAudioQueueElement(callback, userData, 0), m_inner(std::move(inner))
{
  SetPluginRef(PostReaderRef());
}

int TPostReaderPlugin::Process(TAudioBlockBuffer& block, int flags)
{
  // The flag is 0 until a start sets it, so blocks before that pass through unprocessed.
  if (m_inner && m_enabled)
    return m_inner->Process(block, flags);
  PassThrough(block, m_outputChannels);
  return block.frames;
}

int TPostReaderPlugin::ProcessFinal(TAudioBlockBuffer& block)
{
  return m_inner ? m_inner->ProcessFinal(block) : 0;
}

int TPostReaderPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags)
{
  if (m_inner)
    return m_inner->OnInsertElement(sampleRate, channels, reserved, flags);
  // Input and output get the same rate and channel count; PassThrough later copies as many
  // channels as are stored here.
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  return 0;
}

int TPostReaderPlugin::OnRemoveElement()
{
  return m_inner ? m_inner->OnRemoveElement() : 0;
}

int TPostReaderPlugin::OnStartProcessing(const TAudioQueueContext* context, int value)
{
  // The start record's first byte switches the inner processor on.
  m_enabled = context ? context->byte1 : 0;
  return m_inner ? m_inner->OnStartProcessing(context, value) : 0;
}

int TPostReaderPlugin::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  return m_inner ? m_inner->OnStopProcessing(collect, data) : 0;
}

int TPostReaderPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate,
                                      qint32& reserved, qint32& flags)
{
  if (m_inner)
    return m_inner->OnFormatChange(inputChannels, outputChannels, sampleRate, reserved, flags);
  outputChannels = inputChannels;
  return 0;
}
