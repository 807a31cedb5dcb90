#pragma once

// What the playback engine answers audio-file documents and the players of
// files: which document plays, a stop and a start; what physical audio files
// ask of it while they replace files that a playback may read; and how a
// playback follows what the documents tell it. Installed from app/wiring.

#include "model/document/WaveDocumentHooks.h"
#include "model/file/TAudioFile.h"

#include <QObject>

// Follows the documents' playback notices for as long as it lives: a
// playback follows its document's selection and learns of changed audio
// (TMessFlushPlayback, posted for the document).
class TWavePlaybackFollower
{
public:
  TWavePlaybackFollower();
  TWavePlaybackFollower(const TWavePlaybackFollower&) = delete;
  TWavePlaybackFollower& operator=(const TWavePlaybackFollower&) = delete;

private:
  // The receiver of the connections: they end with it.
  QObject m_receiver;
};

class TWavePlayerAnswer final : public IWavePlayerHook
{
public:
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
