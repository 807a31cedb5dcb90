/*
 * Serves an item view from m_rows, a filtered and sorted list of the montage's own markers that
 * Rebuild fills from the marker sequence. Edits and clicks arrive in setData, pass through
 * EditCell or ClickCell, and change markers only by submitting operations to the montage. The
 * montage's change signal leads to FollowMontageChange, which refreshes columns, sorts again or
 * rebuilds the rows. While setData runs, m_editDepth holds off every sort.
 */
#include "gui/montage/TMarkerListModel.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TTimeFormat.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The montage's changes the list follows.
QString Tr(const char* text)
{
  return QCoreApplication::translate("UI", text);
}

int Sign(qint64 difference)
{
  // Reduces a 64-bit difference to -1, 0 or 1, because a distance such as 5,000,000,000 frames
  // would not fit the int that a comparison returns.
  return (difference > 0) - (difference < 0);
}

int ComparePositions(const TMarker* a, const TMarker* b)
{
  return Sign(a->GetPosition() - b->GetPosition());
}

// At one position the higher type first.
int CompareTimes(const TMarker* a, const TMarker* b)
{
  const int byPosition = ComparePositions(a, b);
  return byPosition != 0 ? byPosition : Sign(qint64(b->GetType()) - a->GetType());
}

// Markers on a clip first, by the clips' names; then by position.
int CompareClips(const TMontage& montage, const TMarker* a, const TMarker* b)
{
  const TClip* clipA = BoundClipOf(montage, *a);
  const TClip* clipB = BoundClipOf(montage, *b);
  // True when exactly one of the two is bound to a clip. Two unbound markers go on to the
  // comparison by position.
  if (!clipA != !clipB)
    return clipA ? -1 : 1;
  if (clipA) {
    // Clips whose names differ only in case count as equal, so their markers are mixed by
    // position.
    const int byName = clipA->GetClipDisplayName().compare(clipB->GetClipDisplayName(), Qt::CaseInsensitive);
    if (byName != 0)
      return Sign(byName);
  }
  return ComparePositions(a, b);
}

// The comparison of a column; columns without one are always in order.
TPointerArray<TMarker>::TCompare CompareOf(const TMontage& montage, int column)
{
  switch (column) {
  case TMarkerListModel::kTypeColumn:
    return [](const TMarker* a, const TMarker* b) { return Sign(qint64(a->GetType()) - b->GetType()); };
  case TMarkerListModel::kNameColumn:
    return [](const TMarker* a, const TMarker* b) {
      return Sign(a->GetName().compare(b->GetName(), Qt::CaseInsensitive));
    };
  case TMarkerListModel::kTimeColumn:
    return CompareTimes;
  case TMarkerListModel::kClipColumn:
    // The lambda holds a reference to the montage, so the comparison must not outlive it.
    return [&montage](const TMarker* a, const TMarker* b) { return CompareClips(montage, a, b); };
  // Play, length, lock and offset have no comparison: IsInOrder then answers true and sort leaves
  // the rows alone.
  default:
    return nullptr;
  }
}

// A duration that may be negative, in the format's length form.
QString SignedLength(const TTimeFormat& format, frame_t length)
{
  return length < 0 ? QStringLiteral("-") + format.FormatLength(-length) : format.FormatLength(length);
}

QPixmap Accented(const char* name)
{
  return Pixmap(QLatin1String(name), QApplication::palette().color(QPalette::Highlight), k_colorizeFill);
}

} // namespace

TMarkerListModel& MarkerListModelOf(TMontage& montage)
{
  // The model is a child of its montage, so this search finds the one made earlier, and the
  // montage deletes it with its other children.
  if (auto* model = montage.findChild<TMarkerListModel*>(QString(), Qt::FindDirectChildrenOnly))
    return *model;
  return *new TMarkerListModel(montage);
}

TMarkerListModel::TMarkerListModel(TMontage& montage)
    : TTableModel(&montage), m_selection(new QItemSelectionModel(this, this)), m_montage(montage)
{
  connect(&m_montage.Changes(), &TMontageChanges::SignalChanged, this,
          &TMarkerListModel::FollowMontageChange);
}

TMarkerListModel::~TMarkerListModel() = default;

TMarker* TMarkerListModel::MarkerAt(int row) const
{
  // A row outside the list gives null, which also covers the row -1 of an invalid index. Callers
  // must test for it.
  return row >= 0 && row < m_rows.Count() ? m_rows[row] : nullptr;
}

int TMarkerListModel::RowOf(const TMarker* marker) const
{
  for (int row = 0; row < m_rows.Count(); ++row)
    if (m_rows[row] == marker)
      return row;
  return -1;
}

