#include "model/document/WaveDocumentHooks.h"

#include "model/audio/TAudioObject.h"
#include "model/document/AudioClipboard.h"

#include <QString>

std::unique_ptr<IWaveViewSnapshot> IWaveViewHook::NewSnapshot()
{
  return nullptr;
}

void IWaveViewSnapshot::WriteState(TTaggedOutputStream&, const char*, int) const {}

bool IWaveViewSnapshot::RestoreState(TTaggedInputStream&, const char*, int)
{
  return false;
}

int IWaveViewHook::GetDisplayType(const TWave&) const
{
  return 0;
}

TAudioObject* IWavePlayerHook::GetCurrentDocument() const
{
  return nullptr;
}

void IWavePlayerHook::StopPlayback() {}

TStatus IWavePlayerHook::PlayThroughDecoder(const TFileName&)
{
  return TError{};
}

TStatus IWavePlayerHook::StartPlayback(TAudioObject& document, EPlayKind kind, frame_t first, frame_t count)
{
  return ResultOf(QString(), [&]() -> TStatus {
    return document.StartPlayback(false, kind, first, count) ? TStatus() : TError{};
  });
}

TFileName IWaveRecordingHook::GetCurrentRecordingFile() const
{
  return TFileName();
}

const TWave* IWaveClipboardHook::GetClipboardDocument() const
{
  return AudioClipboardDocument();
}

bool IWaveClipboardHook::ClipboardHasAudio() const
{
  return false;
}

bool IWaveClipboardHook::LoadClipboardAudioRange()
{
  return GetClipboardDocument() != nullptr;
}

QString IWaveClipboardHook::AudioRangeToXml(const TFileName&, const TAudioRegion&) const
{
  return {};
}

THook<IWaveViewHook> g_waveViewHook("model/document: document views");
THook<IWavePlayerHook> g_wavePlayerHook("model/document: player");
THook<IWaveRecordingHook> g_waveRecordingHook("model/document: recorder");
THook<IWaveClipboardHook> g_waveClipboardHook("model/document: audio clipboard");
