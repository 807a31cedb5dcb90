/*
 * Connects documents and audio files to the playback engine. Calls from the hooks go to the engine
 * or its start and stop functions, while the follower passes document notices on. The engine is
 * looked up for each call and held by a shared pointer meanwhile; where there is none, the lookups
 * here answer null or do nothing.
 */
#include "engine/processing/WavePlayerAnswer.h"

#include "engine/processing/DecoderPlayback.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/TMessFlushPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/document/TWave.h"
#include "model/document/TWavePlaybackNotices.h"

TWavePlaybackFollower::TWavePlaybackFollower()
{
  const TWavePlaybackNotices* notices = &TWavePlaybackNotices::Instance();
  // With m_receiver as context, Qt drops the connection when the follower is destroyed.
  QObject::connect(notices, &TWavePlaybackNotices::SignalSelectionChanged, &m_receiver, [](TWave* document) {
    if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
      engine->OnDocumentChanged(document, 0, true, false);
  });
  QObject::connect(notices, &TWavePlaybackNotices::SignalAudioChanged, &m_receiver, [](TWave* document) {
    // A null document is posted too, with null media.
    TMainThreadVitalMessageManager::PostOrExecute(
        new TMessFlushPlayback(document, document ? &document->Media() : nullptr));
  });
}

TAudioObject* TWavePlayerAnswer::GetCurrentDocument() const
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine ? engine->GetPlayingDocument() : nullptr;
}

// The call needs its leading colons; without them the method would call itself.
void TWavePlayerAnswer::StopPlayback()
{
  ::StopPlayback();
}

TStatus TWavePlayerAnswer::PlayThroughDecoder(const TFileName& name)
{
  return PlayFileThroughDecoder(name);
}

TStatus TWavePlayerAnswer::StartPlayback(TAudioObject& document, EPlayKind kind, frame_t first, frame_t count)
{
  return StartPlayingDocument(document, false, kind, first, count);
}

void TAudioFilePlaybackAnswer::LockEngine()
{
  // The lock stays held after the return, until UnlockEngine releases it.
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->Lock();
}

void TAudioFilePlaybackAnswer::UnlockEngine()
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->Unlock();
}

void TAudioFilePlaybackAnswer::ForgetFile(TFile* file)
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->StopUsingFile(file);
}
