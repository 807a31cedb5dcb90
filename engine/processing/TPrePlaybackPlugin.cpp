/*
 * A node that leaves the audio unchanged and carries the smart bypass values. The constructor
 * copies them from the shared settings and the destructor writes them back, so a change made
 * through SetGain reaches the settings only when the node is destroyed.
 */
#include "engine/processing/TPrePlaybackPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/SmartBypassSettings.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <cstring>

TPrePlaybackPlugin::TPrePlaybackPlugin(CBQueueDispatcher callback, void* userData)
    : TAbstractAudioQueueElement(callback, userData, 0), m_gain(SmartBypassSettings().gain),
      m_corr(SmartBypassSettings().corr), m_timeRes(SmartBypassSettings().timeRes)
{
  SetPluginRef(PrePlaybackRef());
}

TPrePlaybackPlugin::~TPrePlaybackPlugin()
{
  TSmartBypassSettings& settings = SmartBypassSettings();
  settings.gain = m_gain;
  settings.corr = m_corr;
  settings.timeRes = m_timeRes;
}

int TPrePlaybackPlugin::Process(TAudioBlockBuffer& block, int)
{
  // In-place blocks need no copy, and a channel whose input and output are the same buffer is
  // skipped.
  if (block.outputs && block.outputs != block.inputs)
    for (int c = 0; c < m_outputChannels; ++c)
      if (block.outputs[c] != block.inputs[c])
        std::memcpy(block.outputs[c], block.inputs[c], size_t(block.frames) * sizeof(float));
  return block.frames;
}

int TPrePlaybackPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32&, qint32&)
{
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  return 0;
}

int TPrePlaybackPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  TChainLatency latency;
  // The start succeeds only if the host answers the latency request; a zero answer becomes -1.
  return CallHost(kHostGetChainLatency, &latency) ? 0 : -1;
}

int TPrePlaybackPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = inputChannels;
  return 0;
}
