/*
 * Lists the visible markers of the focused audio file as table rows and turns edits and clicks on
 * cells into changes of the file. The document is not stored here but asked from the owning
 * control when needed. Rebuild() copies marker pointers from the file's sequence inside a model
 * reset and sorts them, so the row order is the list's own and the sequence keeps its order.
 * setData() raises a busy counter that makes Rebuild() return at once, and lowers it briefly where
 * an edit needs a full rebuild.
 */
#include "gui/markers/TWaveMarkerListModel.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TTimeFormat.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerEdits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// Busy while the model itself edits, so that the rebuilds its own edit
// causes do not reset the list under the editor.
class TBusyScope
{
public:
  explicit TBusyScope(int& count) : m_count(count) { ++m_count; }
  ~TBusyScope() { --m_count; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  int& m_count;
};

// The icons are built on first use, since they need the running application. Any section but the
// play column gets the lock, so headerData() checks the section first.
const QIcon& HeaderIcon(int section)
{
  static const QIcon speaker = Icon("speaker_itemviewheader 16");
  static const QIcon locked = Icon("locked_itemviewheader 12");
  return section == TWaveMarkerListModel::kPlayColumn ? speaker : locked;
}

int CompareNames(const TMarker* a, const TMarker* b)
{
  return a->GetName().compare(b->GetName(), Qt::CaseInsensitive);
}

int CompareTypes(const TMarker* a, const TMarker* b)
{
  return (a->GetType() > b->GetType()) - (a->GetType() < b->GetType());
}

// By position, and at one position the higher type first.
int ComparePositions(const TMarker* a, const TMarker* b)
{
  if (a->GetPosition() != b->GetPosition())
    return a->GetPosition() < b->GetPosition() ? -1 : 1;
  // The operands are swapped against CompareTypes(): at one frame, types 2 and 3 compare as 1, so
  // type 3 comes first.
  return (a->GetType() < b->GetType()) - (a->GetType() > b->GetType());
}

// The time format of the main scene of the document's first view.
bool TimeFormatOf(const TWave& wave, TTimeFormat& format)
{
  // Fails without a view or a main control; callers then fall back to plain frame numbers and an
  // offset of zero.
  const TWaveView* view = GetFirstWaveView(wave);
  return view && view->GetMainControl() && view->GetMainControl()->GetTimeFormat(format);
}

} // namespace

TWaveMarkerListModel::TWaveMarkerListModel(TWaveMarkerControl* owner) : TTableModel(owner), m_owner(owner) {}

TWaveMarkerListModel::~TWaveMarkerListModel() = default;

TWave* TWaveMarkerListModel::Document() const
{
  return m_owner ? m_owner->FocusedDocument() : nullptr;
}

bool TWaveMarkerListModel::IsValidRow(const QModelIndex& index) const
{
  // The document is tested too: the owner's QPointer turns null by itself when the file is
  // destroyed, while the list may still hold that file's marker pointers.
  return index.isValid() && Document() && index.row() >= 0 && index.row() < m_markers.Count();
}

TMarker* TWaveMarkerListModel::MarkerAt(int row) const
{
  // Rows out of range give null, so callers can pass the -1 of an invalid index or the row after
  // the last one.
  return row >= 0 && row < m_markers.Count() ? m_markers[row] : nullptr;
}

int TWaveMarkerListModel::RowOf(const TMarker* marker) const
{
  for (int i = 0; i < m_markers.Count(); ++i)
    if (m_markers[i] == marker)
      return i;
  return -1;
}

frame_t TWaveMarkerListModel::TimeOffset() const
{
  TTimeFormat format;
  const TWave* wave = Document();
  return wave && TimeFormatOf(*wave, format) ? format.offset : 0;
}

int TWaveMarkerListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : m_markers.Count();
}

int TWaveMarkerListModel::columnCount(const QModelIndex&) const
{
  return kColumnCount;
}

