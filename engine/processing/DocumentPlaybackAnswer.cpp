/*
 * Answers the document base's questions about playback and carries out its commands. The object
 * keeps no state: the queries fetch the engine anew on each call and hold it by shared pointer
 * while they ask it. Without an engine they answer false or -1, and stop, move, nudge and restart
 * do nothing.
 */
#include "engine/processing/DocumentPlaybackAnswer.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlaybackResync.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackStream.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/EMarkerType.h"

bool TDocumentPlaybackAnswer::IsPlayingDocument(const TAudioObject& document) const
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine && engine->IsPlayingDocument(&document);
}

bool TDocumentPlaybackAnswer::UsesDocument(const TAudioObject& document) const
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine && engine->UsesDocument(&document);
}

frame_t TDocumentPlaybackAnswer::GetPlaybackPosition(const TAudioObject& document, int) const
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  // -1 stands for "not playing", since 0 is a valid position. The flags have no influence.
  return engine && engine->IsPlayingDocument(&document) ? engine->GetPosition() : -1;
}

void TDocumentPlaybackAnswer::StopPlayback(TAudioObject& document)
{
  if (UsesDocument(document))
    ::StopPlayback();
}

bool TDocumentPlaybackAnswer::MovePlaybackTo(TAudioObject& document, frame_t position)
{
  // The check comes first, so a playback of another document is not moved.
  return IsPlayingDocument(document) && ::MovePlaybackTo(position);
}

bool TDocumentPlaybackAnswer::NudgePlayback(TAudioObject& document, frame_t frames)
{
  if (!IsPlayingDocument(document))
    return false;
  // Takes no document either, so only the check above ties the nudge to this one. The true
  // returned below means that the document was playing.
  NudgePlaybackStream(frames);
  return true;
}

bool TDocumentPlaybackAnswer::RestartWithDefaultRange(TAudioObject& document)
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine || !engine->IsPlayingDocument(&document))
    return false;
  const TStatus restarted = engine->RestartWithRange(DefaultPlayRange(document));
  if (!restarted) {
    // The device went away meanwhile: the playback simply ends.
    qCWarning(LogAudioStreaming()) << "restarting the playback failed:" << restarted.Error().text;
  }
  return restarted.IsOk();
}

void TDocumentPlaybackAnswer::UpdatePlayRange(TAudioObject& document, const TPlayRange* range)
{
  // Goes through the replaceable starts of DocumentPlaybackStart, so a scoped replacement receives
  // this call too.
  UpdatePlayingDocumentRange(document, range);
}

void TDocumentPlaybackAnswer::ResyncToRange(TAudioObject& document, frame_t start, frame_t end)
{
  ResyncPlaybackToRange(document, start, end);
}

void TDocumentPlaybackAnswer::MarkersChanged(TAudioObject& document, qint32 type)
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->OnDocumentChanged(
        &document, type < 0 ? quint32(kAllMarkerTypesMask) : quint32(MarkerTypeBit(type)), false, false);
}