int TMarkerListModel::RowOfId(qint32 id) const
{
  for (int row = 0; row < m_rows.Count(); ++row)
    if (m_rows[row]->GetUniqueId() == id)
      return row;
  return -1;
}

int TMarkerListModel::rowCount(const QModelIndex& parent) const
{
  // Cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : m_rows.Count();
}

int TMarkerListModel::columnCount(const QModelIndex&) const
{
  return kColumnCount;
}

const TMarker* TMarkerListModel::PartnerOf(const TMarker& marker) const
{
  return m_montage.GetMarkerSequence()->FindRangeEnd(&marker);
}

frame_t TMarkerListModel::RulerOffset() const
{
  // Marker positions are stored without this offset, while the time editor works with it added.
  // With an offset of 1000, a marker at 44100 is edited as 45100, and EditCell takes the 1000 off
  // again.
  return m_montage.GetRulerFormat().offset;
}

Qt::ItemFlags TMarkerListModel::flags(const QModelIndex& index) const
{
  const TMarker* marker = MarkerAt(index.row());
  if (!index.isValid() || !marker)
    return Qt::NoItemFlags;
  const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  switch (index.column()) {
  case kNameColumn:
  case kTimeColumn:
    return plain | Qt::ItemIsEditable;
  case kLockColumn:
    return plain | Qt::ItemIsUserCheckable;
  // Without ItemIsEnabled the clip's name is shown as a disabled cell that can still be selected.
  case kClipColumn:
    return Qt::ItemIsSelectable;
  case kOffsetColumn:
    // An offset has a meaning only relative to a clip, so an unbound marker gets no editor here.
    return BoundClipOf(m_montage, *marker) ? plain | Qt::ItemIsEditable : plain;
  default:
    return plain;
  }
}

QVariant TMarkerListModel::TimeData(const TMarker& marker, int role) const
{
  switch (role) {
  case Qt::DisplayRole:
    return m_montage.GetRulerFormat().FormatPosition(marker.GetPosition(), true);
  case Qt::EditRole:
    return double(marker.GetPosition() + RulerOffset());
  case Qt::TextAlignmentRole:
    return int(Qt::AlignRight | Qt::AlignVCenter);
  case Qt::ForegroundRole:
    return QApplication::palette().color(QPalette::Text);
  // Frame 0 of the montage reads as the ruler offset, which makes the offset the lowest value the
  // editor may take.
  case kEditorMinimumRole:
  case kDisplayOffsetRole:
    return qint64(RulerOffset());
  case kEditorMaximumRole:
    return double(m_montage.GetScrollExtent() + RulerOffset());
  default:
    return {};
  }
}

QVariant TMarkerListModel::OffsetData(const TMarker& marker, int role) const
{
  const TClip* clip = BoundClipOf(m_montage, marker);
  // Answered before the clip is tested, so the alignment is the same for bound and unbound
  // markers.
  if (role == Qt::TextAlignmentRole)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (!clip)
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return SignedLength(m_montage.GetRulerFormat(), marker.GetClipOffset());
  case Qt::EditRole:
    return double(marker.GetClipOffset());
  case Qt::DecorationRole: {
    const int anchor = AnchorKindOf(marker);
    return Accented(anchor == kAnchorClipEnd      ? "marker_clip_end 16"
                    : anchor == kAnchorClipSource ? "marker_clip_source 16"
                                                  : "marker_clip_start 16");
  }
  case kEditorMinimumRole:
    // For a marker anchored at the clip's start this keeps the position at frame 0 or later: a
    // clip starting at 44100 allows offsets down to -44100. From a start of 2^31 on, the limit
    // stays at the lowest 32-bit value.
    return clip->GetClipStart() >= frame_t(1) << 31 ? double(std::numeric_limits<qint32>::min())
                                                    : double(-clip->GetClipStart());
  case kEditorMaximumRole:
    return double(std::numeric_limits<qint32>::max() - 1);
  default:
    return {};
  }
}

