/*
 * Defines the hook objects and their neutral answers, so that a document can ask for playback or
 * the recording file before an engine is installed.
 */
#include "model/document/WaveDocumentHooks.h"

#include "model/audio/TAudioObject.h"

#include <QString>

TAudioObject* IWavePlayerHook::GetCurrentDocument() const
{
  return nullptr;
}

void IWavePlayerHook::StopPlayback() {}

TStatus IWavePlayerHook::PlayThroughDecoder(const TFileName&)
{
  // An error without text, so the play request counts as failed.
  return TError{};
}

TStatus IWavePlayerHook::StartPlayback(TAudioObject&, EPlayKind, frame_t, frame_t)
{
  return TError{};
}

TFileName IWaveRecordingHook::GetCurrentRecordingFile() const
{
  return TFileName();
}

THook<IWavePlayerHook> g_wavePlayerHook("model/document: player");
THook<IWaveRecordingHook> g_waveRecordingHook("model/document: recorder");
