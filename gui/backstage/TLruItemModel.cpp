/*
 * Presents one recent-files list, chosen by history kind and document type, as a table that can be
 * sorted, filtered, marked and pruned. Reload() copies the entries from TFileHistorian into
 * m_files; removals touch only that copy and set m_modified, and SaveList() writes it back before
 * another list is loaded and on destruction. The proxy only filters and hands sorting to the
 * model, so m_files itself is kept in the shown order. Check marks are stored by row number, so
 * whatever moves or removes rows must also carry them along or drop them.
 */
#include "gui/backstage/TLruItemModel.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "model/formats/TFileInfoRecord.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kAudioColumnCount = 8;
// Name, path and date come first in both layouts, so a column number means the same with and
// without the audio columns.
constexpr int kPlainColumnCount = 3;

// The browser's column that gives an LRU column its texts and look.
int BrowserColumn(int column)
{
  // The entries stand in the order of the model's own columns: column 3 gives kColumnSampleRate.
  // Path has no counterpart in the browser and gives -1, as does a column outside the table.
  static const int kMap[kAudioColumnCount] = {
      kColumnName,    -1, kColumnDateModified, kColumnSampleRate, kColumnBits, kColumnBitRate, kColumnLength,
      kColumnChannels};
  return column >= 0 && column < kAudioColumnCount ? kMap[column] : -1;
}

// An entry can name several files, and the first one stands for it in texts and sorting. An entry
// without names gives an empty file name instead of failing.
TFileName FirstFile(const TLruFile& file)
{
  return TFileName(TLruFile::ExplodeStringOfFileNames(file.NameText()).value(0));
}

// What the comparators look at, fetched once per entry and sort.
struct TSortKey
{
  QString nameThenPath;
  QString path;
  bool flagged = false;
  uint date = 0;
  bool known = false; // the audio facts (sample rate not 0)
  qint64 audio = 0;
};

TSortKey MakeKey(const TLruFile& file, int column)
{
  TSortKey key;
  const TFileName name = FirstFile(file);
  key.nameThenPath = name.GetAsTitleExThenPath(&key.path, true);
  key.flagged = file.CreatedNotOpened();
  // An invalid date turns into the largest unsigned value and so counts as the newest.
  key.date = file.Date().toTime_t();
  // The audio facts are fetched only when sorting by an audio column; for the other columns known
  // stays false and is not looked at.
  if (column >= TLruItemModel::kSampleRate && column <= TLruItemModel::kChannels) {
    const TFileInfoRecord info = GetFileAudioInfo(file.FileInfo());
    key.known = info.SampleRate() != 0;
    switch (column) {
    case TLruItemModel::kSampleRate:
      key.audio = info.SampleRate();
      break;
    case TLruItemModel::kBits:
      key.audio = info.BitDepth();
      break;
    case TLruItemModel::kBitRate:
      key.audio = info.BitRate();
      break;
    case TLruItemModel::kLength:
      key.audio = info.Frames();
      break;
    default:
      key.audio = info.Channels();
      break;
    }
  }
  return key;
}

// -1, 0 or 1 for each key, in the column's order of keys.
int CompareText(const QString& a, const QString& b)
{
  return QString::compare(a, b, Qt::CaseInsensitive);
}
// Flagged entries, those created rather than opened, come first.
int CompareFlag(const TSortKey& a, const TSortKey& b)
{
  return a.flagged == b.flagged ? 0 : a.flagged ? -1 : 1;
}
// The later date comes first: 200 against 100 gives -1. An ascending sort by date therefore puts
// the newest entry on top.
int CompareNewer(const TSortKey& a, const TSortKey& b)
{
  return a.date == b.date ? 0 : a.date > b.date ? -1 : 1;
}

