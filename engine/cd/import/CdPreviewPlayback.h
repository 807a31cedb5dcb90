#pragma once
// The preview of a CD track: the reading task's sectors go into the ring
// that the playback engine plays as its CD track source while the track is
// read. The playback is started and stopped on the main thread, around the
// reading; the sink runs on the reading's thread.
#include "engine/cd/import/CdTrackReading.h"
#include "engine/cd/import/TCdAudioRing.h"
#include "foundation/core/TResult.h"

#include <functional>

// Stops what plays and plays the ring (through the master section when
// asked); success once playback runs, within three seconds.
TStatus StartCdPreviewPlayback(TCdAudioRing& ring, bool throughMasterSection);
// Ends the ring's playback and lets go of the ring.
void StopCdPreviewPlayback(TCdAudioRing& ring);

class TCdPreviewSink : public ICdTrackSink
{
public:
  // stopAsked: the user stopped the preview; the wait for the last frames
  // to be heard ends then.
  TCdPreviewSink(TCdAudioRing& ring, std::function<bool()> stopAsked)
      : m_ring(ring), m_stopAsked(std::move(stopAsked))
  {
  }

  bool Open(int) override { return true; }
  // Fails once the playback stopped while the ring was full.
  bool Write(const uint8_t* sectors, int count) override;
  // A complete entry ends the playback once it was heard; an aborted one
  // ends it at once.
  bool End(int entry, bool lastEntry, bool keep) override;

private:
  bool Playing() const;

  TCdAudioRing& m_ring;
  std::function<bool()> m_stopAsked;
};
