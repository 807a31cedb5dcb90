/*
 * Counts running tasks in one atomic for the whole process; each task object adds one when made
 * and takes it back when destroyed.
 */
#include "framework/appkit/PlaybackAntagonists.h"

#include <atomic>

namespace {

std::atomic<int>& RunningAntagonists()
{
  static std::atomic<int> count{0};
  return count;
}

} // namespace

bool ExistPlaybackAntagonistTask()
{
  return RunningAntagonists().load() > 0;
}

TPlaybackAntagonistTask::TPlaybackAntagonistTask()
{
  RunningAntagonists().fetch_add(1);
}

TPlaybackAntagonistTask::~TPlaybackAntagonistTask()
{
  RunningAntagonists().fetch_sub(1);
}