QVariant TWaveMarkerListModel::data(const QModelIndex& index, int role) const
{
  if (!IsValidRow(index))
    return {};
  const TWave& wave = *Document();
  const TMarker& marker = *m_markers[index.row()];
  const TMarker* rangeEnd = wave.GetMarkerSequence()->FindRangeEnd(&marker);
  const int column = index.column();
  TTimeFormat format;
  const bool hasFormat = TimeFormatOf(wave, format);
  switch (role) {
  case Qt::DisplayRole:
    if (column == kNameColumn)
      return marker.GetName();
    if (column == kTimeColumn)
      return hasFormat ? format.FormatPosition(marker.GetPosition(), true)
                       : QString::number(marker.GetPosition());
    if (column == kLengthColumn && rangeEnd) {
      // A start at 1000 and an end at 5000 give 4000, the number of frames from 1000 to 4999 that
      // a double click selects.
      const frame_t length = rangeEnd->GetPosition() - marker.GetPosition();
      return hasFormat ? format.FormatLength(length) : QString::number(length);
    }
    return {};
  case Qt::DecorationRole:
    if (column == kPlayColumn)
      return Pixmap("play_play 16", QApplication::palette().color(QPalette::ButtonText), k_colorizeFill);
    if (column == kTypeColumn)
      return Icon(MarkerTypeIconName(marker.GetType()));
    if (column == kLengthColumn && rangeEnd)
      return Icon(MarkerTypeIconName(rangeEnd->GetType()));
    return {};
  case Qt::EditRole:
    if (column == kNameColumn)
      return marker.GetName();
    // The editor works in displayed time: a marker at frame 1000 with an offset of 500 is edited
    // as 1500, and setData() takes the 500 off again.
    if (column == kTimeColumn)
      return double(marker.GetPosition() + TimeOffset());
    return {};
  case Qt::TextAlignmentRole:
    return column == kTimeColumn ? QVariant(int(Qt::AlignCenter)) : QVariant();
  case Qt::ForegroundRole:
    if (column == kTimeColumn)
      return QApplication::palette().color(QPalette::Text);
    if (column == kLengthColumn)
      return QApplication::palette().color(QPalette::PlaceholderText);
    return {};
  case Qt::CheckStateRole:
    return column == kLockColumn ? QVariant(marker.IsLocked() ? Qt::Checked : Qt::Unchecked) : QVariant();
  case kDoubleClickRole:
    return column == kLengthColumn ? QVariant(true) : QVariant();
  case kClickRole:
  case kActivateRole:
    return column == kPlayColumn || column == kTypeColumn || column == kLengthColumn ? QVariant(true)
                                                                                     : QVariant();
  // The lowest value the editor takes is the offset itself, which stands for frame 0.
  case kEditorMinimumRole:
  case kDisplayOffsetRole:
    return column == kTimeColumn ? QVariant(qint64(TimeOffset())) : QVariant();
  case kEditorMaximumRole:
    return column == kTimeColumn ? QVariant(double(wave.GetScrollExtent() + TimeOffset())) : QVariant();
  default:
    return {};
  }
}

bool TWaveMarkerListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!IsValidRow(index))
    return false;
  TWave& wave = *Document();
  TMarker* marker = m_markers[index.row()];
  const int column = index.column();
  TBusyScope busy(m_busy);
  if (role == Qt::EditRole && column == kTimeColumn) {
    if (value.userType() != QMetaType::Double)
      return false;
    bool repaired = false;
    // With an offset of 500, an entry of 1600.7 becomes 1100.7 and is cut to frame 1100.
    const frame_t position = frame_t(std::trunc(value.toDouble() - double(TimeOffset())));
    if (MoveMarker(wave, marker, position, &repaired)) {
      if (repaired) {
        // The counter goes from 1 to 0 so that Rebuild() does not return at once, and back to 1 so
        // that the end of the scope leaves 0. The reset makes the index stale, so it is not used
        // afterwards.
        --m_busy;
        Rebuild(-1, m_sortOrder);
        ++m_busy;
      } else {
        emit dataChanged(index, index);
      }
    }
    // True says that the entry was handled, also when the marker did not move.
    return true;
  }
  if (role == Qt::EditRole && column == kNameColumn) {
    if (RenameMarker(wave, marker, value.toString()))
      emit dataChanged(index, index);
    return true;
  }
  if (role == Qt::CheckStateRole && column == kLockColumn) {
    if (SetMarkerLocked(&wave, marker, value.toInt() == Qt::Checked))
      emit dataChanged(index, index);
    return true;
  }
  const TMarker* rangeEnd = wave.GetMarkerSequence()->FindRangeEnd(marker);
  if (role == kDoubleClickRole && column == kLengthColumn) {
    if (!rangeEnd)
      return false;
    wave.SetSelection(marker->GetPosition(), rangeEnd->GetPosition() - 1, wave.GetChannelMask(), true, true);
    return true;
  }
  if ((role == kClickRole || role == kActivateRole) && column == kLengthColumn) {
    if (!rangeEnd)
      return false;
    if (auto* control = qobject_cast<TWaveControl*>(m_owner ? m_owner->FocusedWaveControl() : nullptr))
      control->SetVisibleRange(TFrameRange(marker->GetPosition(), rangeEnd->GetPosition() - 1), 20, false,
                               false);
    return true;
  }
  if ((role == kClickRole || role == kActivateRole) && column == kTypeColumn) {
    const QRect cell = value.toRect();
    // A value that is no rectangle converts to an empty one, whose right edge -1 lies before its
    // left edge 0. Without a cell there is no screen position to pass on.
    if (cell.right() < cell.left() || cell.bottom() < cell.top())
      return false;
    bool listed = true;
    if (ChangeMarkerType(m_owner, cell.bottomLeft(), wave, marker, &listed)) {
      // Lowered as for a repaired move: a new type can change the row's place in the order and
      // whether the type filter lists the marker at all.
      --m_busy;
      Rebuild(-1, m_sortOrder);
      ++m_busy;
    }
    return true;
  }
  if ((role == kClickRole || role == kActivateRole) && column == kPlayColumn) {
    // A plain true converts to 1.0, the right end of the cell, so a request without a click
    // position starts at the marker itself.
    PlayFrom(*marker, value.canConvert<double>() ? value.toDouble() : 1.0);
    return true;
  }
  if (role == kDeleteRole) {
    ShowIfFailed(DeleteSelectedMarkers(wave));
    return false;
  }
  return false;
}

