#pragma once
// The master section's playback queue as the tests run it: a queue of the
// four playback nodes (with the test's own elements between the post-reader
// and the pre-playback node), registered with the audio engine as the master
// section registers its own, so that a playback that takes the queue road
// starts it.
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAbstractMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"

#include <QThread>

#include <atomic>
#include <vector>

class TTestPlaybackQueue
{
public:
  explicit TTestPlaybackQueue(TAudioEngine& engine, std::vector<TPluginRef> effects = {}) : m_engine(engine)
  {
    RegisterPlaybackChainNodes(engine);
    std::vector<TQueueElementSpec> specs{{PlaybackInputRef(), kPlaybackInputLocation},
                                         {PostReaderRef(), kPostReaderLocation}};
    for (const TPluginRef& effect : effects)
      specs.emplace_back(effect, 0);
    specs.emplace_back(PrePlaybackRef(), kPrePlaybackLocation);
    specs.emplace_back(PlaybackOutputRef(), kPlaybackOutputLocation);
    int id = 0;
    engine.StartMasterSectionQueue(id, new TOwner(*this), specs, 2048, 1, 1);
    MasterSectionForPlayback() = true;
  }
  ~TTestPlaybackQueue()
  {
    m_engine.KillMasterSectionQueue();
    MasterSectionForPlayback() = m_wasOn;
  }

  // Given to the queue before each start.
  TAudioQueue::TNotifyHook notifyHook;
  std::atomic<int> starts{0};

private:
  // What the engine owns: the launch, start and quit of the queue.
  class TOwner : public TAbstractMasterSection
  {
  public:
    explicit TOwner(TTestPlaybackQueue& tests) : m_tests(tests) {}
    TAudioQueue* LaunchQueue(const TQueueDescription& description, qint64, qint64) override
    {
      auto* queue = new TAudioQueue(false, QStringLiteral("Playback Audio Queue"), description);
      if (!queue->LaunchAudioQueue(QThread::TimeCriticalPriority)) {
        delete queue;
        return nullptr;
      }
      return m_queue = queue;
    }
    TAudioQueue* GetQueue() const override { return m_queue; }
    // Command thread.
    void StartQueue(const TAudioQueueContext* context) override
    {
      if (!m_queue)
        return;
      if (m_tests.notifyHook)
        m_queue->SetNotifyHook(m_tests.notifyHook);
      m_queue->CommandToAudioQueue(TAudioQueue::kCommandStart, context);
      ++m_tests.starts;
    }
    void QuitQueue() override
    {
      if (m_queue)
        m_queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
    }

  private:
    TTestPlaybackQueue& m_tests;
    TAudioQueue* m_queue = nullptr;
  };

  TAudioEngine& m_engine;
  const bool m_wasOn = MasterSectionForPlayback();
};
