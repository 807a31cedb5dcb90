/*
 * Presents a montage's clips as sortable rows and turns cell edits, clicks and keys into undo
 * steps, menus or playback signals. Views read through data and act through setData, whose custom
 * roles stand for gestures; edits go to operations on the montage. What those change comes back
 * through FollowMontageChange, which refreshes a column, sorts again or rebuilds the rows. The
 * rows are bare clip pointers, so ClipAt checks them against the montage before they are used for
 * a cell. Shared counters mark a running edit, a selection being pulled from the montage and one
 * being pushed to it, and suspend the work that would interfere.
 */
#include "gui/montage/TClipListModel.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "gui/montage/EffectsMenu.h"
#include "gui/montage/MontageCdEditing.h"
#include "model/audio/LevelMath.h"
#include "model/cd/CdTrackList.h"
#include "model/montage/CdTrackInfoOperation.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/ShiftClipsOperation.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QItemSelectionModel>
#include <QMutexLocker>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

constexpr int kRightAligned = int(Qt::AlignRight | Qt::AlignVCenter);
constexpr int kCdTextSummaryLength = 28;

bool IsAudioClip(const TClip& clip)
{
  return clip.GetClipType() == int(EMediaType::kAudio);
}

// Picture and text clips have no end of their own to show.
bool HasLength(const TClip& clip)
{
  return clip.GetClipType() != 1 && clip.GetClipType() != 3;
}

bool HasPlugin(const TClip& clip)
{
  return clip.Slots().HasOccupiedPluginSlot();
}

// Start, then track, then id: a total order that ends every comparison.
bool PositionLess(const TClip* a, const TClip* b)
{
  if (a->GetClipStart() != b->GetClipStart())
    return a->GetClipStart() < b->GetClipStart();
  if (a->GetTrackIndex() != b->GetTrackIndex())
    return a->GetTrackIndex() < b->GetTrackIndex();
  return a->GetId() < b->GetId();
}

template <typename T> int Compare(const T& a, const T& b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}

// -1, 0, 1 by the column alone (0: tied).
int CompareByColumn(const TClip* a, const TClip* b, int column)
{
  switch (column) {
  case TClipListModel::kSourceColumn:
    return Compare(a->GetClipType(), b->GetClipType());
  case TClipListModel::kNameColumn:
    return a->GetDisplayName(0).compare(b->GetDisplayName(0), Qt::CaseInsensitive);
  case TClipListModel::kFxColumn:
    // Negated so that clips with a plug-in come first in ascending order: they compare as false,
    // which is less than true.
    return Compare(!HasPlugin(*a), !HasPlugin(*b));
  case TClipListModel::kPauseColumn:
    return Compare(a->GetPauseBefore(), b->GetPauseBefore());
  case TClipListModel::kEndColumn:
    return Compare(a->GetClipEnd(), b->GetClipEnd());
  case TClipListModel::kLengthColumn:
    // Taken from the two ends, so clips whose length cell stays empty are ordered by it too.
    return Compare(a->GetClipEnd() - a->GetClipStart(), b->GetClipEnd() - b->GetClipStart());
  case TClipListModel::kGainColumn:
    // Unordered values (not a number) count as different.
    if (a->GetGain() < b->GetGain())
      return -1;
    return a->GetGain() == b->GetGain() ? 0 : 1;
  case TClipListModel::kCommentColumn:
    return a->GetComment().compare(b->GetComment(), Qt::CaseInsensitive);
  // The start column lands here on purpose of its result: 0 means tied, and PositionLess then
  // orders by start.
  default:
    return 0;
  }
}

// Two different clips do not tie as long as their ids differ, so a sort gives the same order each
// time. Descending order swaps the arguments, which reverses the order among ties as well.
bool Less(const TClip* a, const TClip* b, int column)
{
  const int byColumn = CompareByColumn(a, b, column);
  return byColumn != 0 ? byColumn < 0 : PositionLess(a, b);
}

