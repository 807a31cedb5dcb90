#pragma once
// The master section's playback queue as the tests run it: for each
// playback that takes the queue road, a queue of the four playback nodes
// (with the test's own elements between the post-reader and the
// pre-playback node) is launched and started, as the master section does
// behind the same interface.
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"

#include <atomic>
#include <vector>

class TTestPlaybackQueue : public IMasterSectionPlayback
{
public:
  explicit TTestPlaybackQueue(TAudioEngine& engine, std::vector<TPluginRef> effects = {})
      : m_engine(engine), m_effects(std::move(effects))
  {
    RegisterPlaybackChainNodes(engine);
  }

  // Command thread.
  bool StartPlaybackQueue(qint32, bool, bool) override
  {
    std::vector<TQueueElementSpec> specs{{PlaybackInputRef(), kPlaybackInputLocation},
                                         {PostReaderRef(), kPostReaderLocation}};
    for (const TPluginRef& effect : m_effects)
      specs.emplace_back(effect, 0);
    specs.emplace_back(PrePlaybackRef(), kPrePlaybackLocation);
    specs.emplace_back(PlaybackOutputRef(), kPlaybackOutputLocation);
    int id = 0;
    m_engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, 2048);
    if (id == 0)
      return false;
    if (notifyHook)
      if (TAudioQueue* queue = m_engine.FindQueue(id))
        queue->SetNotifyHook(notifyHook);
    TAudioQueueContext context;
    context.track = -1;
    m_engine.CommandToQueue(id, TAudioEngine::kCommandStart, &context);
    lastQueue.store(id);
    ++starts;
    return true;
  }

  // Given to every queue before it starts.
  TAudioQueue::TNotifyHook notifyHook;
  std::atomic<int> lastQueue{0};
  std::atomic<int> starts{0};

private:
  TAudioEngine& m_engine;
  std::vector<TPluginRef> m_effects;
  TScopedHook<THook<IMasterSectionPlayback>> m_installed{g_masterSectionPlayback, this};
};
