#pragma once

// A document kind's own playback agent that holds the playback thread where
// it comes to make the collector, until the document is gone or a stop
// reached the engine: the thread holds the document while the user closes it.

#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TPlaybackEngine.h"

#include <QThread>

#include <atomic>
#include <memory>

struct THeldAgentGate
{
  std::atomic<bool> entered{false};
  std::atomic<bool> documentGone{false};
};

template <class TKindAgent> class THeldAgent : public TKindAgent
{
public:
  explicit THeldAgent(THeldAgentGate& gate) : m_gate(gate) {}
  std::unique_ptr<TPlaybackAgent> Clone() const override { return std::make_unique<THeldAgent>(m_gate); }
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject* document, quint64 mask, int transform,
                                                          const TPlayRange& range, frame_t reference,
                                                          frame_t playFrom, frame_t seekIn, frame_t* seekOut,
                                                          bool wasPlaying, void* value, int track) override
  {
    m_gate.entered.store(true);
    // Bounded, so that a failing test ends.
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    for (int i = 0; i < 20000 && !m_gate.documentGone.load() && !engine->WasLatestRequestStopped(); ++i)
      QThread::msleep(1);
    return TKindAgent::CreateSampleCollector(document, mask, transform, range, reference, playFrom, seekIn,
                                             seekOut, wasPlaying, value, track);
  }

private:
  THeldAgentGate& m_gate;
};