// Columns whose order never changes anything.
bool IsUnsortable(int column)
{
  return column == TClipListModel::kPlayColumn || column == TClipListModel::kIsrcColumn ||
         column == TClipListModel::kCdTextColumn;
}

// The editor's page of the clip's CD track (the album when it forms none).
int CdTrackPageOf(const TMontage& montage, const TClip& clip)
{
  const TCdTrackSpans tracks = CollectCdTracks(montage);
  for (int t = 0; t < tracks.size(); ++t)
    if (tracks[t].clip == &clip)
      return t;
  return -1;
}

QString CdTextSummary(const TCdTextInfo& info)
{
  QStringList texts;
  for (const QString& text : info.texts)
    if (!text.isEmpty())
      texts << text;
  const QString summary = texts.join(QStringLiteral(" / "));
  // The limit counts the separators but not the ellipsis: "A", an empty text and "B" give "A / B",
  // while a summary of 30 characters keeps 28 and ends in the ellipsis.
  return summary.size() > kCdTextSummaryLength ? summary.left(kCdTextSummaryLength) + QChar(0x2026) : summary;
}

QString LevelText(float gain)
{
  return gain <= 0.0f ? QStringLiteral("-inf") : QString::number(GainToDb(gain, -144.0), 'f', 2);
}

} // namespace

TClipListModel& ClipListModelOf(TMontage& montage)
{
  // The constructor makes the model a child of its montage. That is how it is found again here,
  // and why it lives and dies with the montage whether or not a table shows it.
  if (auto* model = montage.findChild<TClipListModel*>(QString(), Qt::FindDirectChildrenOnly))
    return *model;
  return *new TClipListModel(montage);
}

TClipListModel::TClipListModel(TMontage& montage)
    : TTableModel(&montage), m_selection(new QItemSelectionModel(this, this)), m_montage(montage)
{
  connect(&m_montage.Changes(), &TMontageChanges::SignalChanged, this, &TClipListModel::FollowMontageChange);
  connect(&m_montage.Changes(), &TMontageChanges::SignalActiveClipChanged, this, [this](TClip* clip) {
    if (clip)
      FollowActiveClip(clip);
  });
}

TClipListModel::~TClipListModel() = default;

QString TClipListModel::IsrcText(const QString& isrc)
{
  // Only a code of full length is split: "ABCDE1234567" becomes "AB-CDE-12-34567". Anything
  // shorter or longer is shown as it stands.
  if (isrc.size() != 12)
    return isrc;
  return isrc.left(2) + QLatin1Char('-') + isrc.mid(2, 3) + QLatin1Char('-') + isrc.mid(5, 2) +
         QLatin1Char('-') + isrc.mid(7);
}

// Between a clip's removal and the next _Reset a row may still hold its pointer. The pointer is
// looked up in the montage's list before anyone follows it, and callers have to expect null.
TClip* TClipListModel::ClipAt(int row) const
{
  if (row < 0 || row >= m_rows.size())
    return nullptr;
  TClip* clip = m_rows[row];
  return m_montage.Clips().IndexOf(clip) >= 0 ? clip : nullptr;
}

// Gives -1 for null and for a clip that is not listed, as happens to an unselected clip when only
// selected ones are shown.
int TClipListModel::RowOf(const TClip* clip) const
{
  return clip ? int(m_rows.indexOf(const_cast<TClip*>(clip))) : -1;
}

int TClipListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(m_rows.size());
}

int TClipListModel::columnCount(const QModelIndex&) const
{
  return kColumnCount;
}

Qt::ItemFlags TClipListModel::flags(const QModelIndex& index) const
{
  // The empty area below the rows, and a row whose clip is gone, can take a drop and nothing else.
  if (!index.isValid() || !ClipAt(index.row()))
    return Qt::ItemIsDropEnabled;
  const Qt::ItemFlags listed =
      Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
  switch (index.column()) {
  case kPlayColumn:
  case kNameColumn:
  case kGainColumn:
  case kIsrcColumn:
  case kCommentColumn:
    return listed | Qt::ItemIsEditable;
  case kSourceColumn:
  case kFxColumn:
    return Qt::ItemIsEnabled;
  case kPauseColumn:
    // The first CD track keeps a pause in front only when the montage says so.
    if (index.row() == 0 && !m_montage.GetOptions().firstTrackPause)
      return Qt::ItemIsSelectable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  case kCdTextColumn:
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  default:
    return listed;
  }
}

