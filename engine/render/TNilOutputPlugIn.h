#pragma once
// "Nil Output": the end of a rendering that writes nothing (a pass that only
// analyses the audio on its way, through the job's analyser). It takes
// every block as it is and tells
// the job's end when it goes, with the job's names and whether the queue
// ran to its last pass uncancelled.
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/render/TRenderingOpcodes.h"

const TPluginRef& NilOutputRef();

class TNilOutputPlugIn : public TAbstractAudioQueueElement
{
public:
  TNilOutputPlugIn(CBQueueDispatcher callback, void* userData, TRenderJob job);
  ~TNilOutputPlugIn() override;

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override;
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override { return 0; }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnPassEnd(int lastPass) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }

protected:
  const TRenderJob& Job() const { return m_job; }

private:
  TRenderJob m_job;
  bool m_lastPassEnded = false;
};
