#pragma once

// A clip of a montage as the documents' neighbours see it: where it lies, on
// which track, its fades and the selected points of its envelopes. The
// montage document's clips implement it.

#include "model/audio/AudioTypes.h"
#include "model/audio/ClipMarker.h"

class IMontage;

class IMontageClip : public IMarkerClip
{
public:
  // Clip types; the searches take -1 for any type.
  enum EClipType
  {
    kAudioClip = 0
  };

  // The unique id (GetClipId) is never 0; 0 names no clip.
  virtual int GetTrackIndex() const = 0;
  virtual int GetClipType() const = 0;
  // The montage the clip lies in; null once it is gone.
  virtual IMontage* GetOwningMontage() const = 0;
  // The clip's start through the last frame of its fade-in; empty for a clip
  // that is not an audio clip or has no fade-in.
  virtual TFrameRange GetFadeInRange() const = 0;
  // The first frame of its fade-out through the clip's end; empty likewise.
  virtual TFrameRange GetFadeOutRange() const = 0;
  // Over the clip's envelopes that are selected for editing, the nearest
  // selected point strictly after (before) the montage time; -1 when none.
  virtual frame_t FindNextSelectedEnvelopePoint(frame_t time) const = 0;
  virtual frame_t FindPreviousSelectedEnvelopePoint(frame_t time) const = 0;

  // Montage time, end included.
  TFrameRange GetRange() const { return {GetClipStart(), GetClipEnd()}; }
};
