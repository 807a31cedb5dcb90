#pragma once
// "Nil Output": the end of a rendering that writes nothing (a pass that only
// analyses the audio on its way, through the job's analyser), in as many
// passes as the job asks for. It takes every block as it is and tells the
// job's end when it goes, with the job's names and whether the queue ran
// to its last pass uncancelled.
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/render/TRenderingOpcodes.h"

const TPluginRef& NilOutputRef();
const TPluginRef& MonMetaNormOutputRef();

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
  int OnStartProcessing(const TAudioQueueContext*, int) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnPassEnd(int lastPass) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }
  int GetPassCount(int) override { return m_job->GetPassCount(); }

protected:
  const TRenderJob& Job() const { return m_job; }

private:
  TRenderJob m_job;
  int m_passIndex = 0;
  bool m_startTold = false;
  bool m_lastPassEnded = false;
};

// The end of the loudness meta-normalizer's measuring passes: a "Nil
// Output" that the chain names "MonMetaNormOutput".
class TMontageMetaNormalizerOutputPlugIn : public TNilOutputPlugIn
{
public:
  TMontageMetaNormalizerOutputPlugIn(CBQueueDispatcher callback, void* userData, TRenderJob job);
};
