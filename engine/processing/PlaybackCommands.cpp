#include "engine/processing/IPlaybackDevice.h"
#include "engine/processing/TMainCommandThread.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "foundation/core/TWarnOnDelay.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/TSampleFormat.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <memory>

namespace {

constexpr int kSendTimeOutMs = 7000;
// What a program without a device reports: a tenth of a second at 44.1 kHz,
// and 16-bit samples.
constexpr int kNoDeviceLatency = 4410;
constexpr int kNoDeviceBits = 16;

// Published atomically: the queue, command and device threads take their
// own reference, so that shut-down may clear the slot while one of them is
// still in a call; the last reference deletes the engine.
std::atomic<std::shared_ptr<TPlaybackEngine>>& EngineSlot()
{
  static std::atomic<std::shared_ptr<TPlaybackEngine>> engine;
  return engine;
}

// Published the same way: a sender on another thread keeps the thread
// object while shut-down clears the slot; shut-down stops the thread itself,
// so a later last reference only frees an ended thread.
std::atomic<std::shared_ptr<TMainCommandThread>>& CommandThreadSlot()
{
  static std::atomic<std::shared_ptr<TMainCommandThread>> thread;
  return thread;
}

bool Runs(const std::shared_ptr<TMainCommandThread>& thread)
{
  return thread && thread->HasStarted() && !thread->HasEnded();
}

bool CommandThreadRuns()
{
  return Runs(CommandThreadSlot().load());
}

bool Send(const QString& name, const std::function<void(TPlaybackEngine&)>& command)
{
  const std::shared_ptr<TMainCommandThread> thread = CommandThreadSlot().load();
  if (!Runs(thread))
    return false;
  return thread->Run(name, command, kSendTimeOutMs);
}

} // namespace

std::atomic<qint64>& PlaybackProblemTime()
{
  static std::atomic<qint64> time{0};
  return time;
}

std::shared_ptr<TPlaybackEngine> GetPlaybackEngine()
{
  return EngineSlot().load();
}

void CreatePlaybackEngine(IPlaybackDevice& device)
{
  if (!EngineSlot().load()) {
    EngineSlot().store(std::make_shared<TPlaybackEngine>(device));
    emit TPlaybackSignaler::Instance().SignalPlaybackEngineMade();
  }
  if (!CommandThreadSlot().load())
    CommandThreadSlot().store(std::make_shared<TMainCommandThread>());
}

void StartPlaybackThreads()
{
  const std::shared_ptr<TMainCommandThread> thread = CommandThreadSlot().load();
  if (thread && !thread->HasStarted()) {
    thread->StartThread();
    thread->WaitStarted();
  }
  const std::shared_ptr<TPlaybackEngine> engine = EngineSlot().load();
  if (engine && !engine->HasStarted()) {
    engine->SetRole(EThreadRole::kPlayback);
    engine->SetupAndRun(QThread::TimeCriticalPriority);
    engine->WaitStarted();
  }
}

void EndPlaybackCommandThread()
{
  AssertThreadRole(EThreadRole::kMain);
  TScopedLoggingInfo scope(LogQuitting(), "EndPlaybackCommandThread");
  // The command thread goes first: no command may reach a deleted engine.
  if (const std::shared_ptr<TMainCommandThread> thread = CommandThreadSlot().exchange(nullptr))
    thread->StopThread();
  // Whoever still holds the engine keeps it alive; its playback thread ends
  // here, so that the last reference is never dropped on that thread, which
  // would wait for its own end.
  if (const std::shared_ptr<TPlaybackEngine> engine = EngineSlot().exchange(nullptr))
    engine->EndThread();
}

TStatus StartPlayback(const TPlaybackRequest& request)
{
  if (ExistPlaybackAntagonistTask())
    return TError{RenderingWithKeduInputText()};
  // Without an engine there is no device to ensure either.
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  bool justInitialised = false;
  if (!engine || !engine->GetDevice().EnsureAudioDevice(&justInitialised))
    return TError{AudioStartProblemText(EStreamsPrepared::kNoConnection)};
  if (!IsMainThread()) {
    engine->Start(request);
    return {};
  }
  if (justInitialised)
    engine->GetDevice().MainThreadBreathingAfterQuiloInit();
  TWarnOnDelay delay("StartPlayback", kSendTimeOutMs);
  // The copy stays ours: the command thread copies it while it handles the
  // command, and a send never returns while it is being handled.
  const TPlaybackRequest copy(request);
  if (Send(QStringLiteral("start"), [&copy](TPlaybackEngine& running) { running.Start(copy); }))
    return {};
  NotifyProblemMaybeDoReset();
  return TError{};
}

bool StopPlayback()
{
  if (!IsMainThread()) {
    if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
      engine->StopAndWait();
    return true;
  }
  if (!CommandThreadRuns())
    return false;
  TWarnOnDelay delay("StopPlayback", kSendTimeOutMs);
  return Send(QStringLiteral("stop"), [](TPlaybackEngine& running) { running.StopAndWait(); });
}

bool MovePlaybackTo(frame_t position)
{
  if (!IsMainThread()) {
    if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
      engine->Relocate(position);
    return true;
  }
  TWarnOnDelay delay("MovePlaybackTo", kSendTimeOutMs);
  const bool sent =
      Send(QStringLiteral("move"), [position](TPlaybackEngine& running) { running.Relocate(position); });
  if (!sent)
    TPlaybackSignaler::Instance().ReportFailure(TError{CommonTexts().failedMovePlayback});
  return sent;
}

bool IsPlaybackRunning()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine && engine->IsStreamOpen();
}

bool WaitForPlaybackRunning(int timeOutMs, int stepMs)
{
  bool running = IsPlaybackRunning();
  for (int waited = 0; !running && waited < timeOutMs; waited += stepMs) {
    QThread::msleep(ulong(std::max(stepMs, 1)));
    running = IsPlaybackRunning();
  }
  return running;
}

int GetPlaybackLatency()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine ? engine->GetDevice().GetStreamingLatency(0) : kNoDeviceLatency;
}

int GetPlaybackOutputBits()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return NormalizeBitDepth(engine ? engine->GetDevice().GetOutputBits() : kNoDeviceBits);
}

void NotifyProblemMaybeDoReset()
{
  qCInfo(LogAudioStreaming()) << "NotifyProblemMaybeDoReset";
  PlaybackProblemTime().store(GetMacMilliseconds());
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    emit engine->SignalProblemMaybeDoReset();
}
