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

qintptr TMainCommandThread::HandleMessage(uint message, quintptr code, qintptr argument)
{
  AssertThreadRole(EThreadRole::kPlaybackCommands);
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (message != kMessage || !engine)
    return 1;
  switch (code) {
  case kStart:
    engine->Start(*reinterpret_cast<const TPlaybackRequest*>(argument));
    break;
  case kRefuseAndStop:
    engine->RefuseStarts();
    [[fallthrough]];
  case kStop:
    engine->StopAndWait();
    break;
  case kMove:
    engine->Relocate(frame_t(argument));
    break;
  case kRequestStop:
    engine->RequestStop(reinterpret_cast<bool*>(argument));
    break;
  case kChangePlayRange:
    engine->ChangePlayRange(reinterpret_cast<const TPlayRange*>(argument));
    break;
  default:
    return 1;
  }
  return 0;
}
