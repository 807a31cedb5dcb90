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
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  return 0;
}

int TPlaybackOutputPlugin::OnFormatChange(int, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = 0;
  return 0;
}

int TPlaybackOutputPlugin::GetLatency()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine ? engine->GetOutputLatency() : 0;
}

int TPlaybackOutputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  TChainLatency latency;
  if (!CallHost(kHostGetChainLatency, &latency))
    return -1;
  m_written = 0;
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine)
    return -1;
  TAudioObject* document = nullptr;
  {
    QMutexLocker lock(engine->GetMutex());
    document = engine->m_request.document.data();
  }
  const double ratio = document && latency.outputRate > 0
                           ? double(document->GetSampleRate()) / double(latency.outputRate)
                           : 1.0;
  const int channels = m_inputChannels > 0 ? m_inputChannels : 2;
  const int bits = NormalizeBitDepth(engine->GetDevice().GetOutputBits());
  TSamplePattern device(SampleFormatCodeFromBits(bits, false, false), channels, true, m_sampleRate);
  if (document && document->GetChannelCount() == channels)
    device.ChannelSet() = document->ChannelSet();
  if (!engine->PrepareStream(&device, ratio))
    return -1;
  // A chain rearranged while playing goes on where it stopped.
  if (CallHost(kHostIsRearranging) == 1)
    engine->Relocate(m_lastStop);
  return 0;
}

int TPlaybackOutputPlugin::OnStopProcessing(FnCollectFlushedSamples, void*)
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine()) {
    m_lastStop = engine->GetPosition();
    engine->TerminateRecording();
  }
  return 0;
}

int TPlaybackOutputPlugin::Process(TAudioBlockBuffer& block, int)
{
  AssertThreadRole(EThreadRole::kAudioQueue);
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  const int frames = block.frames;
  if (!engine || !engine->WriteBlock(block.inputs, m_inputChannels, frames))
    return -1019;
  m_written += frames;
  TPlaybackStream& stream = engine->GetStream();
  if (stream.GetStatusWord() != 0 && !stream.IsFinishing()) {
    CallHost(kHostNotify);
    stream.ClearStatusWord();
  }
  const qint64 expected = PlaybackExpectedOutput().load();
  if (expected != 0 && m_written >= expected) {
    stream.Drain(frame_t(expected));
    // Everything came out: the input delivers nothing more.
    PlaybackExpectedOutput().store(0);
  }
  return frames;
}
