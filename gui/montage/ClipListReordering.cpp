// The CD window's rows dragged onto one another: the clips move on the
// time line, and the rows follow through the montage's notifications.
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/TClipListModel.h"
#include "gui/montage/TClipMover.h"
#include "model/montage/ClipReordering.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QMimeData>

QStringList TClipListModel::mimeTypes() const
{
  return {ClipDragFormat()};
}

QMimeData* TClipListModel::mimeData(const QModelIndexList& indexes) const
{
  // Only the first index counts, so a drag carries one clip. The caller owns the returned data; on
  // null a Qt view starts no drag.
  TClip* clip = indexes.isEmpty() ? nullptr : ClipAt(indexes.first().row());
  return clip ? MakeClipItemData(*clip, EDropItemKind::kClip).release() : nullptr;
}

Qt::DropActions TClipListModel::supportedDropActions() const
{
  return Qt::MoveAction;
}

Qt::DropActions TClipListModel::supportedDragActions() const
{
  return Qt::CopyAction | Qt::MoveAction;
}

bool TClipListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                  const QModelIndex& parent)
{
  // A drop on a row arrives with that row as the parent, a drop between rows with an invalid
  // parent and the row itself.
  if (parent.isValid())
    row = parent.row();
  if (!data || !data->hasFormat(ClipDragFormat()) || action != Qt::MoveAction || m_rows.isEmpty())
    return false;
  const TDroppedClip dropped = ReadClipDragData(data);
  if (!dropped.clip || dropped.montage != &m_montage)
    return false;
  // A row outside the list means the last clip: with 5 rows, both -1 and 5 become 4.
  const TClip* target = ClipAt(row >= 0 && row < m_rows.size() ? row : int(m_rows.size()) - 1);
  // A drop that moves nothing leaves the list as it is.
  if (target)
    (void)ReorderOnto(*dropped.clip, *target);
  // False even after a successful reorder: on true the view would accept the move, and the Qt view
  // that began the drag would then remove the dragged rows itself.
  return false;
}

bool TClipListModel::ReorderOnto(TClip& dragged, const TClip& target)
{
  if (&target == &dragged || target.IsSelected())
    return false;
  const std::vector<TClipShift> shifts =
      ComputeClipReorder(m_montage, dragged, target, MontageQueries::GetDfmSamples(m_montage));
  if (shifts.empty())
    return false;
  // The mover works without a track area here, and with ripple off whatever the montage's own
  // mode.
  TClipMover mover(nullptr, dragged, ERippleMode::kOff, {});
  mover.ApplyReorderOffsets(shifts);
  return DoneElseShown(mover.Commit(false));
}
