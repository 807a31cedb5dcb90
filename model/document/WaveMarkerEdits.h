#pragma once
// The edits of single markers of an audio file that the markers window and
// the audio-file view share. Each is one undo step of the markers only,
// recorded while no process runs on the file (the change stands without a
// step otherwise), and answers whether the file changed. Main thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class TMarker;
class TWave;

bool RenameMarker(TWave& wave, TMarker* marker, const QString& name);
bool SetMarkerLocked(TWave* wave, TMarker* marker, bool locked);
// Moves the marker and repairs the list; repaired tells whether the repair
// changed other markers too.
bool MoveMarker(TWave& wave, TMarker* marker, frame_t position, bool* repaired = nullptr);
// Gives the marker another type and repairs the list; stillListed tells
// whether the marker is still in the list afterwards. The same type changes
// nothing.
bool SetMarkerType(TWave& wave, TMarker* marker, qint32 type, bool* stillListed = nullptr);
bool DeleteMarker(TWave& wave, TMarker* marker);
// Deletes every selected marker, locked ones too, unless a process runs on
// the file (refused with its reason; a silent failure when nothing is done).
TStatus DeleteSelectedMarkers(TWave& wave);
