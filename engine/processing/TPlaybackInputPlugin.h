#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TPlaybackEngineHold.h"
#include "foundation/core/TMultithreadedObject.h"
#include "model/audio/TSamplePattern.h"

#include <QRecursiveMutex>

#include <atomic>
#include <memory>
#include <vector>

class TAudioObject;
class TSincResampler;

// The head of the playback queue: it pulls the playback engine's source
// block by block, then the chain's tail, then silence until the expected
// output has come out. The chain takes the source's rate and its channels,
// as many as the device plays, as the engine's own loop plays them; only a
// source at a rate the device cannot take is converted, to the device's
// rate, so that it plays at its own pitch and length. One node at a time is
// registered process-wide.
class TPlaybackInputPlugin : public TAbstractAudioQueueElement, public TMultithreadedObject
{
public:
  TPlaybackInputPlugin(CBQueueDispatcher callback, void* userData);
  ~TPlaybackInputPlugin() override;

  // The registered node, or null.
  static TPlaybackInputPlugin* Registered();
  void SetEndRequest(bool request) { m_endRequest.store(request); }

  int Dispatcher(int opcode, void* data, int value, void* extra) override;
  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override { return -1011; }
  void SetParameters(TRefOpcodes& parameters) override {}
  void GetParameters(TRefOpcodes& parameters) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  void OnOpcode69() override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }

  // The node's format for a source's: its channels up to what the device
  // plays (and the eight a block holds), 2 for none; its rate, 44100 for
  // none.
  static int ClampChannels(int channels);
  static int ClampRate(int rate);
  // The rate the node passes on for a source rate: the source's, unless the
  // device in use cannot take it, then the device's.
  static int OutputRateFor(int sourceRate);
  // The rate of the source being converted, 0 when none is.
  int GetConvertedRate() const { return m_converter ? m_sourceRate : 0; }

private:
  // The document playing, else the current one.
  static TAudioObject* FormatDocument();
  void TakeFormat(int rate, int channels);
  // Queue thread. Up to `frames` converted frames into out; -1 when the
  // source failed, 0 once the source and the converter are drained.
  int ReadConverted(const std::shared_ptr<class TSampleCollector>& collector, float** out, int frames);

  QRecursiveMutex m_mutex;
  TPlaybackEngineHold m_engine;
  TSamplePattern m_lastStarted{0x8105, 2, true, 44100};
  qint32 m_flags = 16;
  int m_tail = -1;
  bool m_running = false;
  // The source of the run, from its start to its stop.
  std::shared_ptr<class TSampleCollector> m_collector;
  qint64 m_delivered = 0;
  bool m_expectedComputed = false;
  std::atomic<bool> m_endRequest{false};
  // Read buffers for sources of more channels than the node passes on.
  std::vector<std::vector<float>> m_wide;
  std::vector<float*> m_widePointers;
  // Rate conversion: the source block as read, and what the converter made
  // of it that has not gone out yet.
  std::unique_ptr<TSincResampler> m_converter;
  int m_sourceRate = 0;
  bool m_sourceEnded = false;
  std::vector<std::vector<float>> m_read;
  std::vector<float*> m_readPointers;
  // The source frames read but not yet taken by the converter, which takes
  // its input in pieces of its own size.
  int m_readAt = 0;
  int m_readCount = 0;
  std::vector<std::vector<float>> m_converted;
  std::vector<float*> m_convertedPointers;
  int m_convertedStart = 0;
  int m_convertedEnd = 0;
};
