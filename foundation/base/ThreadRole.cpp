#include "foundation/base/ThreadRole.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Undecided until the thread asks or takes a role: the start thread is only
// known by its thread id being the process id, which holds before any static
// object is built.
thread_local bool t_decided = false;
thread_local EThreadRole t_role = EThreadRole::kNone;

} // namespace

EThreadRole CurrentThreadRole()
{
  if (!t_decided) {
    t_decided = true;
    t_role = gettid() == getpid() ? EThreadRole::kMain : EThreadRole::kNone;
  }
  return t_role;
}

void TakeThreadRole(EThreadRole role)
{
  t_decided = true;
  t_role = role;
}

const char* ThreadRoleName(EThreadRole role)
{
  switch (role) {
  case EThreadRole::kNone:
    return "thread without a role";
  case EThreadRole::kMain:
    return "main thread";
  case EThreadRole::kPlaybackCommands:
    return "command thread";
  case EThreadRole::kPlayback:
    return "playback thread";
  case EThreadRole::kDevice:
    return "device thread";
  case EThreadRole::kDeviceCallback:
    return "device callback";
  case EThreadRole::kAudioQueue:
    return "queue thread";
  case EThreadRole::kPeakBuild:
    return "build thread";
  case EThreadRole::kRecorder:
    return "recorder thread";
  }
  return "unknown role";
}

void FailThreadRole(EThreadRole expected, bool expectedToDiffer)
{
  // stdio and abort only: the failing thread may be the device callback.
  if (expectedToDiffer)
    std::fprintf(stderr, "Wrong thread: this never runs on the %s\n", ThreadRoleName(expected));
  else
    std::fprintf(stderr, "Wrong thread: this runs on the %s, not on the %s\n", ThreadRoleName(expected),
                 ThreadRoleName(CurrentThreadRole()));
  std::fflush(stderr);
  std::abort();
}
