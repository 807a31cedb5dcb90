#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackAgent.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "engine/processing/tests/THeldAgent.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

class ClosedFilePlayback : public ::testing::Test
{
protected:
  ClosedFilePlayback()
  {
    m_streaming.m_blockingWait = true;
    CreatePlaybackEngine(m_streaming);
    StartPlaybackThreads();
  }
  ~ClosedFilePlayback() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }

  // A stereo file of a second of silence, shown in a view as an open file is.
  static TWave* OpenFile()
  {
    auto* wave = new TWave(TSamplePattern(0, 2, false, 44100), false, "Take");
    for (TVirtualWave& channel : wave->GetChannels())
      channel.AppendSilence(44100);
    new TTestDocumentView(wave);
    return wave;
  }

  TFakePlaybackDevice m_streaming;
  TDocumentPlaybackAnswer m_answer;
  TScopedHook<THook<IAudioPlaybackHook>> m_answerHook{g_audioPlaybackHook, &m_answer};
};

} // namespace

// The user closes a file just after pressing play, while the playback's
// thread makes the file's collector: the file goes only once the engine let
// go of it, and that playback never opens a stream.
TEST_F(ClosedFilePlayback, AFileClosedWhileItsPlaybackStartsGoesOnlyOnceTheEngineLetGoOfIt)
{
  TWave* wave = OpenFile();
  THeldAgentGate gate;
  TPlaybackRequest request;
  request.document = wave;
  request.agent = std::make_unique<THeldAgent<TWavePlaybackAgent>>(gate);
  request.channelMask = 3;
  request.playFrom = request.reference = 0;
  const int starts = m_streaming.m_starts;
  ASSERT_TRUE(StartPlayback(request));
  for (int i = 0; i < 20000 && !gate.entered.load(); ++i)
    QThread::msleep(1);
  ASSERT_TRUE(gate.entered.load());

  delete wave;
  gate.documentGone.store(true);
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  EXPECT_FALSE(engine->UsesDocument(wave)) << "the engine let go of the file before it went";
  EXPECT_FALSE(IsPlaybackRunning());
  EXPECT_EQ(m_streaming.m_starts, starts) << "the stopped start opened no stream";
}
