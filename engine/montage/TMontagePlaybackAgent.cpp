/*
 * Builds the streamer through which a playback reads a montage. The clip range is measured and the
 * streamer constructed under the montage lock; the play ranges are set after its release, and
 * preparing comes last.
 */
#include "engine/montage/TMontagePlaybackAgent.h"

#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/TMontageStreamer.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

std::unique_ptr<TPlaybackAgent> TMontagePlaybackAgent::Clone() const
{
  return std::make_unique<TMontagePlaybackAgent>();
}

std::unique_ptr<TSampleCollector> TMontagePlaybackAgent::CreateSampleCollector(
    TAudioObject* document, quint64, int, const TPlayRange& range, frame_t reference, frame_t playFrom,
    frame_t seekIn, frame_t* seekOut, bool wasPlaying, void* callerValue, int trackIndex)
{
  auto* montage = qobject_cast<TMontage*>(document);
  if (!montage)
    return nullptr;
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage->GetMutex());
    TMontageStreamOptions options;
    // The range includes its last frame: an end of 1000 gives 0 to 999.
    options.markRange = TFrameRange(0, GetEndWithTails(*montage) - 1);
    options.singleClip = static_cast<const TClip*>(callerValue);
    options.trackFilter = trackIndex;
    streamer = std::make_unique<TMontageStreamer>(*montage, options);
  }
  const frame_t sought = streamer->SetPlayRanges(range, reference, playFrom, seekIn, wasPlaying,
                                                 TSampleCollector::kSeekStart, true, true);
  if (seekOut)
    *seekOut = sought;
  // Called without the montage lock, which Prepare() takes itself and releases before it tells
  // listeners of refused plug-ins.
  streamer->Prepare();
  return streamer;
}
