#pragma once

#include "engine/plugins/host/IHostedPluginInstance.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "foundation/dsp/TAudioStreamSplitter.h"

#include <memory>
#include <vector>

// The element that runs one hosted plug-in in an audio queue. It keeps the
// plug-in's latency out of the signal (the first output frames are dropped
// and the last ones flushed when an offline pass stops), hands the plug-in
// blocks of at most the block size, and moves its state through its own
// parameter set. While the element is switched off the plug-in keeps
// running and the input comes out delayed by the plug-in's latency, or,
// with difference listening, that delayed input minus what the plug-in
// makes of it. A plug-in that throws, or changes its latency while it
// runs, is reported once and from then on passed by with the same delay, so
// the queue neither stops nor shifts. On a stereo pair the slot's channel
// processing decides what the plug-in gets (mid, side, one channel, ...)
// and how its output goes back into the pair.
class QBXWrapper : public TAbstractAudioQueueElement, public IQbxHostOwner
{
public:
  // The most channels the element hands a plug-in.
  static constexpr int kScratchChannels = 8;

  struct TRequest
  {
    TPluginRef ref;
    QString path;
    const TQbxShell* shell = nullptr;
    CBQueueDispatcher callback = nullptr;
    void* userData = nullptr;
    const TRefOpcodes* initial = nullptr;
    EChannelProcessing channelProcessing = 0;
    int blockSize = 2048;
    int uiContext = 0;
  };
  // Process flag: the block already holds room for what comes out.
  static constexpr int kNoResize = 1;

  // The element, or the error naming the plug-in file and the cause.
  static TResult<std::unique_ptr<QBXWrapper>> Create(const TRequest& request);
  ~QBXWrapper() override;

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return -1011; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  // `flags` carries the channel-layout code.
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  // The frames the element emits after its input ends.
  int GetTailLatency() override { return m_latency; }
  int DispatchOther(int opcode, void* data, int value, void* extra) override;

  int OwnerInputChannels() const override { return m_inputChannels; }
  int OwnerOutputChannels() const override { return m_outputChannels; }
  TPluginUi* OwnerEditor() const override { return GetEditor(); }
  IQbxMontageHost* OwnerMontageHost() const override { return m_montageHost; }
  // The montage's plug-in host that shares this element's instance, or null.
  void SetMontageHost(IQbxMontageHost* host) { m_montageHost = host; }

  // Whether the plug-in's parameter with the title is at most the threshold.
  bool IsParameterAtMost(const QString& title, double threshold) const;
  TQbxOpcodes& Parameters() { return *m_own; }
  bool HasFailed() const { return m_failed; }
  const TQbxShell& Shell() const { return m_shell; }
  int PluginInputs() const { return m_pluginInputs; }
  int PluginOutputs() const { return m_pluginOutputs; }

private:
  QBXWrapper(const TRequest& request, const TQbxShell& shell);
  bool Negotiate(int channels, int layout, bool& refused);
  // Runs the plug-in on `frames` frames in place and answers the frames it
  // emits there after the latency drop.
  int Core(float* const* channels, int inputs, int frames);
  void RunPlugin(float** inputs, int frames);
  void Fail(const char* operation);
  // Runs a call into the plug-in; what it throws fails the wrapper under
  // `operation`. True when the call came back.
  template <class Call> bool CallPlugin(const char* operation, Call&& call);
  void ReadState(TQbxOpcodes& target);
  void EnsureBuffers();
  void FlushTail(FnCollectFlushedSamples collect, void* data);
  void FlushLatency(FnCollectFlushedSamples collect, void* data);
  void Emit(FnCollectFlushedSamples collect, void* data, float** samples, int frames, bool tail);

  IQbxMontageHost* m_montageHost = nullptr;
  TQbxShell m_shell;
  std::unique_ptr<IHostedPluginInstance> m_instance;
  std::unique_ptr<TQbxOpcodes> m_own;
  int m_blockSize;
  int m_pluginInputs = 2;
  int m_pluginOutputs = 2;
  int m_latency = 0;
  int m_skip = 0;
  qint64 m_fed = 0;
  bool m_compensating = false;
  bool m_failed = false;
  int m_channels = 2; // buffers kept: max of inputs, outputs and 2
  // The plug-in's inputs and outputs, each with room for a guard word on
  // either side that a plug-in writing outside its buffers overwrites. The
  // channels start on a cache line (m_scratchInAt, m_scratchOutAt), so that
  // the plug-in's vector stores and the copies never straddle two lines.
  std::vector<std::vector<float>> m_scratchIn;
  std::vector<std::vector<float>> m_scratchOut;
  float* m_scratchInAt[kScratchChannels] = {};
  float* m_scratchOutAt[kScratchChannels] = {};
  std::vector<std::vector<float>> m_pending; // input waiting for a whole block
  int m_pendingFrames = 0;
  std::vector<std::vector<float>> m_dry; // the plug-in's input, delayed by its latency
  int m_dryPosition = 0;
  int m_dryLength = 0;
  bool m_overrunReported = false;
  TAudioStreamSplitter m_splitter; // the channel processing of a stereo pair
};