QVariant TMarkerListModel::data(const QModelIndex& index, int role) const
{
  const TMarker* marker = MarkerAt(index.row());
  if (!index.isValid() || !marker)
    return {};
  // Answering true to these roles marks a cell that reacts to a click. The columns that do so must
  // match the cases in ClickCell.
  const bool clickable = role == kClickRole || role == kActivateRole;
  switch (index.column()) {
  case kPlayColumn:
    if (role == Qt::DecorationRole)
      return Accented("play_play 16");
    return clickable ? QVariant(true) : QVariant();
  case kTypeColumn:
    if (role == Qt::DecorationRole)
      return Icon(MarkerTypeIconName(marker->GetType()));
    return clickable ? QVariant(true) : QVariant();
  case kNameColumn:
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(marker->GetName()) : QVariant();
  case kTimeColumn:
    return TimeData(*marker, role);
  case kLengthColumn: {
    // Only a marker that opens a range has a length; for the others the cell stays empty and takes
    // no clicks.
    const TMarker* partner = PartnerOf(*marker);
    if (!partner)
      return {};
    if (role == Qt::DisplayRole)
      return m_montage.GetRulerFormat().FormatLength(partner->GetPosition() - marker->GetPosition());
    if (role == Qt::DecorationRole)
      return Icon(MarkerTypeIconName(partner->GetType()));
    if (role == Qt::ForegroundRole)
      return QApplication::palette().color(QPalette::PlaceholderText);
    return clickable || role == kDoubleClickRole ? QVariant(true) : QVariant();
  }
  case kLockColumn:
    return role == Qt::CheckStateRole ? QVariant(marker->IsLocked() ? Qt::Checked : Qt::Unchecked)
                                      : QVariant();
  case kClipColumn: {
    const TClip* clip = BoundClipOf(m_montage, *marker);
    return role == Qt::DisplayRole && clip ? QVariant(clip->GetClipDisplayName()) : QVariant();
  }
  case kOffsetColumn:
    return OffsetData(*marker, role);
  default:
    return {};
  }
}

bool TMarkerListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  TMarker* marker = MarkerAt(index.row());
  if (!index.isValid() || !marker)
    return false;
  // A sort while the edit runs would move the row under the editor.
  ++m_editDepth;
  bool used = false;
  if (role == Qt::EditRole)
    used = EditCell(*marker, index.column(), value);
  else if (role == Qt::CheckStateRole && index.column() == kLockColumn) {
    // A refusal is shown; a step that changes nothing needs no message.
    if ((value.toInt() == Qt::Checked) != marker->IsLocked())
      DoneElseShown(TOp_ToggleMarkerLock::Submit(m_montage, marker->GetUniqueId()));
    // The submitted step toggles the lock, so it is sent only when the wanted state differs from
    // the present one. The tick counts as handled either way.
    used = true;
  } else if (role == kClickRole || role == kActivateRole)
    used = ClickCell(*marker, index.column(), value);
  else if (role == kDoubleClickRole)
    used = index.column() == kLengthColumn && PartnerOf(*marker);
  else if (role == kDeleteRole) {
    // Deletes the montage's selected markers, not the one at the index. The whole sequence is
    // searched, so selected markers of a type the filter hides are in the list too.
    QList<qint32> selected;
    const TMarkerSequence& markers = *m_montage.GetMarkerSequence();
    for (int i = 0; i < markers.Count(); ++i)
      if (markers.At(i)->IsSelected())
        selected << markers.At(i)->GetUniqueId();
    // A refusal is shown; a step that changes nothing needs no message.
    if (!selected.isEmpty())
      DoneElseShown(TOp_DeleteMarker::Submit(m_montage, selected));
  }
  // Every branch above must reach this line: a return in between would leave sorting blocked from
  // then on.
  --m_editDepth;
  return used;
}

bool TMarkerListModel::EditCell(TMarker& marker, int column, const QVariant& value)
{
  const qint32 id = marker.GetUniqueId();
  if (column == kNameColumn) {
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_RenameMarker::Submit(m_montage, id, value.toString()));
    return true;
  }
  // The edit role hands out a double for time and offset, and only a double is taken back; text or
  // an integer is refused without a step.
  if (value.userType() != QMetaType::Double)
    return false;
  // Fractions are cut toward zero: 1000.9 becomes 1000 and -3.7 becomes -3.
  const frame_t number = frame_t(std::trunc(value.toDouble()));
  if (column == kTimeColumn) {
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_MoveMarker::Submit(m_montage, id, number - RulerOffset(), false));
    return true;
  }
  if (column != kOffsetColumn)
    return false;
  // The offset counts from the place the marker is bound to.
  frame_t position = number;
  if (const TClip* clip = BoundClipOf(m_montage, marker)) {
    switch (AnchorKindOf(marker)) {
    case kAnchorClipEnd:
      // The end anchor is the frame after GetClipEnd. With a clip end of 9999, an offset of -100
      // gives position 9900.
      position = clip->GetClipEnd() + 1 + number;
      break;
    case kAnchorClipSource:
      // The offset counts from where frame 0 of the source would lie in the montage. A clip at
      // 50000 that starts 20000 into its source puts offset 25000 at 55000.
      position = clip->GetClipStart() - clip->GetClipSourceStart() + number;
      break;
    default:
      position = clip->GetClipStart() + number;
      break;
    }
  }
  // A refusal is shown; a step that changes nothing needs no message.
  DoneElseShown(TOp_MoveMarker::Submit(m_montage, id, position, false));
  return true;
}