// For the click, double-click and activate roles a cell answers true when it reacts to that
// gesture; the action itself is in setData under the same role. A role that a cell has no answer
// for gives an invalid value.
QVariant TClipListModel::data(const QModelIndex& index, int role) const
{
  const TClip* clip = index.isValid() ? ClipAt(index.row()) : nullptr;
  if (!clip)
    return {};
  const int column = index.column();
  if (role == kRowObjectRole)
    return QVariant::fromValue(static_cast<void*>(const_cast<TClip*>(clip)));
  if (role == Qt::FontRole) {
    if (clip != m_montage.GetActiveClip())
      return {};
    QFont font;
    font.setBold(true);
    return font;
  }
  switch (column) {
  case kPlayColumn:
    if (role == Qt::DecorationRole)
      return Icon(QStringLiteral("play 16"));
    return role == kClickRole || role == kActivateRole ? QVariant(true) : QVariant();
  case kSourceColumn:
    return role == Qt::DecorationRole ? QVariant(Icon(QStringLiteral("clip 16"))) : QVariant();
  case kNameColumn:
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(clip->GetName()) : QVariant();
  case kFxColumn:
    if (!HasPlugin(*clip))
      return {};
    if (role == Qt::DecorationRole)
      return Icon(QStringLiteral("effects 16"));
    return role == kDoubleClickRole ? QVariant(true) : QVariant();
  case kPauseColumn: {
    const frame_t pause = clip->GetPauseBefore();
    switch (role) {
    case Qt::DisplayRole:
      if (!IsAudioClip(*clip))
        return {};
      // A positive pause is rounded down to whole CD frames, so two and a half show as two. Zero
      // and negative values, which mean an overlap, pass unrounded.
      return MontageQueries::FormatDuration(m_montage, pause > 0 ? pause - pause % kCdFrame : pause);
    case Qt::TextAlignmentRole:
      return kRightAligned;
    case Qt::ForegroundRole:
      // An overlap is red only where the cell is enabled; the first row without a pause of its own
      // is disabled and keeps the normal colour.
      return pause < 0 && IsAudioClip(*clip) && (flags(index) & Qt::ItemIsEnabled) ? QVariant(QColor(Qt::red))
                                                                                   : QVariant();
    case kClickRole:
    case kActivateRole:
      return true;
    default:
      return {};
    }
  }
  case kStartColumn:
  case kEndColumn:
  case kLengthColumn:
    if (role == Qt::TextAlignmentRole)
      return kRightAligned;
    if ((role == kDoubleClickRole || role == kActivateRole) && column != kLengthColumn)
      return true;
    if (role != Qt::DisplayRole)
      return {};
    if (column == kStartColumn)
      return MontageQueries::FormatTime(m_montage, clip->GetClipStart(), true);
    if (!HasLength(*clip))
      return QString();
    // GetClipEnd is the clip's last frame, while the cell shows the one after it: a clip whose
    // last frame is 999 ends at 1000. A double-click on the cell plays from that same position.
    if (column == kEndColumn)
      return MontageQueries::FormatTime(m_montage, clip->GetClipEnd() + 1, true);
    return MontageQueries::FormatDuration(m_montage, clip->GetLength());
  case kGainColumn:
    if (role == Qt::TextAlignmentRole)
      return kRightAligned;
    return role == Qt::DisplayRole && IsAudioClip(*clip) ? QVariant(LevelText(clip->GetGain())) : QVariant();
  case kIsrcColumn:
    // The editor gets the stored code without hyphens; only the display form has them.
    if (role == Qt::EditRole)
      return clip->GetCdTrackInfo().isrc;
    return role == Qt::DisplayRole ? QVariant(IsrcText(clip->GetCdTrackInfo().isrc)) : QVariant();
  case kCdTextColumn:
    // With CD-Text switched off the cell is blank, though the clip may still hold texts.
    if (role == Qt::DisplayRole)
      return m_montage.GetCdData().cdTextEnabled ? CdTextSummary(clip->GetCdTrackInfo().cdText) : QString();
    return role == kDoubleClickRole || role == kActivateRole ? QVariant(true) : QVariant();
  case kCommentColumn:
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(clip->GetComment()) : QVariant();
  default:
    return {};
  }
}

