#pragma once
// The montage's small play entries over its one play entry: playing one
// clip alone (with or without a pre-roll before it), the part of a clip
// inside the selection, and playing from a position. Each answers success
// when playback started or there was nothing to play, and the reason when
// it was refused. Main thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;
struct TPlayRange;

// A picture or text clip (a "still") plays the montage from its start; an
// audio clip plays alone over its range. A pre-roll of 0 or more frames
// starts that much earlier (not before the montage's start); a negative one
// means none.
TStatus PlayClip(TMontage& montage, const TClip& clip, frame_t preRoll);
// The clip alone over the part of it inside the time selection; nothing
// without a selection that meets the clip.
TStatus PlayClipSelection(TMontage& montage, const TClip& clip);
// The montage from the position, as the transport plays it.
TStatus PlayFrom(TMontage& montage, frame_t position);
// A range changed while the montage plays (a marker moved, the track
// area's range): the playback takes the range the transport bar gives (none:
// the current one again), and a position outside it moves to its start.
void UpdatePlaybackForRange(TMontage& montage, const TPlayRange* range);

// Stops a running playback of the montage for a change that must not run
// under it (a running plug-in replaced or removed) and, when it goes, plays
// on from where the playback was, with the plug-ins' reset on play ("rop")
// off for that start. Nothing when the montage was not playing; nested
// pauses restart once, at the outermost.
class TPlaybackPause
{
public:
  explicit TPlaybackPause(TMontage& montage);
  ~TPlaybackPause();
  TPlaybackPause(const TPlaybackPause&) = delete;
  TPlaybackPause& operator=(const TPlaybackPause&) = delete;

  bool WasPlaying() const { return m_wasPlaying; }

private:
  TMontage& m_montage;
  bool m_wasPlaying = false;
  frame_t m_position = 0;
};
