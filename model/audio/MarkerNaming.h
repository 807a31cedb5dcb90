#pragma once

// The names new markers get from the marker name fields of the ribbon's
// Insert tab. Marker creation of audio files and montages asks here; the
// ribbon answers. The neutral answer is an empty name (the caller's default).

#include "foundation/base/THook.h"
#include "model/audio/EMarkerType.h"

#include <QString>

class IMarkerNamingHook
{
public:
  virtual ~IMarkerNamingHook() = default;
  // The name of a new marker of the type.
  virtual QString NextMarkerName(EMarkerType type) { return QString(); }
  // The name of the closing marker of a range made together with its opening
  // marker of the type.
  virtual QString NextEndMarkerName(EMarkerType type) { return QString(); }
};
// Main thread.
extern THook<IMarkerNamingHook> g_markerNamingHook;
