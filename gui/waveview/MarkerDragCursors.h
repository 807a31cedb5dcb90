#pragma once

#include <QCursor>

// The cursors of a marker being dragged: its kind's shape for a move, and
// the same crossed out where releasing it would delete the marker.
enum class EMarkerDragCursor
{
  kMove,
  kMoveStart,
  kMoveEnd,
  kMoveSplice,
  kDelete,
  kDeleteStart,
  kDeleteEnd,
  kDeleteSplice
};

// The cursor of a marker type (EMarkerType), moved or (above the marker
// bar) about to be deleted.
EMarkerDragCursor MarkerDragCursorKind(qint32 markerType, bool deleting);
// Drawn once per process. Main thread.
const QCursor& MarkerDragCursor(EMarkerDragCursor kind);
