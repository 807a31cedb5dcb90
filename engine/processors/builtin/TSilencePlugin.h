#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TSilenceOpcodes.h"

#include <vector>

// The built-in "Silence": in an offline queue, puts the "Start" length of
// zeros in front of the first block of a pass and hands on the "End"
// length of zeros when the pass ends. In any other queue the audio passes
// as it is. Channel count and sample rate pass unchanged.
class TSilencePlugin : public TAbstractAudioQueueElement
{
public:
  // The zeros handed on at the end go in pieces of at most this many frames.
  static constexpr int kPieceFrames = 32768;

  TSilencePlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return 0; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }

  TSilenceOpcodes& Parameters() { return m_own; }

private:
  TSilenceOpcodes m_own;
  // Of the pass in progress, from the values in force at its start.
  qint32 m_framesBefore = 0;
  qint32 m_framesAfter = 0;
};
