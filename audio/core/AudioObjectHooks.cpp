/*
 * Lets the audio core call playback, transport, view and document registry code through interfaces
 * that are installed at run time. Each interface has a slot holding a neutral object and a pointer
 * to the installed one; the accessors answer the installed hook if there is one and the neutral
 * object otherwise. Callers therefore get a usable reference at any time and need no null check.
 */
#include "audio/core/AudioObjectHooks.h"

#include "audio/core/TPlayRange.h"

#include <QCoreApplication>

#include <atomic>

bool IAudioPlaybackHook::IsPlayingDocument(const TAudioObject&) const
{
  return false;
}

frame_t IAudioPlaybackHook::GetPlaybackPosition(const TAudioObject&, int) const
{
  // Not 0, which would read as a position on the first frame.
  return -1;
}

void IAudioPlaybackHook::StopPlayback(TAudioObject&) {}

bool IAudioPlaybackHook::MovePlaybackTo(TAudioObject&, frame_t)
{
  return false;
}

bool IAudioPlaybackHook::RestartWithRange(TAudioObject&, const TPlayRange&)
{
  return false;
}

void IAudioPlaybackHook::MarkersChanged(TAudioObject&) {}

QObject* IAudioPlaybackHook::GetStopThenPlayAgainTarget() const
{
  // Null as long as no application object exists.
  return QCoreApplication::instance();
}

frame_t IAudioTransportHook::GetModifierRollStep(const TAudioObject&) const
{
  return 0;
}

frame_t IAudioTransportHook::GetAveragePostRollStep(const TAudioObject&) const
{
  return 0;
}

const TTransportConfig* IAudioTransportHook::GetTransportConfig(const TAudioObject&) const
{
  return nullptr;
}

bool IAudioTransportHook::FillPlayRange(const TAudioObject&, TPlayRange&) const
{
  // The range is left as the caller passed it.
  return false;
}

void IAudioTransportHook::PrevAnchor() {}

void IAudioTransportHook::GotoNextAnchor() {}

void IAudioViewHook::MoveCursorByController(TAudioObject&, int, int, double) {}

void IAudioViewHook::StepCursor(TAudioObject&, bool) {}

bool IAudioViewHook::IsWorkspaceBlocking() const
{
  return false;
}

TAudioObject* IAudioObjectRegistryHook::GetActiveDocument(int) const
{
  return nullptr;
}

TAudioObject* IAudioObjectRegistryHook::GetLastDocument(int) const
{
  return nullptr;
}

namespace {
// The neutral member is a T itself, so a hook interface used here must be default-constructible
// and may have no pure virtual methods.
template <typename T> struct THookSlot
{
  T neutral;
  std::atomic<T*> installed{nullptr};

  T& Get()
  {
    T* hook = installed.load(std::memory_order_acquire);
    return hook ? *hook : neutral;
  }
};

THookSlot<IAudioPlaybackHook> g_playback;
THookSlot<IAudioTransportHook> g_transport;
THookSlot<IAudioViewHook> g_view;
THookSlot<IAudioObjectRegistryHook> g_registry;
} // namespace

IAudioPlaybackHook& AudioPlaybackHook()
{
  return g_playback.Get();
}

IAudioTransportHook& AudioTransportHook()
{
  return g_transport.Get();
}

IAudioViewHook& AudioViewHook()
{
  return g_view.Get();
}

void InstallAudioPlaybackHook(IAudioPlaybackHook* hook)
{
  // The release store pairs with the acquire load in Get, so a thread that sees the pointer also
  // sees the hook fully built. The slot does not own the hook; installing null brings the neutral
  // object back.
  g_playback.installed.store(hook, std::memory_order_release);
}

void InstallAudioTransportHook(IAudioTransportHook* hook)
{
  g_transport.installed.store(hook, std::memory_order_release);
}

void InstallAudioViewHook(IAudioViewHook* hook)
{
  g_view.installed.store(hook, std::memory_order_release);
}

IAudioObjectRegistryHook& AudioObjectRegistryHook()
{
  return g_registry.Get();
}

void InstallAudioObjectRegistryHook(IAudioObjectRegistryHook* hook)
{
  g_registry.installed.store(hook, std::memory_order_release);
}