// True when a belongs before b. For name, path and date the comparisons are listed by importance
// and the first that is not 0 decides: 0, -1, 1 gives -1, hence true. Equal keys give false both
// ways, which std::sort requires.
bool Less(const TSortKey& a, const TSortKey& b, int column)
{
  int order = 0;
  switch (column) {
  case TLruItemModel::kPath:
    for (int c : {CompareText(a.path, b.path), CompareFlag(a, b), CompareText(a.nameThenPath, b.nameThenPath),
                  CompareNewer(a, b)})
      if ((order = c) != 0)
        break;
    return order < 0;
  case TLruItemModel::kDate:
    for (int c : {CompareNewer(a, b), CompareText(a.nameThenPath, b.nameThenPath), CompareFlag(a, b),
                  CompareText(a.path, b.path)})
      if ((order = c) != 0)
        break;
    return order < 0;
  case TLruItemModel::kSampleRate:
  case TLruItemModel::kBits:
  case TLruItemModel::kBitRate:
  case TLruItemModel::kLength:
  case TLruItemModel::kChannels:
    // Known values first, smaller first; the rest by name, so that the
    // order stays a strict weak ordering whatever is unknown.
    if (a.known != b.known)
      return a.known;
    // Sample rates 48000, unknown and 44100 end up as 44100, 48000, unknown. Equal values, and two
    // unknown ones, fall through to the name.
    if (a.known && a.audio != b.audio)
      return a.audio < b.audio;
    return CompareText(a.nameThenPath, b.nameThenPath) < 0;
  default:
    for (int c : {CompareText(a.nameThenPath, b.nameThenPath), CompareFlag(a, b), CompareText(a.path, b.path),
                  CompareNewer(a, b)})
      if ((order = c) != 0)
        break;
    return order < 0;
  }
}

QString LruText(const char* text)
{
  return QCoreApplication::translate("TLruItemModel", text);
}

} // namespace

TLruItemModel::TLruItemModel(QObject* parent, EFileHistory kind, int checkMode)
    : TTableModel(parent), m_proxy(nullptr), m_historyKind(kind), m_checkMode(checkMode)
{
  m_proxy = new TLruFilterProxyModel(this); // once every member exists: the proxy asks for rows
  // Marks are stored by row number, and those numbers mean nothing once the rows have been
  // replaced.
  connect(this, &QAbstractItemModel::modelReset, this, [this] { m_checked.clear(); });
}

TLruItemModel::~TLruItemModel()
{
  // Removals the owner did not write back yet are not lost.
  SaveList();
}

void TLruItemModel::Reload(int docType)
{
  // Has to come first: pending removals are written under m_docType, which must still be the type
  // m_files was loaded for.
  SaveList();
  BeginResetModel();
  m_files = TFileHistorian::Instance().ExtractSubSet(m_historyKind, docType);
  m_docType = docType;
  const TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  m_multiSelect = factory && factory->HasOption(TDocFactory::kOpensSeveralFiles);
  EndResetModel();
  // Ascending means newest first here, see CompareNewer().
  sort(kDate, Qt::AscendingOrder);
}

void TLruItemModel::SetHistoryKind(EFileHistory kind)
{
  if (kind == m_historyKind)
    return;
  // The edits belong to the list they were made in.
  SaveList();
  // Changed only after saving, since SaveList() writes under this kind. The SaveList() inside
  // Reload() then finds nothing left to write.
  m_historyKind = kind;
  Reload(m_docType);
}

void TLruItemModel::SaveList()
{
  if (!m_modified)
    return;
  m_modified = false;
  // The list is handed over newest first, whatever column the user sorted by. A copy is sorted
  // because reordering m_files without layout signals would leave the views out of step.
  std::vector<TLruFile> copy = m_files;
  std::sort(copy.begin(), copy.end(),
            [](const TLruFile& a, const TLruFile& b) { return Precedes(a, b, kDate); });
  TFileHistorian::Instance().UpdateList(m_historyKind, copy, m_docType);
}

// Takes indexes of the model or of its proxy. Only those in the name column count, so each
// selected row is handled once, and a selection without that column removes nothing.
void TLruItemModel::RemoveRows(const QModelIndexList& viewIndexes)
{
  // Persistent indexes follow the rows while earlier ones go.
  QList<QPersistentModelIndex> rows;
  for (const QModelIndex& index : viewIndexes)
    if (index.column() == kName)
      rows.append(QPersistentModelIndex(index));
  for (const QPersistentModelIndex& index : rows) {
    if (!index.isValid())
      continue;
    // The proxy's row numbers differ from the model's as soon as a filter hides something, and
    // m_files needs the model's.
    const int row = index.model() == m_proxy ? m_proxy->SourceRowFromFilteredRow(index.row()) : index.row();
    if (row < 0 || row >= int(m_files.size()))
      continue;
    beginRemoveRows(QModelIndex(), row, row);
    m_files.erase(m_files.begin() + row);
    m_modified = true;
    endRemoveRows();
  }
  // After row 2 is gone, a mark kept for row 5 would belong to the entry that used to be row 6, so
  // all marks are dropped.
  m_checked.clear();
}

