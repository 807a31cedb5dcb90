#pragma once

// A montage of two stereo tracks with a 500-frame clip on each: the first
// at 0 on track 0, the second at 1000 on track 1; track 0 focused.

#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

struct TTwoTrackMontage
{
  TTwoTrackMontage() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    first = Detached();
    montage.PlaceClip(first, nullptr, 0, 0, false, false);
    second = Detached();
    montage.PlaceClip(second, nullptr, 1000, 1, false, false);
    montage.SetFocusedTrack(0); // the new track took the focus
  }
  TClip* Detached()
  {
    auto* clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(0, 499));
    return clip;
  }
  TMontage montage;
  TClip* first = nullptr;
  TClip* second = nullptr;
};
