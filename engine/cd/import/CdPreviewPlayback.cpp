/*
 * Connects the ring to the playback engine as its track source and lets the sink fill it from the
 * reading side. Start undoes its own work on failure, and the sink's waits end when playback stops
 * or the user asks.
 */
#include "engine/cd/import/CdPreviewPlayback.h"

#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackRequest.h"
#include "model/audio/TSampleFormat.h"

namespace {

constexpr int kStartWaitMs = 3000;

} // namespace

TStatus StartCdPreviewPlayback(TCdAudioRing& ring, bool throughMasterSection)
{
  StopPlayback();
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine)
    return TError{};
  // The source is set before playback starts, so the engine has the ring from its first request.
  engine->SetCdTrackSource(&ring);
  TPlaybackRequest request;
  request.sourceKind = EPlaybackSourceKind::kPreview;
  request.pattern = TSamplePattern(kFormatFloat32LE, 2, false, 44100);
  request.channelMask = 3;
  request.formatCode = kFormatFloat32LE;
  request.outputBits = NormalizeBitDepth(16);
  request.queueRoad = throughMasterSection;
  TStatus started = StartPlayback(request);
  if (started && WaitForPlaybackRunning(kStartWaitMs, 20))
    return {};
  StopCdPreviewPlayback(ring);
  // A start that succeeded but did not run in time gives a plain error; otherwise the start's own
  // error is passed on.
  return started ? TError{} : started;
}

void StopCdPreviewPlayback(TCdAudioRing& ring)
{
  ring.Cancel();
  StopPlayback();
  // The engine holds a bare pointer to the caller's ring, so it must be cleared before the ring
  // goes away.
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    engine->SetCdTrackSource(nullptr);
}

bool TCdPreviewSink::Playing() const
{
  return IsPlaybackRunning() && !(m_stopAsked && m_stopAsked());
}

bool TCdPreviewSink::Write(const uint8_t* sectors, int count)
{
  return m_ring.Push(sectors, count * kCdFramesPerSector, [this] { return Playing(); });
}

bool TCdPreviewSink::End(int, bool, bool keep)
{
  if (keep)
    m_ring.FinishWhenPlayed([this] { return Playing(); });
  else
    m_ring.Cancel();
  return true;
}