bool TMarkerListModel::ClickCell(TMarker& marker, int column, const QVariant& value)
{
  switch (column) {
  case kPlayColumn: {
    frame_t start = marker.GetPosition();
    // A click in the left half of the cell starts a pre-roll step early.
    const double clickOffset = value.canConvert<double>() ? value.toDouble() : 1.0;
    // A value that is no number counts as 1.0 and so plays from the marker itself. The early start
    // stops at 0: with a step of 44100, a marker at 1000 plays from frame 0.
    if (clickOffset >= 0.0 && clickOffset <= 0.5)
      start =
          std::max<frame_t>(0, start - TTransportCommands::GetModifierRollStep(m_montage.GetSampleRate()));
    TTransportCommands::SetPlayContextKey(TTransportCommands::QueryPlayHintOfFocusedView({}));
    WarnOfPlaybackRefusal(StartPlayingDocument(m_montage, true, EPlayKind::kFromHintToEnd, start, 0));
    return true;
  }
  case kTypeColumn:
    return ChangeType(marker, value.toRect());
  case kLengthColumn: {
    const TMarker* partner = PartnerOf(marker);
    if (!partner)
      return false;
    // Without an attached montage view there is nothing to scroll, yet the click still counts as
    // handled.
    auto* view = qobject_cast<TMontageView*>(m_montage.GetAttachedView());
    if (view && view->GetTrackArea()) {
      // The range with a fifth of its length beside it on each side.
      const frame_t first = marker.GetPosition(), last = partner->GetPosition() - 1;
      // A range from 1000 with its end marker at 6000 covers 1000 to 5999, so the margin is 1000
      // and frames 0 to 6999 are shown. The left side is cut off at frame 0.
      const frame_t margin = (last - first + 1) / 5;
      view->GetTrackArea()->SetVisibleRange(TFrameRange(std::max<frame_t>(0, first - margin), last + margin));
    }
    return true;
  }
  default:
    return false;
  }
}

bool TMarkerListModel::ChangeType(TMarker& marker, const QRect& cell)
{
  // A value that holds no rectangle arrives as a null QRect, whose right edge is -1 and left edge
  // 0. The menu then has no place to open and the click is left unused.
  if (cell.right() < cell.left() || cell.bottom() < cell.top())
    return false;
  const int type = ExecMarkerTypeMenu(nullptr, cell.bottomLeft(), true);
  // A negative result or the type the marker already has needs no step, but the click was handled.
  if (type < 0 || type == marker.GetType())
    return true;
  if (type != kMarkerMenuDelete) {
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_ChangeMarkerType::Submit(m_montage, marker.GetUniqueId(), type));
    return true;
  }
  // Both ids go into one submitted step, so half of a pair is not left behind.
  QList<qint32> ids{marker.GetUniqueId()};
  if (const TMarker* counterpart = m_montage.GetMarkerSequence()->FindCounterpart(&marker))
    ids << counterpart->GetUniqueId();
  // A refusal is shown; a step that changes nothing needs no message.
  DoneElseShown(TOp_DeleteMarker::Submit(m_montage, ids));
  return true;
}

QVariant TMarkerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return TTableModel::headerData(section, orientation, role);
  switch (role) {
  case Qt::DisplayRole:
    switch (section) {
    case kNameColumn:
      return Tr("Name");
    case kTimeColumn:
      return Tr("Time");
    case kLengthColumn:
      return Tr("Length");
    case kClipColumn:
      return Tr("Clip Reference");
    case kOffsetColumn:
      return Tr("Offset");
    // Play, type and lock have no header text; play and lock show an icon instead.
    default:
      return QString();
    }
  case Qt::TextAlignmentRole:
    return section == kNameColumn ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                  : TTableModel::headerData(section, orientation, role);
  case Qt::DecorationRole:
    if (section == kPlayColumn)
      return Icon(QStringLiteral("speaker_itemviewheader 16"));
    if (section == kLockColumn)
      return Icon(QStringLiteral("locked_itemviewheader 12"));
    return {};
  default:
    return TTableModel::headerData(section, orientation, role);
  }
}

