/*
 * Lets audio-file documents reach the view, the transport bar and the player through replaceable
 * hook objects. Each hook class has a default that does nothing or gives a neutral answer, apart
 * from starting playback, and an atomic pointer selects the default or the installed object. Two
 * further questions, the recording file and the clipboard document, are plain callables that may
 * be unset.
 */
#include "wave/WaveDocumentHooks.h"

#include "audio/core/TAudioObject.h"

#include <atomic>

std::unique_ptr<IWaveViewSnapshot> IWaveViewHook::TakeSnapshot(const TWave&)
{
  return nullptr;
}

void IWaveViewHook::ApplySnapshot(TWave&, const IWaveViewSnapshot&) {}

IWaveDocumentView* IWaveViewHook::GetVisibleCurrentView(TWave&)
{
  return nullptr;
}

bool IWaveViewHook::ClipboardHasAudio() const
{
  return false;
}

int IWaveViewHook::GetDisplayType(const TWave&) const
{
  return 0;
}

int IWaveTransportHook::GetPlayMode() const
{
  return 0;
}

void IWaveTransportHook::SelectMarker(TWave&, qint32) {}

void IWavePlayerHook::OnSelectionChanged(TWave&) {}

void IWavePlayerHook::FlushPlayback(TWave&) {}

TAudioObject* IWavePlayerHook::GetCurrentDocument() const
{
  return nullptr;
}

void IWavePlayerHook::StopPlayback() {}

bool IWavePlayerHook::PlayThroughDecoder(const TFileName&)
{
  return false;
}

// Even without an installed player, playback works: the document is asked to start it itself.
bool IWavePlayerHook::StartPlayback(TAudioObject& document, int mode, frame_t first, frame_t count)
{
  return document.StartPlayback(false, mode, first, count);
}

namespace {
IWaveViewHook g_defaultViewHook;
IWaveTransportHook g_defaultTransportHook;
IWavePlayerHook g_defaultPlayerHook;
// Each pointer starts at its default and the installers replace null by that default, so the
// accessors can dereference without a check.
std::atomic<IWaveViewHook*> g_viewHook{&g_defaultViewHook};
std::atomic<IWaveTransportHook*> g_transportHook{&g_defaultTransportHook};
std::atomic<IWavePlayerHook*> g_playerHook{&g_defaultPlayerHook};

TRecordingFileQuery& RecordingFileQuery()
{
  // Created on first use, so a query can be set even while other globals are still being
  // constructed.
  static TRecordingFileQuery query;
  return query;
}

TAudioClipboardQuery& AudioClipboardQuery()
{
  static TAudioClipboardQuery query;
  return query;
}
} // namespace

IWaveViewHook& WaveViewHook()
{
  return *g_viewHook.load();
}

IWaveTransportHook& WaveTransportHook()
{
  return *g_transportHook.load();
}

IWavePlayerHook& WavePlayerHook()
{
  return *g_playerHook.load();
}

void InstallWaveViewHook(IWaveViewHook* hook)
{
  // Null puts the default back. The pointer doesn't own the hook, so an installed object must
  // outlive its use.
  g_viewHook = hook ? hook : &g_defaultViewHook;
}

void InstallWaveTransportHook(IWaveTransportHook* hook)
{
  g_transportHook = hook ? hook : &g_defaultTransportHook;
}

void InstallWavePlayerHook(IWavePlayerHook* hook)
{
  g_playerHook = hook ? hook : &g_defaultPlayerHook;
}

TFileName CurrentRecordingFile()
{
  const TRecordingFileQuery& query = RecordingFileQuery();
  // An unset query yields an empty name; calling an empty callable would throw.
  return query ? query() : TFileName();
}

void SetRecordingFileQuery(TRecordingFileQuery query)
{
  RecordingFileQuery() = std::move(query);
}

const TWave* AudioClipboardDocument()
{
  const TAudioClipboardQuery& query = AudioClipboardQuery();
  return query ? query() : nullptr;
}

void SetAudioClipboardQuery(TAudioClipboardQuery query)
{
  AudioClipboardQuery() = std::move(query);
}
