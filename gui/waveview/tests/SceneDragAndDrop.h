#pragma once

// A drag that enters a widget of a view and drops there, as the drag
// manager of a real drag would route its events.

#include "gui/waveview/tests/WaveViewFixtures.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <gtest/gtest.h>

// Enters the widget (a scene) at the point and drops there; the second pass
// of the drop runs from the event loop. With Shift the drag proposes to
// move. Whether the first pass accepted the drop.
inline bool DragAndDrop(QWidget& scene, QMimeData& data, QPoint point,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
  static_cast<QObject&>(scene).event(&enter);
  if (!enter.isAccepted()) {
    ADD_FAILURE() << "enter refused";
    return false;
  }
  QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
  static_cast<QObject&>(scene).event(&drop);
  const bool first = drop.isAccepted();
  Settle();
  return first;
}
