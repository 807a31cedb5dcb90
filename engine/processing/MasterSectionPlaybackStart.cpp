#include "engine/processing/MasterSectionPlaybackStart.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"

bool& MasterSectionForPlayback()
{
  static bool on = true;
  return on;
}

bool StartMasterSectionPlaybackQueue()
{
  TAudioEngine* engine = GetAudioEngine();
  if (!engine || !MasterSectionForPlayback())
    return false;
  const int id = engine->GetMasterQueueId();
  if (id == 0)
    return false;
  TAudioQueueContext context;
  context.track = -1;
  if (engine->CommandToQueue(id, TAudioEngine::kCommandStart, &context) == 0)
    return false;
  // A queue whose elements refused the start leaves the playback to the
  // engine's own loop.
  int status = TAudioQueue::kStatusUndefined;
  return engine->GetQueueStatus(id, status, nullptr) && status == TAudioQueue::kStatusRunning;
}