bool TClipListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  TClip* clip = index.isValid() ? ClipAt(index.row()) : nullptr;
  if (!clip)
    return false;
  // A sort while the edit runs would move the row under the editor.
  const TDepthGuard editing(m_editDepth);
  const int column = index.column();
  switch (role) {
  case Qt::EditRole:
    return EditCell(*clip, column, value);
  case kClickRole:
    // The value is the clicked cell's rectangle on the screen.
    if (column == kPauseColumn) {
      // A value that is no rectangle converts to an invalid one, and then no menu opens.
      const QRect cell = value.toRect();
      return cell.isValid() && OpenPauseMenu(index.row(), cell.bottomLeft());
    }
    if (column == kCdTextColumn) {
      // The click is taken whether or not the user changed the texts; the
      // editor shows a refused step.
      EditCdText(QApplication::activeWindow(), m_montage, CdTrackPageOf(m_montage, *clip));
      return true;
    }
    if (column != kPlayColumn)
      return false;
    emit SignalPlayFrom(clip->GetClipStart());
    return true;
  case kDoubleClickRole:
  case kActivateRole:
    if (column == kPlayColumn || column == kStartColumn) {
      emit SignalPlayFrom(clip->GetClipStart());
      return true;
    }
    if (column == kEndColumn) {
      emit SignalPlayFrom(clip->GetClipEnd() + 1);
      return true;
    }
    if (column == kFxColumn && HasPlugin(*clip))
      ShowChainInEffectsWindow(*clip, false);
    if (column == kPauseColumn) {
      const QRect cell = value.toRect();
      return cell.isValid() && OpenPauseMenu(index.row(), cell.bottomLeft());
    }
    return false;
  // The index only has to name a listed clip to get this far. What is deleted is the montage's
  // whole selection, taken as one step, and an empty selection still counts as handled.
  case kDeleteRole: {
    QList<TClip*> selected;
    m_montage.Selection().GetSelectedClips(selected, -1);
    if (!selected.isEmpty())
      DoneElseShown(TOp_DeleteClips::Submit(m_montage, selected)); // the rows follow through the notification
    return true;
  }
  default:
    return false;
  }
}

bool TClipListModel::EditCell(TClip& clip, int column, const QVariant& value)
{
  switch (column) {
  case kNameColumn:
    DoneElseShown(TOp_RenameClip::Submit(m_montage, clip, value.toString())); // the same name records nothing
    return true;
  case kGainColumn: {
    // The value is a level in dB as a double; text or another number type is refused instead of
    // being converted.
    if (value.userType() != QMetaType::Double)
      return false;
    // The clip took the editor's values live; the step goes from the gain
    // it had before the editor opened.
    const double gain = DbToGain(value.toDouble());
    // Submit has to find the old gain in the clip, or undo would return to the last live value.
    // With an editor opened at gain 1.0 and moved live to 0.5, the clip is set back to 1.0 and the
    // step then runs from 1.0 to 0.5.
    if (m_editingIndex.isValid()) {
      QMutexLocker lock(m_montage.GetMutex());
      clip.SetGain(m_originalGain);
    }
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_ChangeClipValue::Submit(m_montage, clip, TOp_ChangeClipValue::EValue::kGain, gain));
    // A second commit from the same open editor then starts from the gain just recorded, not from
    // the one at opening.
    m_originalGain = clip.GetGain();
    return false;
  }
  case kIsrcColumn: {
    // The hyphens go before the cut to twelve characters: "AB-CDE-12-34567" has fifteen and would
    // lose its last digits the other way round.
    QByteArray isrc = value.toString().remove(QLatin1Char('-')).toLatin1().left(12).trimmed();
    TCdTrackInfo info = clip.GetCdTrackInfo();
    info.isrc = QString::fromLatin1(isrc);
    // FollowMontageChange has no case for the track info, so the cell is refreshed here once a
    // step was recorded.
    if (DoneElseShown(TOp_ChangeCdTrackInfo::Submit(m_montage, clip, info))) {
      const QModelIndex cell = this->index(RowOf(&clip), kIsrcColumn);
      emit dataChanged(cell, cell);
    }
    return false;
  }
  case kCommentColumn:
    DoneElseShown(
        TOp_SetClipComment::Submit(m_montage, clip, value.toString())); // the same comment records nothing
    return true;
  default:
    return false;
  }
}

