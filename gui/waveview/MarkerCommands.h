#pragma once
// The marker commands that the audio-file view and the markers window share.
// Each takes the document (null without one) and the action registry that
// asks for the command's state or runs it (see TActionRegistry): the state
// comes from what the document shows (its selection, its selected markers,
// the filters); a null registry runs the command at once. Main thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TActionRegistry;
class TWave;

// One marker of the type at the context position of the document, placed
// as a view places it and named from the ribbon's field.
TStatus InsertTypedMarker(TWave* document, const TActionRegistry* registry, qint32 type);
// "ActCreateLoopFromSelection" (Loop) and "ActCreateGenericRegionFromSelection"
// (Region): enabled while there is a selection.
TStatus CreateMarkerPairCommand(TWave* document, const TActionRegistry* registry, qint32 startType);
// "ActDeleteSelectedMarkers": enabled while a marker is selected.
TStatus DeleteSelectedMarkers(TWave* document, const TActionRegistry* registry);
void SelectMarkersInTimeRange(TWave* document, const TActionRegistry* registry);
void InvertMarkerSelection(TWave* document, const TActionRegistry* registry);
void DeselectMarkers(TWave* document, const TActionRegistry* registry);
// Checked while the single selected marker is locked.
void LockSelectedMarker(TWave* document, const TActionRegistry* registry);
// The visibility filters, checked while the type bits are visible.
void ToggleMarkerFilter(TWave* document, const TActionRegistry* registry, qint32 typeBits);
