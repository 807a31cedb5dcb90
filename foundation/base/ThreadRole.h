#pragma once

// The roles the program's threads play, so that code whose comment says on
// which thread it runs can check it. A thread takes its role at the top of
// its body; the thread that started the program is the main thread. The
// checks cost one thread-local read and exist in debug and sanitizer builds
// only; a failed check names both roles and aborts, because a call on the
// wrong thread is a race that may not show for a long time.

enum class EThreadRole
{
  kNone,             // a thread that took no role
  kMain,             // "main thread": the event loop, widgets and documents
  kPlaybackCommands, // "command thread": the main thread's playback commands
  kPlayback,         // "playback thread": the playback engine's loop
  kDevice,           // "device thread": opens, starts and stops the devices
  kDeviceCallback,   // "device callback": the device's buffer exchange
  kAudioQueue,       // "queue thread": one processing chain of the engine
  kPeakBuild,        // "build thread": peak files built in the background
  kRecorder,         // "recorder thread": recorded blocks written to files
};

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SONMIRA_THREAD_ROLE_CHECKS 1
#else
#define SONMIRA_THREAD_ROLE_CHECKS 0
#endif

// The role of the calling thread.
EThreadRole CurrentThreadRole();
// Gives the calling thread its role until it takes another.
void TakeThreadRole(EThreadRole role);
// The role's name as the comments write it.
const char* ThreadRoleName(EThreadRole role);
// Reports the wrong thread and aborts.
[[noreturn]] void FailThreadRole(EThreadRole expected, bool expectedToDiffer);

// The calling thread plays the role for the scope, then its own again (a
// thread that runs a device's callback between other work).
class TScopedThreadRole
{
public:
  explicit TScopedThreadRole(EThreadRole role) : m_previous(CurrentThreadRole()) { TakeThreadRole(role); }
  ~TScopedThreadRole() { TakeThreadRole(m_previous); }
  TScopedThreadRole(const TScopedThreadRole&) = delete;
  TScopedThreadRole& operator=(const TScopedThreadRole&) = delete;

private:
  EThreadRole m_previous;
};

// The calling thread plays the role.
inline void AssertThreadRole([[maybe_unused]] EThreadRole role)
{
#if SONMIRA_THREAD_ROLE_CHECKS
  if (CurrentThreadRole() != role)
    FailThreadRole(role, false);
#endif
}

// The calling thread plays any role but this one ("never on the main thread").
inline void AssertNotThreadRole([[maybe_unused]] EThreadRole role)
{
#if SONMIRA_THREAD_ROLE_CHECKS
  if (CurrentThreadRole() == role)
    FailThreadRole(role, true);
#endif
}