QVariant TClipListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
    return TTableModel::headerData(section, orientation, role);
  // Both tables are indexed by the column number, so their entries must stay in column order, and
  // a new column needs one in each. They hold the untranslated texts; Tr looks them up on each
  // call.
  static const char* const kHeaders[kColumnCount] = {"",    "Srce",   "Name", "FX",   "Pause",   "Start",
                                                     "End", "Length", "Gain", "ISRC", "CD-Text", "Comment"};
  static const char* const kTips[kColumnCount][2] = {
      {"Play pre-roll / Play", nullptr},
      {"Source", nullptr},
      {"Editable clip name", nullptr},
      {"Effects usage", nullptr},
      {"Distance to the previous clip.", "Click to edit."},
      {"Clip start position.", "Double-click to play from there."},
      {"Clip end position.", "Double-click to play from there."},
      {"Clip length", nullptr},
      {"Level modification.", "Double-click to edit."},
      {"", nullptr},
      {"", nullptr},
      {"Editable comment associated with the clip", nullptr}};
  switch (role) {
  case Qt::DisplayRole:
    return Tr(kHeaders[section]);
  case Qt::DecorationRole:
    return section == kPlayColumn ? QVariant(Icon(QStringLiteral("speaker_itemviewheader 16"))) : QVariant();
  case Qt::ToolTipRole:
  case Qt::WhatsThisRole: {
    QString tip = Tr(kTips[section][0]);
    if (kTips[section][1])
      tip += QLatin1Char(' ') + Tr(kTips[section][1]);
    return tip;
  }
  case Qt::TextAlignmentRole:
    return section == kNameColumn || section == kCommentColumn
               ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
               : QVariant();
  default:
    return TTableModel::headerData(section, orientation, role);
  }
}

// Comparing neighbours is enough because Less is a total order, and a list of no or one row is in
// order. An unsortable column reports true, which makes sort return before it touches anything.
bool TClipListModel::IsInOrder(int column, Qt::SortOrder order) const
{
  if (IsUnsortable(column))
    return true;
  for (int row = 1; row < m_rows.size(); ++row) {
    const TClip* a = m_rows[row - 1];
    const TClip* b = m_rows[row];
    if (order == Qt::AscendingOrder ? Less(b, a, column) : Less(a, b, column))
      return false;
  }
  return true;
}

