#pragma once

// What the scene's mouse actions share: the suspension of playback
// following while they run, the snapping rule, the channels of a press and
// the range between two markers.

#include "model/audio/AudioTypes.h"

#include <QtGlobal>

class IAutoReplayScope;
class TWave;
class TWaveScene;

// While one lives the view does not follow playback ("ScrollOnPlay" reads
// as off), so that a mouse edit is not scrolled away under the pointer.
class TScrollOnPlaySuspension
{
public:
  TScrollOnPlaySuspension() { ++s_count; }
  ~TScrollOnPlaySuspension() { --s_count; }
  TScrollOnPlaySuspension(const TScrollOnPlaySuspension&) = delete;
  TScrollOnPlaySuspension& operator=(const TScrollOnPlaySuspension&) = delete;
  static bool IsActive() { return s_count > 0; }

private:
  static inline int s_count = 0;
};

// Magnets attract unless "NoSnapIfHyperZoom" is on and a pixel holds less
// than half a sample.
bool IsSnappingAllowed(const TWaveScene& scene);

// The document's channels that a press in the hit zones edits.
quint64 EditMaskFromHit(const TWaveScene& scene, int flags);

// From the last marker at or before the position (or the file start) to the
// sample before the first marker after it (or the file end).
TFrameRange MarkerRangeAround(const TWave& document, frame_t position);

// While a loop of the selection plays (the transport's range is the
// selection when a scope of the edit tells), the playback follows the
// document's selection as it is now.
void HandSelectionToLoop(TWave& document, const IAutoReplayScope* scope);

// Shows the edit cursor at once and starts its blinking over.
void RestartSceneCursorBlink(TWaveScene& scene);