// An entry of several files goes as soon as one of them is missing, and so does an entry without
// names. Returns the number of entries removed.
int TLruItemModel::RemoveNonExisting()
{
  int removed = 0;
  // Runs from the end, so that erasing a row does not shift the ones still to be looked at.
  for (int row = int(m_files.size()) - 1; row >= 0; --row) {
    const QStringList names = TLruFile::ExplodeStringOfFileNames(m_files[size_t(row)].NameText());
    const bool gone = names.isEmpty() || std::any_of(names.begin(), names.end(), [](const QString& name) {
                        return !QFileInfo::exists(name);
                      });
    if (gone) {
      m_files.erase(m_files.begin() + row);
      ++removed;
    }
  }
  if (removed) {
    m_modified = true;
    _Reset();
  }
  return removed;
}

// Looks at the row number only, not at the model the index came from; an index of the proxy has to
// be mapped before it gets here.
bool TLruItemModel::IsValidRow(const QModelIndex& index) const
{
  return index.isValid() && index.row() >= 0 && index.row() < int(m_files.size());
}

// A valid parent has no rows, which tells Qt that this is a table and not a tree.
int TLruItemModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(m_files.size());
}

int TLruItemModel::columnCount(const QModelIndex&) const
{
  return IsAudioDocType(unsigned(m_docType)) ? kAudioColumnCount : kPlainColumnCount;
}

QVariant TLruItemModel::data(const QModelIndex& index, int role) const
{
  if (!IsValidRow(index))
    return QVariant();
  const TLruFile& file = m_files[size_t(index.row())];
  const int column = index.column();
  switch (role) {
  case Qt::DisplayRole:
    switch (column) {
    case kName:
      return FirstFile(file).GetTitleExQ();
    case kPath: {
      QString folder;
      FirstFile(file).GetAsTitleExThenPath(&folder, true);
      return folder;
    }
    case kDate:
      return file.Date().toString(QStringLiteral("dd.MM.yyyy / hh:mm:ss"));
    default:
      if (column >= kSampleRate && column <= kChannels)
        return GetAudioColumnText(file.FileInfo(), BrowserColumn(column));
      return QVariant();
    }
  case Qt::DecorationRole:
    return column == kName ? QVariant(DocumentKindIcon(file.factoryId)) : QVariant();
  case Qt::TextAlignmentRole:
    if (column >= kSampleRate && column <= kChannels)
      return GetAudioColumnAlignment(BrowserColumn(column));
    return column >= 0 && column < kAudioColumnCount ? QVariant(int(Qt::AlignLeft)) : QVariant();
  case Qt::ForegroundRole:
    // Files the system wrote stand out from the files the user opened.
    return file.CreatedNotOpened() ? QVariant(QColor(0x3a, 0x8e, 0xd8)) : QVariant();
  case Qt::CheckStateRole:
    // Only the name column has a mark. Whether the user may toggle it is decided in flags() by
    // m_checkMode.
    return column == kName ? QVariant(IsMarked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
  case Qt::UserRole:
    return true;
  default:
    return QVariant();
  }
}

// Check marks are the only thing that can be set. The check mode is not consulted, so code can
// mark rows even where the user cannot.
bool TLruItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (role != Qt::CheckStateRole || index.column() != kName || !IsValidRow(index))
    return false;
  m_checked[index.row()] = value.toInt() == Qt::Checked;
  // The range runs to the last column, so views refresh the whole row and not just the name.
  emit dataChanged(index, this->index(index.row(), columnCount() - 1));
  return true;
}

QVariant TLruItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
    return TTableModel::headerData(section, orientation, role);
  // Path has no browser column to take a title from, so it is answered first, with the same text
  // for title and tool tip.
  if (section == kPath)
    return LruText("Path");
  const int column = BrowserColumn(section);
  if (column < 0)
    return QVariant();
  return role == Qt::DisplayRole ? GetAudioColumnTitle(column) : GetAudioColumnToolTip(column);
}

QStringList TLruItemModel::mimeTypes() const
{
  return {QStringLiteral("text/uri-list")};
}

// Each row adds all of its files, so one entry naming two files gives two URLs; only the name
// column counts, or a selected row would add its files once per column. The list's address is part
// of the extra format's name, so that format needs no data.
QMimeData* TLruItemModel::mimeData(const QModelIndexList& indexes) const
{
  QList<QUrl> urls;
  for (const QModelIndex& index : indexes)
    if (index.column() == kName && IsValidRow(index))
      for (const QString& name : TLruFile::ExplodeStringOfFileNames(m_files[size_t(index.row())].NameText()))
        urls.append(QUrl::fromLocalFile(name));
  // Without any URL there is nothing to drag, and a view starts no drag on null.
  if (urls.isEmpty())
    return nullptr;
  auto* data = new QMimeData;
  data->setUrls(urls);
  // Tells a drop target inside the program which list the drag came from.
  data->setData(QStringLiteral("application/x-sonmira-object;value=%1").arg(quintptr(this), 0, 16),
                QByteArray());
  return data;
}

