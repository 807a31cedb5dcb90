/*
 * Hands each playback command to this thread and runs it there on the current engine, or does
 * nothing when there is no engine.
 */
#include "engine/processing/TMainCommandThread.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"

TMainCommandThread::TMainCommandThread() : TCommandThread(QStringLiteral("Playback Commands"))
{
  SetRole(EThreadRole::kPlaybackCommands);
}

TMainCommandThread::~TMainCommandThread()
{
  StopThread();
}

bool TMainCommandThread::Run(const QString& name, const std::function<void(TPlaybackEngine&)>& command,
                             int timeOutMs)
{
  return RunTimeOut(
      name,
      [&command]() -> qintptr {
        AssertThreadRole(EThreadRole::kPlaybackCommands);
        // The shared pointer keeps the engine alive until the command returns.
        if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
          command(*engine);
        return 0;
      },
      timeOutMs);
}
