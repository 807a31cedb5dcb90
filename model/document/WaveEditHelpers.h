#pragma once
// Small questions and notices of the editor around audio-file documents.
#include "foundation/core/TResult.h"

#include <QtGlobal>

class TMarker;
class TWave;

// Makes the marker the transport bar's current marker of the document;
// nothing without a marker.
void SetTransportMarkerAnchor(TWave* document, const TMarker* marker);

// The refusal "Please select an audio range." of commands that need a
// selection.
TError NoAudioRangeRefusal();

// Empties the document's undo and redo lists (under the document mutex);
// when the saved state can no longer be reached the document counts as
// changed.
void ClearUndoHistory(TWave& document);

// What clearing the change history would free: the memory of the steps, and
// the temporary audio files that only the steps still use.
struct TUndoHistoryResources
{
  int undoStages = 0;
  int redoStages = 0;
  qint64 memoryBytes = 0;
  int temporaryFiles = 0;
  qint64 diskBytes = 0;
};
TUndoHistoryResources CountUndoHistoryResources(const TWave& document);