bool TMarkerListModel::IsInOrder(int column, Qt::SortOrder order) const
{
  // One pass over neighbouring rows is enough to tell. Equal neighbours are in order in both
  // directions, and a list of fewer than two rows is in order too. This lets sort skip the layout
  // signals when no row would move.
  const TPointerArray<TMarker>::TCompare compare = CompareOf(m_montage, column);
  if (!compare)
    return true;
  for (int row = 1; row < m_rows.Count(); ++row) {
    const int c = compare(m_rows[row - 1], m_rows[row]);
    if (order == Qt::AscendingOrder ? c > 0 : c < 0)
      return false;
  }
  return true;
}

void TMarkerListModel::sort(int column, Qt::SortOrder order)
{
  if (m_editDepth > 0 || column < 0 || column >= kColumnCount || IsInOrder(column, order))
    return;
  // Within Rebuild the model is being reset, and layout signals must not be sent inside a reset.
  // Rebuild then emits SignalSorted itself.
  const bool resetting = IsResetting();
  if (!resetting)
    emit layoutAboutToBeChanged();
  // Taken after layoutAboutToBeChanged, since selection models and views may make persistent
  // indexes in answer to that signal. Each index is remembered by its marker, because its row
  // number is about to change.
  const QModelIndexList before = persistentIndexList();
  QList<TMarker*> markersBefore;
  for (const QModelIndex& index : before)
    markersBefore << MarkerAt(index.row());
  m_sortColumn = column;
  m_sortOrder = order;
  // The bounds include the last row. There is a comparison and there are at least two rows here,
  // as IsInOrder would otherwise have answered true.
  m_rows.QuickSort(0, m_rows.Count() - 1, CompareOf(m_montage, column), order == Qt::DescendingOrder);
  if (!resetting) {
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
      after << index(RowOf(markersBefore[i]), before[i].column());
    // The lists are matched by place: the index at i in the first becomes the index at i in the
    // second, in the same column.
    changePersistentIndexList(before, after);
    emit layoutChanged();
    emit SignalSorted(column);
  }
}

void TMarkerListModel::Rebuild(int column, Qt::SortOrder order)
{
  // The rows are emptied and filled between the begin and end of the reset, so views do not read a
  // half-filled list and drop the indexes they held.
  BeginResetModel();
  m_rows.Clear();
  const TMarkerSequence& markers = *m_montage.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    if (markers.IsTypeVisible(markers.At(i)->GetType()))
      m_rows.Append(markers.At(i));
  sort(column, order);
  EndResetModel();
  emit SignalSorted(column);
}

void TMarkerListModel::RefreshColumn(int column)
{
  if (column == m_sortColumn) {
    const Qt::SortOrder order = m_sortOrder;
    // During an edit this returns at once, so the edited row stays where it is and only the
    // notification goes out.
    sort(column, order);
    // A sort moves whole rows, so the other columns are announced as well.
    NotifyAllDataChanged();
    return;
  }
  // An empty list has no first and last cell to name in the signal.
  if (m_rows.Count() > 0)
    emit dataChanged(index(0, column), index(m_rows.Count() - 1, column));
}

void TMarkerListModel::FollowMontageChange(EMontageChange change)
{
  // A change that alters cells refreshes just the columns that show it, while one that alters the
  // set of markers needs a rebuild.
  switch (change) {
  case EMontageChange::kClipRenamed:
  case EMontageChange::kMarkerBindings:
    RefreshColumn(kClipColumn);
    RefreshColumn(kOffsetColumn);
    break;
  // A moved marker also changes the length of its range and, when bound, its offset.
  case EMontageChange::kBoundMarkersMoved:
    RefreshColumn(kTimeColumn);
    RefreshColumn(kLengthColumn);
    RefreshColumn(kOffsetColumn);
    break;
  // The rows point at the sequence's markers, so after a removal they must be filled anew before a
  // row is read again.
  case EMontageChange::kMarkersAdded:
  case EMontageChange::kMarkersRemoved:
    Rebuild();
    break;
  case EMontageChange::kMarkerRenamed:
    RefreshColumn(kNameColumn);
    break;
  // A new type can change which marker ends a range, so the length is refreshed too.
  case EMontageChange::kMarkerType:
    RefreshColumn(kTypeColumn);
    RefreshColumn(kLengthColumn);
    break;
  case EMontageChange::kMarkerLock:
    RefreshColumn(kLockColumn);
    break;
  case EMontageChange::kViewOption:
    NotifyAllDataChanged();
    break;
  // The rows stay as they are; listeners are told to take over the montage's selection.
  case EMontageChange::kMarkerSelection:
    emit SignalMarkerSelection();
    break;
  default:
    break;
  }
}