Qt::ItemFlags TLruItemModel::flags(const QModelIndex& index) const
{
  if (!IsValidRow(index))
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
  if (index.column() == kName && m_checkMode == 1)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Builds both keys anew on every call; sort() gets the same order from keys it prepares once per
// entry.
bool TLruItemModel::Precedes(const TLruFile& a, const TLruFile& b, int column)
{
  return Less(MakeKey(a, column), MakeKey(b, column), column);
}

void TLruItemModel::sort(int column, Qt::SortOrder order)
{
  // A column outside the table, such as the -1 Qt uses for "no sort column", falls back to the
  // name.
  if (column < kName || column > kChannels)
    column = kName;
  // Must go out before m_files changes, so that the proxy and the views can note their positions
  // against the old order.
  emit layoutAboutToBeChanged();
  std::vector<TSortKey> keys;
  keys.reserve(m_files.size());
  for (const TLruFile& file : m_files)
    keys.push_back(MakeKey(file, column));
  // newRows[i] is the old row that lands at row i.
  std::vector<int> newRows(m_files.size());
  std::iota(newRows.begin(), newRows.end(), 0);
  std::sort(newRows.begin(), newRows.end(),
            [&keys, column](int a, int b) { return Less(keys[size_t(a)], keys[size_t(b)], column); });
  // A full mirror of the ascending order: entries with unknown audio facts then come first.
  if (order == Qt::DescendingOrder)
    std::reverse(newRows.begin(), newRows.end());
  std::vector<TLruFile> sorted;
  sorted.reserve(m_files.size());
  std::vector<int> rowOfOld(m_files.size());
  QHash<int, bool> checked;
  for (size_t i = 0; i < newRows.size(); ++i) {
    sorted.push_back(m_files[size_t(newRows[i])]);
    // The inverse of newRows: for newRows 2, 0, 1 the old row 0 is now row 1, so rowOfOld becomes
    // 1, 2, 0.
    rowOfOld[size_t(newRows[i])] = int(i);
    // Marks move with their entries to the new row numbers.
    if (m_checked.contains(newRows[i]))
      checked.insert(int(i), m_checked.value(newRows[i]));
  }
  m_files.swap(sorted);
  m_checked.swap(checked);
  // Persistent indexes (a view's selection) keep naming their entries.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  for (const QModelIndex& index : from)
    to.append(index.row() < int(rowOfOld.size()) ? this->index(rowOfOld[size_t(index.row())], index.column())
                                                 : QModelIndex());
  changePersistentIndexList(from, to);
  emit layoutChanged();
  // Reports the column really used, after the fallback to the name.
  emit SignalSorted(column);
}

TLruFilterProxyModel::TLruFilterProxyModel(TLruItemModel* listModel)
    : QSortFilterProxyModel(listModel), m_listModel(listModel)
{
  setSourceModel(listModel);
  setFilterKeyColumn(TLruItemModel::kName);
  setFilterCaseSensitivity(Qt::CaseInsensitive);
  // The model sorts itself, so the proxy must not reorder. It also does not filter again by itself
  // when data changes, so a new filter mode has to ask for that.
  setDynamicSortFilter(false);
}

TLruFilterProxyModel::~TLruFilterProxyModel() = default;

void TLruFilterProxyModel::SetFilterMode(bool onlyCreatedNotOpened)
{
  m_filterMode = onlyCreatedNotOpened;
  invalidateFilter();
}

// Gives -1 for a row that the filtered view does not have.
int TLruFilterProxyModel::SourceRowFromFilteredRow(int row) const
{
  const QModelIndex source = mapToSource(index(row, 0));
  return source.isValid() ? source.row() : -1;
}

// The base class's sort is left out on purpose of keeping one order: the model reorders all its
// entries, hidden ones too, and the proxy follows.
void TLruFilterProxyModel::sort(int column, Qt::SortOrder order)
{
  m_listModel->sort(column, order);
}

// Both conditions must hold: in filter mode an entry the user opened is hidden even if its name
// matches the pattern. The range check guards the access to File().
bool TLruFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  if (m_filterMode && sourceRow >= 0 && sourceRow < m_listModel->rowCount() &&
      !m_listModel->File(sourceRow).CreatedNotOpened())
    return false;
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
