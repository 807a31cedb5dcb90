/*
 * Maps a marker type and the deleting state to a cursor kind, and draws the cursor of a kind the
 * first time it is asked for. The drawn cursors stay in a static array indexed by the enum value,
 * which is emptied when the application object goes down.
 */
#include "gui/waveview/MarkerDragCursors.h"

#include "model/audio/EMarkerType.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <optional>

namespace {

constexpr int kSize = 24;

// A double arrow across the marker line; the line carries the marker's
// flag: to the right for starts, to the left for ends, both for splices.
QCursor DrawCursor(EMarkerDragCursor kind)
{
  // Both lines rely on the enum's order, four move kinds and then the delete kinds in the same
  // order: kDeleteEnd is 6, so it is deleting and 6 % 4 gives shape 2, the end.
  const bool deleting = kind >= EMarkerDragCursor::kDelete;
  const int shape = int(kind) % 4; // move, start, end, splice
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int c = kSize / 2;
  // The wide white pass must come before the thin black one: it leaves a light outline that keeps
  // the arrow visible on dark ground.
  for (const auto& [pen, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
    painter.setPen(QPen(pen, width));
    painter.drawLine(c, 3, c, kSize - 4);
    painter.drawLine(3, c, kSize - 4, c);
    painter.drawLine(3, c, 6, c - 3);
    painter.drawLine(3, c, 6, c + 3);
    painter.drawLine(kSize - 4, c, kSize - 7, c - 3);
    painter.drawLine(kSize - 4, c, kSize - 7, c + 3);
  }
  const QColor flag(40, 90, 200);
  if (shape == 1 || shape == 3)
    painter.fillRect(QRect(c + 1, 3, 5, 4), flag);
  // Columns 7 to 11 with c at 12, so the flag stops just short of the marker line, as the right
  // one starts just after it.
  if (shape == 2 || shape == 3)
    painter.fillRect(QRect(c - 5, 3, 5, 4), flag);
  if (deleting) {
    painter.setPen(QPen(QColor(210, 30, 30), 2));
    painter.drawLine(c + 2, c + 2, kSize - 2, kSize - 2);
    painter.drawLine(kSize - 2, c + 2, c + 2, kSize - 2);
  }
  // Painting has to end before the pixmap is handed to the cursor.
  painter.end();
  return QCursor(pixmap, c, c);
}

} // namespace

EMarkerDragCursor MarkerDragCursorKind(qint32 markerType, bool deleting)
{
  switch (markerType) {
  case kMarkerCdTrackStart:
  case kMarkerLoopStart:
  case kMarkerRegionStart:
  case kMarkerErrorStart:
  case kMarkerCorrectionStart:
    return deleting ? EMarkerDragCursor::kDeleteStart : EMarkerDragCursor::kMoveStart;
  // Moves with the start shape but deletes with the plain one, unlike the other starts.
  case kMarkerPlaybackStart:
    return deleting ? EMarkerDragCursor::kDelete : EMarkerDragCursor::kMoveStart;
  case kMarkerCdTrackEnd:
  case kMarkerLoopEnd:
  case kMarkerRegionEnd:
  case kMarkerErrorEnd:
  case kMarkerCorrectionEnd:
    return deleting ? EMarkerDragCursor::kDeleteEnd : EMarkerDragCursor::kMoveEnd;
  case kMarkerCdTrackSplice:
    return deleting ? EMarkerDragCursor::kDeleteSplice : EMarkerDragCursor::kMoveSplice;
  default:
    return deleting ? EMarkerDragCursor::kDelete : EMarkerDragCursor::kMove;
  }
}

const QCursor& MarkerDragCursor(EMarkerDragCursor kind)
{
  // Pixmaps may not outlive the application: the cursors go with it.
  static std::array<std::optional<QCursor>, 8> cursors;
  // The static's initialiser runs once, so the clean-up routine is registered a single time,
  // before the first cursor is drawn.
  static const bool cleaned = [] {
    qAddPostRoutine([] { cursors.fill(std::nullopt); });
    return true;
  }();
  Q_UNUSED(cleaned);
  std::optional<QCursor>& cursor = cursors[size_t(kind)];
  if (!cursor)
    cursor = DrawCursor(kind);
  return *cursor;
}
