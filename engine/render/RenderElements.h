#pragma once
// The two ends of a rendering's background queue: "File Reader" reads the
// job's source pass by pass, "File Writer" writes every block into one file
// output task per output format and finishes the files at the end of each
// pass. Both reach the job through the parameter set the queue hands them.
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TRefOpcodes.h"
#include "engine/render/TAudioQueueController.h"
#include "engine/render/TInPlaceRegionResults.h"
#include "engine/render/TRangeEdgeCrossfade.h"
#include "engine/render/TRenderingOpcodes.h"

#include <QTime>

#include <memory>
#include <vector>

class TAudioEngine;
class TFileOutputTask;
class TSampleCollector;
struct TOutputFinishInfo;

// The parameter set both elements are created with: the job they serve and
// the controller of their queue.
class TBackgroundQueueOpcodes : public TRefOpcodes
{
public:
  // Marks the record in `extra`, since the queue hands it on as its base.
  static constexpr qint32 kTag = 0x52454e44;
  explicit TBackgroundQueueOpcodes(TRenderJob job) : job(std::move(job)) { extra = kTag; }
  QSharedPointer<TAudioQueueController> controller;
  TRenderJob job;
};

const TPluginRef& RenderInputRef();
const TPluginRef& RenderOutputRef();
// Registers the rendering's elements with the engine (again: replaces them).
void RegisterRenderElements(TAudioEngine& engine);

class TOfflineInputPlugin : public TAbstractAudioQueueElement
{
public:
  TOfflineInputPlugin(CBQueueDispatcher callback, void* userData, TRenderJob job);
  ~TOfflineInputPlugin() override;

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return -1011; }
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override;
  int OnPassEnd(int lastPass) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }

private:
  qint64 ChainDelayAtInput();

  TRenderJob m_job;
  std::unique_ptr<TSampleCollector> m_reader;
  int m_passIndex = 0;
  qint64 m_framesRead = 0;
  // Silence after the source that pushes what the chain's delay holds back
  // out; -1 until the pass has asked.
  qint64 m_padding = -1;
  bool m_failed = false;
};

class TAudioFileOutputPlugin : public TAbstractAudioQueueElement
{
public:
  TAudioFileOutputPlugin(CBQueueDispatcher callback, void* userData, TRenderJob job);
  // A rendering that did not reach its last pass end leaves nothing under
  // the output names.
  ~TAudioFileOutputPlugin() override;

  int Process(TAudioBlockBuffer& block, int flags) override;
  // Injected blocks: the rest of the range, then effect tails, which are
  // written unless the job ignores them.
  int ProcessFinal(TAudioBlockBuffer& block) override;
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
  int GetPassCount(int) override { return m_job->GetPassCount(); }

private:
  TAudioFileFormatConfig FormatAtOutputRate(const TAudioFileFormatConfig& format) const;
  bool WriteToAllTasks(float* const* channels, int frames);
  // Writes what of the block lies inside the pass's output: the chain's
  // delay is dropped at the start, the output ends with the range, and only
  // injected effect tails go past it (unless the job ignores them).
  int WriteInsidePass(TAudioBlockBuffer& block, bool final);
  // Completes (commit) or removes the pass's files; the first failure is kept.
  void FinishPass(bool commit);
  // For several regions in place: a pass that is not the last keeps the
  // task for the next region; true when it did.
  bool KeepTaskForNextRegion(bool commit);
  // The CD image description beside the pass's file of the format.
  void WriteCdImageSheet(int format);
  void Fail(const TError& error);
  // The one output of an in-place rendering: a file in the document's format
  // that takes the range's place when the rendering is complete.
  void StartInPlace(frame_t from, frame_t to);
  // A tail written past the range also replaces the span it rang over.
  void ReplaceTheTailsSpan(TFileOutputTask& task, TOutputFinishInfo& info) const;
  // Adds the source's audio after the range under `frames` frames of the
  // channels from `offset` (a tail past the range); false when it could not
  // be read.
  bool AddFollowingAudio(float* const* channels, int offset, int frames);

  TRenderJob m_job;
  std::vector<std::unique_ptr<TFileOutputTask>> m_tasks;
  int m_passIndex = 0;
  // The pass's frames from the chain so far (the dropped ones too), the
  // chain's delay that the pass drops at its start (-1 until asked) and the
  // frames a pass writes at most.
  qint64 m_framesReceived = 0;
  qint64 m_framesToSkip = -1;
  qint64 m_passLimit = 0;
  // The most frames the pass writes, effect tails included (-1: no limit).
  qint64 m_passCap = -1;
  TInPlaceRegionResults m_regionResults;
  // The rate of the source the chain reads, which copied markers are at.
  int m_sourceRate = 0;
  // The source after the range, which injected tails are mixed into.
  std::unique_ptr<TSampleCollector> m_following;
  std::vector<std::vector<float>> m_followingBuffers;
  TRangeEdgeCrossfade m_crossfade;
  QTime m_started;
  // The channels' pointers past the dropped delay (sized before processing).
  std::vector<float*> m_shifted;
  bool m_ended = false;
  bool m_failed = false;
  // The main thread has been told of the queue's start.
  bool m_startTold = false;
  TError m_error;
  TFileNameList m_written;
};
