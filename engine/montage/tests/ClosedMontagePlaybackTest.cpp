// A montage closed by the user just after play was pressed, while the
// playback thread has not taken the start yet: the montage goes only once
// the engine let go of it, and that playback never reads it.

#include "engine/montage/TMontagePlaybackAgent.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "engine/processing/tests/THeldAgent.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/audio/AudioObjectHooks.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

using namespace StreamFixture;

namespace {

// Waits (bounded, so that a failing test ends) until done answers true.
bool WaitUntil(const std::function<bool()>& done)
{
  for (int i = 0; i < 20000 && !done(); ++i)
    QThread::msleep(1);
  return done();
}

// Holds the engine lock on a thread of its own until it is let go or a stop
// reached the engine, which then leaves the playback thread free again.
class TEngineLockHeld
{
public:
  explicit TEngineLockHeld(TPlaybackEngine& engine)
      : m_thread([this, &engine] {
          engine.Lock();
          m_held.store(true);
          WaitUntil([&] { return m_release.load() || engine.WasLatestRequestStopped(); });
          engine.Unlock();
        })
  {
    WaitUntil([this] { return m_held.load(); });
  }
  ~TEngineLockHeld()
  {
    Release();
    m_thread.join();
  }
  void Release() { m_release.store(true); }

private:
  std::atomic<bool> m_held{false};
  std::atomic<bool> m_release{false};
  std::thread m_thread;
};

// The montage's window: as it closes, with the montage already going, the
// playback thread gets its chance to take the start.
class TClosingView : public TTestDocumentView
{
public:
  TClosingView(TDocument* document, std::function<void()> closing)
      : TTestDocumentView(document), m_closing(std::move(closing))
  {
  }
  ~TClosingView() override { m_closing(); }

private:
  std::function<void()> m_closing;
};

class ClosedMontagePlayback : public ::testing::Test
{
protected:
  ClosedMontagePlayback()
  {
    m_streaming.m_blockingWait = true;
    CreatePlaybackEngine(m_streaming);
  }
  ~ClosedMontagePlayback() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }

  TFakePlaybackDevice m_streaming;
  TDocumentPlaybackAnswer m_answer;
  TScopedHook<THook<IAudioPlaybackHook>> m_answerHook{g_audioPlaybackHook, &m_answer};
};

} // namespace

TEST_F(ClosedMontagePlayback, AMontageClosedBeforeItsPlaybackStartedIsNeverRead)
{
  TGeneratedMedia media(1.0f, 2, 100000, 44100);
  auto* montage = new TMontage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  AddTracks(*montage, 1);
  AddClip(*montage, media, 0, 0, 0, 20000);
  THeldAgentGate gate;
  TPlaybackRequest request;
  request.document = montage;
  request.agent = std::make_unique<THeldAgent<TMontagePlaybackAgent>>(gate);
  request.channelMask = 3;
  request.playFrom = request.reference = 0;

  // The start is taken before the playback thread runs, which then waits
  // for the engine lock.
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  std::thread([&] { engine->Start(request); }).join();
  auto held = std::make_unique<TEngineLockHeld>(*engine);
  StartPlaybackThreads();
  new TClosingView(montage, [&] {
    held->Release();
    WaitUntil([&] { return gate.entered.load() || !engine->UsesDocument(montage); });
  });

  delete montage;
  gate.documentGone.store(true);
  held.reset();
  EXPECT_FALSE(gate.entered.load()) << "the closed montage was read";
  EXPECT_FALSE(engine->UsesDocument(montage));
  EXPECT_FALSE(IsPlaybackRunning());
  EXPECT_EQ(m_streaming.m_starts, 0) << "the stopped start opened no stream";
}
