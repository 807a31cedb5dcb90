#pragma once
// The marker edits behind the audio-file view's and the markers window's
// marker commands; the commands ask their enabling of the document's state
// themselves (gui/waveview/MarkerCommands.h). Main thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class TMarker;
class TWave;

// Where a new marker of the type made from a view stands for the position
// (negative: the document's context position): within the file, and the
// edges of loops, regions and exclusions on a zero crossing when the editor
// preferences snap to them.
frame_t PlaceNewMarker(const TWave& document, qint32 type, frame_t position);

// One marker of the type at the position (negative: the document's context
// position), as one undo step "New Marker"; it becomes the only selected
// marker. Null when a process runs on the file (the commands refuse that
// first, with its reason), when a marker that may not share its place
// stands there, or when the list merged or dropped it.
TMarker* CreateWaveMarkerAt(TWave& document, frame_t position, qint32 type, const QString& name,
                            const QString& comment);

// A start and an end marker of the type and its partner around the
// selection, named from the ribbon's fields (NewMarkerNames.h), as one undo
// step.
TStatus CreateMarkerPairFromSelection(TWave& document, qint32 startType);
// One marker of the type at the context position of the document, placed
// as from a view and named from the ribbon's field.
TStatus InsertTypedMarker(TWave& document, qint32 type);
// The markers in the selection become the selected ones; the others are
// inverted; none is selected.
void SelectMarkersInTimeRange(TWave& document);
void InvertMarkerSelection(TWave& document);
void DeselectMarkers(TWave& document);
// The single selected marker is locked, or unlocked when it was locked.
void LockSelectedMarker(TWave& document);
// The visibility filters: the generic bit, the loop bits and the region bits
// of the list's visible types, on when they were off.
void ToggleMarkerFilter(TWave& document, qint32 typeBits);