void TWaveMarkerListModel::PlayFrom(const TMarker& marker, double clickOffset) const
{
  TWave& wave = *Document();
  // The step back is clamped at 0: with a step of 44100 frames and a marker at 10000 the start is
  // 0, not -34100.
  frame_t start = marker.GetPosition();
  // A click in the left half starts a pre-roll step early.
  if (clickOffset >= 0.0 && clickOffset <= 0.5)
    start = std::max<frame_t>(0, start - TTransportCommands::GetModifierRollStep(wave.GetSampleRate()));
  TTransportCommands::SetPlayContextKey(TTransportCommands::QueryPlayHintOfFocusedView({}));
  WarnOfPlaybackRefusal(StartPlayingDocument(wave, true, EPlayKind::kFromHintToEnd, start, 0));
}

QVariant TWaveMarkerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return TTableModel::headerData(section, orientation, role);
  switch (role) {
  case Qt::DisplayRole:
    switch (section) {
    case kNameColumn:
      return QCoreApplication::translate("UI", "Name");
    case kTimeColumn:
      return QCoreApplication::translate("UI", "Time");
    case kLengthColumn:
      return QCoreApplication::translate("UI", "Length");
    // The play and lock columns show an icon instead of a text.
    default:
      return QString();
    }
  case Qt::TextAlignmentRole:
    return section == kNameColumn ? QVariant(int(Qt::AlignLeft))
                                  : TTableModel::headerData(section, orientation, role);
  case Qt::DecorationRole:
    if (section == kPlayColumn || section == kLockColumn)
      return HeaderIcon(section);
    return {};
  default:
    return TTableModel::headerData(section, orientation, role);
  }
}

Qt::ItemFlags TWaveMarkerListModel::flags(const QModelIndex& index) const
{
  if (!IsValidRow(index))
    return Qt::NoItemFlags;
  const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  switch (index.column()) {
  case kPlayColumn:
  case kTypeColumn:
  case kLengthColumn:
    return plain;
  case kLockColumn:
    return plain | Qt::ItemIsUserCheckable;
  // Name and time are the columns left for this branch, the two whose values setData() takes from
  // an editor.
  default:
    return plain | Qt::ItemIsEditable;
  }
}

void TWaveMarkerListModel::sort(int column, Qt::SortOrder order)
{
  // The play column has nothing to sort by, and a request for it leaves the recorded order alone.
  // The guard ends a sort that is set off while another one runs.
  if (column == kPlayColumn || IsSortGuardSet())
    return;
  TSortGuard guard(*this);
  // Inside Rebuild() the reset already covers the reordering, so the layout signals stay out and
  // Rebuild() sends SignalSorted itself at the end.
  const bool inReset = IsResetting();
  if (!inReset)
    emit layoutAboutToBeChanged();
  // The passed order is replaced as well: after a sort by name descending, Rebuild(-1, ...) gives
  // name descending whatever order comes with it.
  if (column == -1) {
    column = m_sortColumn;
    order = m_sortOrder;
  }
  // Length and lock have no comparison of their own and go by position.
  const TPointerArray<TMarker>::TCompare compare = column == kNameColumn   ? CompareNames
                                                   : column == kTypeColumn ? CompareTypes
                                                                           : ComparePositions;
  if (m_markers.Count() > 1) {
    m_markers.QuickSort(0, m_markers.Count() - 1, compare);
    // Descending is the ascending result reversed, so at one position the lower type then comes
    // first.
    if (order == Qt::DescendingOrder)
      m_markers.Reverse();
  }
  m_sortColumn = column;
  m_sortOrder = order;
  if (!inReset) {
    emit layoutChanged();
    emit SignalSorted(column);
  }
}

void TWaveMarkerListModel::Rebuild(int column, Qt::SortOrder order)
{
  // A rebuild skipped here is not made up for later; the edit that raised the counter has to
  // refresh what it changed.
  if (m_busy != 0)
    return;
  BeginResetModel();
  m_markers.Clear();
  if (const TWave* wave = Document()) {
    const TMarkerSequence& markers = *wave->GetMarkerSequence();
    // Only pointers are copied, and types the filter hides are skipped, so a row number is not an
    // index into the sequence.
    for (int i = 0; i < markers.Count(); ++i)
      if (markers.IsTypeVisible(markers.At(i)->GetType()))
        m_markers.Append(markers.At(i));
    // Without a document the sort is not reached, and the recorded column and order stay for the
    // next file.
    sort(column, order);
  }
  EndResetModel();
  emit SignalSorted(m_sortColumn);
}
