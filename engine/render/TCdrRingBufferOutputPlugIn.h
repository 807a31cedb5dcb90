#pragma once
// "CdrRingBuffer": the end of a rendering that feeds the CD or DVD writer.
// Every block is converted into the ring's sample format and copied into
// the writer's ring (at most two pieces across its wrap); while the ring is
// full the element waits in steps of 100 ms and gives up when the writer
// has ended or the rendering was cancelled. When it goes it leaves the
// producer's end code: 1 when the rendering ran to its end, else 255 (the
// audio is incomplete).
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/render/TCdrSampleRing.h"

#include <array>

const TPluginRef& CdrRingBufferRef();

class TCdrRingBufferOutputPlugIn : public TAbstractAudioQueueElement
{
public:
  static constexpr int kEndCodeComplete = 1;
  static constexpr int kEndCodeIncomplete = 255;
  static constexpr int kWaitStepMs = 100;

  // Throws when the job is not one of a writer.
  TCdrRingBufferOutputPlugIn(CBQueueDispatcher callback, void* userData, TRenderJob job);
  ~TCdrRingBufferOutputPlugIn() override;

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override { return Process(block, 0); }
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnPassEnd(int lastPass) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }

private:
  bool WriterGone() const;
  // Copies what fits behind the write position; answers the frames taken.
  int CopyIntoRing(float* const* channels, int first, int frames);

  QSharedPointer<TCdrRingBufferOpcodes> m_job;
  int m_framesToSkip = 0;
  bool m_lastPassEnded = false;
  bool m_writerGone = false;
  // The block's channel of each sample of a ring frame: a chain with fewer
  // channels than the ring's frame repeats its last channel.
  std::array<const float*, 8> m_slots{};
};
