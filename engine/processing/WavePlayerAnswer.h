#pragma once

// What the playback engine answers audio-file documents and the players of
// files: a playback follows the document's selection, learns of changed
// audio, tells which document plays and stops; and what physical audio
// files ask of it while they replace files that a playback may read.
// Installed from framework/shell/wiring.

#include "model/document/WaveDocumentHooks.h"
#include "model/file/TAudioFile.h"

class TWavePlayerAnswer final : public IWavePlayerHook
{
public:
  void OnSelectionChanged(TWave& document) override;
  // Posts TMessFlushPlayback for the document.
  void FlushPlayback(TWave& document) override;
  TAudioObject* GetCurrentDocument() const override;
  void StopPlayback() override;
  TStatus PlayThroughDecoder(const TFileName& name) override;
  // Starts it in the engine, not through the document.
  TStatus StartPlayback(TAudioObject& document, EPlayKind kind, frame_t first, frame_t count) override;
};

class TAudioFilePlaybackAnswer final : public IAudioFilePlaybackHook
{
public:
  void LockEngine() override;
  void UnlockEngine() override;
  void ForgetFile(TFile* file) override;
};
