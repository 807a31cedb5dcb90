#include "engine/processing/TPlaybackOutputPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/IPlaybackDevice.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TSampleFormat.h"

#include <QMutexLocker>

TPlaybackOutputPlugin::TPlaybackOutputPlugin(CBQueueDispatcher callback, void* userData)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  SetPluginRef(PlaybackOutputRef());
}

int TPlaybackOutputPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32&, qint32&)
{
  m_engine.Take();
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  return 0;
}

int TPlaybackOutputPlugin::OnFormatChange(int, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = 0;
  return 0;
}

int TPlaybackOutputPlugin::OnRemoveElement()
{
  m_engine.Release();
  return 0;
}

int TPlaybackOutputPlugin::GetLatency()
{
  TPlaybackEngine* engine = m_engine.Get();
  return engine ? engine->GetOutputLatency() : 0;
}

int TPlaybackOutputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  TChainLatency latency;
  if (!CallHost(kHostGetChainLatency, &latency))
    return -1;
  m_written = 0;
  m_drained = false;
  // A chain opened before the engine existed takes it now.
  m_engine.Take();
  TPlaybackEngine* engine = m_engine.Get();
  if (!engine)
    return -1;
  // Read under the engine lock: a document that goes waits for the engine to
  // let go of it, which the lock keeps from happening meanwhile.
  int documentRate = 0;
  int documentChannels = 0;
  TChannelSet documentChannelSet;
  {
    QMutexLocker lock(engine->GetMutex());
    if (const TAudioObject* document = engine->m_request.document.data()) {
      documentRate = document->GetSampleRate();
      documentChannels = document->GetChannelCount();
      documentChannelSet = document->ChannelSet();
    }
  }
  const double ratio =
      documentRate > 0 && latency.outputRate > 0 ? double(documentRate) / double(latency.outputRate) : 1.0;
  const int channels = m_inputChannels > 0 ? m_inputChannels : 2;
  const int bits = NormalizeBitDepth(engine->GetDevice().GetOutputBits());
  TSamplePattern device(SampleFormatCodeFromBits(bits, false, false), channels, true, m_sampleRate);
  if (documentChannels == channels)
    device.ChannelSet() = documentChannelSet;
  if (!engine->PrepareStream(&device, ratio))
    return -1;
  // A chain rearranged while playing goes on where it stopped.
  if (CallHost(kHostIsRearranging) == 1)
    engine->Relocate(m_lastStop);
  return 0;
}

int TPlaybackOutputPlugin::OnStopProcessing(FnCollectFlushedSamples, void*)
{
  if (TPlaybackEngine* engine = m_engine.Get()) {
    m_lastStop = engine->GetPosition();
    engine->TerminateRecording();
  }
  return 0;
}

int TPlaybackOutputPlugin::Process(TAudioBlockBuffer& block, int)
{
  AssertThreadRole(EThreadRole::kAudioQueue);
  TPlaybackEngine* engine = m_engine.Get();
  const int frames = block.frames;
  if (!engine)
    return -1019;
  const qint64 expected = PlaybackExpectedOutput().load();
  if (m_drained && expected != 0) {
    // Past the end nothing is played: the input's silence only carries the
    // last frames through the meters' delay lines, which hold back as many
    // frames as the device still has to play (the output latency).
    m_flushed += frames;
    if (m_flushed >= GetLatency())
      PlaybackExpectedOutput().store(0);
    return frames;
  }
  if (!engine->WriteBlock(block.inputs, m_inputChannels, frames))
    // A stop closes the stream under the block in hand: that is the end
    // that was asked for, no fault.
    return engine->IsStopping() ? kProcessQuietStop : -1019;
  m_written += frames;
  TPlaybackStream& stream = engine->GetStream();
  if (stream.GetStatusWord() != 0 && !stream.IsFinishing()) {
    CallHost(kHostNotify);
    stream.ClearStatusWord();
  }
  if (expected != 0 && m_written >= expected) {
    stream.Drain(frame_t(expected));
    m_drained = true;
    // Everything came out. The input delivers nothing more once the meters
    // have measured the frames the device plays last.
    m_flushed = m_written - expected;
    if (m_flushed >= GetLatency())
      PlaybackExpectedOutput().store(0);
  }
  return frames;
}
