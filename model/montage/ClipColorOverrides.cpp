/*
 * Clears the colour of clips that match the track or the colour given, and refreshes the shown
 * colour of the others that have one. A track of -1 or a colour of 0 switches that test off.
 */
#include "model/montage/ClipColorOverrides.h"

#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

void ResetClipColorOverrides(TMontage& montage, int track, int colour)
{
  for (TClip* clip : montage.Clips()) {
    const bool reset =
        (track >= 0 && clip->GetTrackIndex() == track) || (colour != 0 && clip->GetColor() == colour);
    if (reset) {
      clip->SetColor(0);
      clip->SetFlags(clip->GetFlags() & ~(TClip::kColorByHand | TClip::kColorFromStyle));
      // The track's colour and the colour conditions decide again.
      clip->SetDisplayColor(0);
    } else if (clip->GetColor() != 0) {
      clip->SetDisplayColor(clip->GetColor());
    }
  }
}
