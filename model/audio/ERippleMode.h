#pragma once

// Which clips an edit of a montage carries along besides the ones it
// changes: none, the unlocked clips after it on its track (for an insertion,
// on the tracks that receive the material), or on every track. A montage
// keeps its mode in its options, stored as the value ("rippleMode").

#include <QtGlobal>

enum class ERippleMode : qint32
{
  kOff = 0,
  kTrack = 1,
  kAllTracks = 2,
  // Not stored: asks an edit to take the montage's own mode.
  kMontage = 3
};

// A stored value as a mode: a value no mode has ripples nothing, as the
// mode's text shows it ("OFF").
ERippleMode StoredRippleMode(qint32 value);
