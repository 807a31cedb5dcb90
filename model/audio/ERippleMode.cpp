/*
 * Lets a stored number through only if it is a storable mode: 2 stays kAllTracks, 3 and 7 become
 * kOff.
 */
#include "model/audio/ERippleMode.h"

ERippleMode StoredRippleMode(qint32 value)
{
  switch (ERippleMode(value)) {
  case ERippleMode::kOff:
  case ERippleMode::kTrack:
  case ERippleMode::kAllTracks:
    return ERippleMode(value);
  case ERippleMode::kMontage:
    break;
  }
  return ERippleMode::kOff;
}
