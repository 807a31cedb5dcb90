#pragma once
// The bodies of the audio-file view's marker commands. Each takes the
// control's document (null without one) and the action registry that asks
// for the command's state or runs it (see TActionRegistry); a null registry
// runs the command at once. Main thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class QObject;
class TActionRegistry;
class TWave;

// A start and an end marker of the type and its partner around the
// selection, named from the ribbon's fields, as one undo step.
TStatus CreateMarkerPairFromSelection(TWave& document, qint32 startType);
// One marker of the type at the context position of the document, placed
// by the control and named from the ribbon's field.
TStatus InsertTypedMarker(TWave* document, QObject* control, const TActionRegistry* registry, qint32 type);
// "ActCreateLoopFromSelection" (Loop) and "ActCreateGenericRegionFromSelection" (Region).
TStatus CreateMarkerPairCommand(TWave* document, const TActionRegistry* registry, qint32 startType);
void SelectMarkersInTimeRange(TWave* document, const TActionRegistry* registry);
void InvertMarkerSelection(TWave* document, const TActionRegistry* registry);
void DeselectMarkers(TWave* document, const TActionRegistry* registry);
void LockSelectedMarker(TWave* document, const TActionRegistry* registry);
// The visibility filters: the generic bit, the loop bits and the region bits
// of the list's visible types.
void ToggleMarkerFilter(TWave* document, const TActionRegistry* registry, qint32 typeBits);