void TClipListModel::sort(int column, Qt::SortOrder order)
{
  // An open edit holds the rows in place, and rows already in order cost no layout change, which
  // would make the views do their work again.
  if (m_editDepth > 0 || column < 0 || column >= kColumnCount || IsInOrder(column, order))
    return;
  // During a reset the views are about to read everything anew, so neither layout signals nor
  // moved indexes are needed.
  const bool resetting = IsResetting();
  if (!resetting)
    emit layoutAboutToBeChanged();
  // The persistent indexes (selection, current cell) follow their clips.
  const QModelIndexList before = persistentIndexList();
  QList<TClip*> clipsBefore;
  // Row numbers lose their meaning in the sort, so each index is remembered by its clip. A row out
  // of range gives null, which RowOf later turns into -1 and so into an invalid index.
  for (const QModelIndex& index : before)
    clipsBefore << m_rows.value(index.row());
  m_sortColumn = column;
  m_sortOrder = order;
  std::sort(m_rows.begin(), m_rows.end(), [column, order](const TClip* a, const TClip* b) {
    return order == Qt::AscendingOrder ? Less(a, b, column) : Less(b, a, column);
  });
  if (!resetting) {
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
      after << index(RowOf(clipsBefore[i]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
  }
  emit SignalSorted(column);
  // With only selected clips listed, _UpdatedSourceSelection would rebuild the rows through
  // _Reset, which a plain sort does not call for.
  if (!m_montage.GetOptions().selectedClipsOnly && !resetting)
    _UpdatedSourceSelection();
}

// The pauses are stored in the clips, where GetPauseBefore reads them. They go stale when clips
// move, so this has to run before a pause is shown or used in a calculation.
void TClipListModel::RecomputePauses()
{
  MontageQueries::ComputeClipPauses(m_montage, MontageSettings().showPregapsGlobally);
}

void TClipListModel::_Reset()
{
  BeginResetModel();
  // Comes before the sort below, which compares these values when the list is sorted by pause.
  RecomputePauses();
  m_rows.clear();
  const bool selectedOnly = m_montage.GetOptions().selectedClipsOnly;
  for (TClip* clip : m_montage.Clips())
    if (!selectedOnly || clip->IsSelected())
      m_rows << clip;
  // Sorted afresh: the stored order is forced by sorting the other way first.
  const int column = m_sortColumn;
  const Qt::SortOrder order = m_sortOrder;
  std::sort(m_rows.begin(), m_rows.end(), [column, order](const TClip* a, const TClip* b) {
    return order == Qt::AscendingOrder ? Less(a, b, column) : Less(b, a, column);
  });
  EndResetModel();
  emit SignalSorted(m_sortColumn);
  // In the mode that lists only selected clips, _UpdatedSourceSelection calls _Reset itself, and
  // the two would call each other without end.
  if (!selectedOnly)
    _UpdatedSourceSelection();
}

void TClipListModel::_UpdatedSourceSelection()
{
  // The table is just handing its selection to the montage, so it must not be replaced from there.
  if (m_depth.push > 0)
    return;
  // Tells the window's handlers that the signals raised below come from the montage and must not
  // be written back to it.
  const TDepthGuard pulling(m_depth.pull);
  if (m_montage.GetOptions().selectedClipsOnly) {
    _Reset();
    return;
  }
  const QModelIndex current = m_selection->currentIndex();
  const int currentRow = current.isValid() ? current.row() : -1;
  QItemSelection selection;
  int newCurrentRow = -1;
  // The current row stays if its clip is selected, otherwise the first selected row takes over:
  // with rows 1, 3 and 5 selected, a current row 3 stays and a current row 4 becomes 1.
  for (int row = 0; row < m_rows.size(); ++row)
    if (ClipAt(row) && m_rows[row]->IsSelected()) {
      selection.select(index(row, 0), index(row, kColumnCount - 1));
      if (newCurrentRow < 0 || row == currentRow)
        newCurrentRow = row;
    }
  // Clearing drops the current index as well, which is why it was read above and is set again
  // below.
  m_selection->clear();
  m_selection->select(selection, QItemSelectionModel::Select);
  if (current.isValid() && newCurrentRow >= 0)
    m_selection->setCurrentIndex(index(newCurrentRow, current.column()), QItemSelectionModel::Current);
}

void TClipListModel::RefreshColumn(int column)
{
  // A new value in the sort column can move its row, so refreshing that one column would not be
  // enough.
  if (column == m_sortColumn) {
    ResortAndRefreshAll();
    return;
  }
  if (!m_rows.isEmpty())
    emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

// The sort does nothing while an edit is running or when the rows are still in order; the pauses
// and the cells are refreshed in either case.
void TClipListModel::ResortAndRefreshAll()
{
  // Sorting again: a stored order the rows no longer have.
  const int column = m_sortColumn;
  const Qt::SortOrder order = m_sortOrder;
  sort(column, order);
  RecomputePauses();
  NotifyAllDataChanged();
}

void TClipListModel::FollowActiveClip(const TClip* clip)
{
  const TDepthGuard pulling(m_depth.pull);
  const int row = RowOf(clip);
  if (row < 0)
    return;
  // The current cell is left alone under an open editor, and when the user's own move to another
  // row is what made the clip active.
  if (!IsEditing() && m_depth.current == 0) {
    const QModelIndex current = m_selection->currentIndex();
    // Unblocked, the move would reach the window as a change of the current row and make it set
    // the active clip again. NoUpdate moves the current cell without touching the selected rows.
    const QSignalBlocker block(m_selection);
    m_selection->setCurrentIndex(index(row, current.isValid() ? current.column() : kNameColumn),
                                 QItemSelectionModel::NoUpdate);
  }
  // The active clip's row is shown in bold.
  emit dataChanged(index(0, kNameColumn), index(int(m_rows.size()) - 1, kNameColumn));
}

void TClipListModel::FollowMontageChange(EMontageChange change)
{
  switch (change) {
  case EMontageChange::kClipPlaced:
  case EMontageChange::kClipsRemoved:
  case EMontageChange::kBuiltFromAudioFiles:
    _Reset();
    break;
  case EMontageChange::kClipRenamed:
    RefreshColumn(kNameColumn);
    break;
  case EMontageChange::kClipComment:
    RefreshColumn(kCommentColumn);
    break;
  case EMontageChange::kClipsMovedOrResized:
    // Pause, start, end and length are the columns whose values follow from a clip's place and
    // size; sorted by one of them, the rows may have to change places.
    if (m_sortColumn >= kPauseColumn && m_sortColumn <= kLengthColumn) {
      ResortAndRefreshAll();
    } else {
      RecomputePauses();
      NotifyAllDataChanged();
    }
    break;
  case EMontageChange::kViewOption:
    NotifyAllDataChanged();
    break;
  // While the window follows a new current row the selection in the table is already the user's,
  // so it is not rebuilt from the montage.
  case EMontageChange::kClipSelection:
    if (m_depth.current == 0)
      _UpdatedSourceSelection();
    break;
  case EMontageChange::kClipGain:
  case EMontageChange::kClipGainsAdjusted:
    // The editor's own live changes report here too, and sorting on them would pull the row away
    // from under it.
    if (IsEditing())
      break;
    if (m_sortColumn == kGainColumn) {
      ResortAndRefreshAll();
    } else {
      RefreshColumn(kGainColumn);
      RecomputePauses();
      NotifyAllDataChanged();
    }
    break;
  case EMontageChange::kSlotChanged:
  case EMontageChange::kSlotSet:
    RefreshColumn(kFxColumn);
    break;
  default:
    break;
  }
}

// Has to run before the first EditorValueChanged: it stores the index that method works on and the
// gain that EditCell goes back to. It returns false, with nothing stored, when the row has no
// clip.
bool TClipListModel::PrepareGainEditor(int row, double* valueOut)
{
  TClip* clip = ClipAt(row);
  if (!clip)
    return false;
  m_editingIndex = index(row, kGainColumn);
  // EditorValueChanged ignores a clip that is not selected, so the edited one is selected first.
  // In the mode that lists only selected clips it already is.
  if (!clip->IsSelected() && !m_montage.GetOptions().selectedClipsOnly)
    m_montage.Selection().SelectClip(clip, true, false, false);
  m_originalGain = clip->GetGain();
  if (valueOut)
    *valueOut = GainToDb(m_originalGain, -60.0);
  return true;
}

void TClipListModel::EditorValueChanged(double dB)
{
  TClip* clip = m_editingIndex.isValid() ? ClipAt(m_editingIndex.row()) : nullptr;
  if (!clip || !clip->IsSelected())
    return;
  const float gain = float(DbToGain(dB));
  // Differences too small to matter cause no live edit: from gain 1.0, a change of 0.0005 dB is
  // about 0.00006 and is skipped, while 0.01 dB is about 0.00115 and goes through.
  if (std::fabs(gain - clip->GetGain()) < 0.0001f)
    return;
  // This changes the clip as a live edit only; the undo step comes when the editor commits through
  // EditCell.
  m_montage.LiveEdits().SetClipGain(*clip, gain);
}

// A commit has to come before this: once the index is cleared, EditCell no longer puts the
// original gain back before it submits.
void TClipListModel::EditorClosed()
{
  m_editingIndex = QPersistentModelIndex();
}

bool TClipListModel::OpenPauseMenu(int row, const QPoint& globalPosition)
{
  TClip* clip = ClipAt(row);
  // The flags are asked so that the first row, whose pause cell is disabled unless the montage
  // allows a pause there, opens no menu.
  if (!clip || !IsAudioClip(*clip) || !(flags(index(row, kPauseColumn)) & Qt::ItemIsEnabled))
    return false;
  TMenu menu;
  menu.addAction(Icon(QStringLiteral("cancel 16")), Tr("Cancel"));
  menu.addSeparator();
  // Offers 0 to 15 seconds. The number travels as the action's data, so the translated label is
  // never parsed.
  for (int seconds = 0; seconds < 16; ++seconds)
    menu.addAction(QString::number(seconds) + QLatin1Char(' ') + Tr("sec"))->setData(seconds);
  QAction* chosen = RunPopupMenu(menu, globalPosition);
  // Cancel carries no data, so choosing it ends the same way as closing the menu.
  if (!chosen || !chosen->data().isValid())
    return false;
  return ApplyPause(*clip, chosen->data().toInt());
}

bool TClipListModel::ApplyPause(TClip& clip, int seconds)
{
  if (!IsAudioClip(clip) || seconds < 0)
    return false;
  // The pause read below is the starting point of the calculation, so it must not be left over
  // from an earlier arrangement.
  RecomputePauses();
  // The CD tracks are the audio clips in the order of their starts; the
  // first keeps a pause in front only when the montage says so.
  const TClip* first = nullptr;
  // The first clip is found by position, not taken from row 0, because the table may be sorted by
  // another column.
  for (const TClip* each : m_montage.Clips())
    if (IsAudioClip(*each) && (!first || PositionLess(each, first)))
      first = each;
  const frame_t start = clip.GetClipStart();
  frame_t pause = clip.GetPauseBefore();
  // The first clip has no clip before it, so its pause is measured from the montage's beginning,
  // or counts as none.
  if (&clip == first)
    pause = m_montage.GetOptions().firstTrackPause ? start : 0;
  const frame_t wanted = frame_t(seconds) * m_montage.GetSampleRate();
  // Positive moves later, negative earlier: 2 seconds wanted at 44100 Hz are 88200 frames, so a
  // present pause of 44100 gives a shift of 44100, and one of 132300 gives -44100.
  frame_t shift = wanted - pause;
  // Rounds the new start up to a CD frame boundary, so the pause may come out slightly longer than
  // asked. Taking 10 for kCdFrame, a start of 103 with a shift of 20 would land on 123; (123 + 9)
  // % 10 is 2, so 10 - 1 - 2 = 7 is added and the clip starts at 130. A start already on a
  // boundary gets 0. With 0 seconds nothing is rounded, so no gap is left.
  if (seconds != 0)
    shift += kCdFrame - 1 - (start + shift + kCdFrame - 1) % kCdFrame;
  // The clips from this start onwards get one common shift in a single step, which keeps the
  // distances between them.
  return DoneElseShown(TOp_ShiftClips::Submit(m_montage, ClipsStartingFrom(m_montage, start), shift));
}
