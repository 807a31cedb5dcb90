/*
 * Presents the data disc tree to Qt views and changes it on their behalf. A model index carries
 * the address of its TDataCdItem, and an invalid index stands for the root, so ItemOf and IndexOf
 * translate between the two throughout. Dropped files pass through AddFiles and AddEntry, while
 * drags of the project's own items go to MoveItems. Row changes are made between Qt's begin and
 * end calls, which need the row before the tree changes. SizesChanged follows additions, removals,
 * moves and reads to refresh the cached totals.
 */
#include "model/cd/TDataCdProject.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/cd/DataCdTreeLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace {

constexpr int kFileSizeFlags = 0x802;
constexpr qint64 kDiscBlock = 2048;
constexpr qint64 kBytesPerFileRecord = 143;
constexpr qint64 kBytesPerFolderRecord = 234;
constexpr qint64 kVolumeOverhead = 32;
const char kTreeHeader[] = "DataCdProject";
const char kRootSection[] = "root";

QString Tr(const char* text)
{
  return QCoreApplication::translate("DataCd", text);
}

qint64 RoundUpToBlocks(qint64 bytes)
{
  return (bytes + kDiscBlock - 1) / kDiscBlock * kDiscBlock;
}

// What a drop of one name brings: the name itself, then (for a folder)
// everything below it, parents before their contents. Links are listed too,
// for the caller to count; nothing is followed through a link.
QStringList ListEntries(const QString& name)
{
  QStringList entries{name};
  if (!QFileInfo(name).isDir() || QFileInfo(name).isSymLink())
    return entries;
  // Without the FollowSymlinks flag the iterator lists a linked folder but does not enter it.
  // Hidden and System bring in dot files and special files too; AddEntry sorts out what is not a
  // regular file.
  QDirIterator it(name, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    entries << it.next();
  return entries;
}

bool IsInTree(const TDataCdItem& folder, const TDataCdItem* item)
{
  // Compares addresses and never dereferences item, so the question can be asked of a pointer
  // whose item is already deleted. The folder that the search starts from does not count as found.
  for (const auto& child : folder.Children())
    if (child.get() == item || (child->HoldsItems() && IsInTree(*child, item)))
      return true;
  return false;
}

void SortTree(TDataCdItem& folder)
{
  // Files have no children, so the recursion ends at them without a check of the type.
  folder.SortChildren();
  for (const auto& child : folder.Children())
    SortTree(*child);
}

} // namespace

TDataCdProject::TDataCdProject(QObject* parent) : QAbstractItemModel(parent) {}

TDataCdProject::~TDataCdProject() = default;

TDataCdItem* TDataCdProject::ItemOf(const QModelIndex& index) const
{
  // Qt's convention for the invisible root of a model; the cast is needed because this method is
  // const.
  if (!index.isValid())
    return const_cast<TDataCdItem*>(&m_root);
  return static_cast<TDataCdItem*>(index.internalPointer());
}

QModelIndex TDataCdProject::IndexOf(const TDataCdItem* item) const
{
  if (!item || item == &m_root)
    return {};
  const int row = item->Row();
  // An item that its parent no longer holds gets an invalid index, which ItemOf would read as the
  // root.
  return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<TDataCdItem*>(item));
}

bool TDataCdProject::HoldsItem(const TDataCdItem* item) const
{
  return IsInTree(m_root, item);
}

bool TDataCdProject::AddFiles(const TFileNameList& names, TDataCdItem* target, int& skippedLinks)
{
  if (names.isEmpty() || !target)
    return false;
  // Names are sifted first and added afterwards, so a drop with nothing usable returns before the
  // tree is touched. The count of links is only added to, so the caller sets its start value.
  QStringList kept;
  QStringList keptTitles;
  for (const TFileName& name : names) {
    // A folder cannot hold two items of one name, not even when they come
    // from two folders in one drop.
    const QString title = name.GetTitleExQ();
    if (target->FindTitle(title) || keptTitles.contains(title, Qt::CaseInsensitive))
      continue;
    if (QFileInfo(name.qString()).isSymLink()) {
      ++skippedLinks;
      continue;
    }
    if (QFileInfo::exists(name.qString())) {
      // Cleaning removes a trailing slash. With it, QFileInfo::path() below would answer the
      // folder itself instead of the one that contains it.
      kept << QDir::cleanPath(name.qString());
      keptTitles << title;
    }
  }
  if (kept.isEmpty())
    return false;
  for (const QString& name : kept) {
    // Paths are taken relative to the containing folder, so the dropped folder's own name is kept:
    // for "/music/live" the base is "/music", and "/music/live/a.wav" becomes "live/a.wav".
    const QString basePath = QFileInfo(name).path();
    for (const QString& entry : ListEntries(name)) {
      if (QFileInfo(entry).isSymLink())
        ++skippedLinks;
      else
        AddEntry(entry, basePath, target);
    }
  }
  // Sent once for the whole drop, not for each entry.
  emit SignalInsertion(IndexOf(target));
  SizesChanged();
  return true;
}

void TDataCdProject::AddEntry(const QString& path, const QString& basePath, TDataCdItem* target)
{
  const QFileInfo info(path);
  const QString relative = QDir(basePath).relativeFilePath(path);
  if (info.isDir()) {
    // Folders are entries in their own right, so an empty one reaches the disc project too.
    // Folders below the first are already in place when the call returns; only a new first one is
    // left to insert.
    TFolderPath folders = FindOrCreateFolderPath(target, relative);
    if (folders.firstCreated)
      InsertIntoTarget(target, std::move(folders.createdFirst));
    return;
  }
  // A pipe, a socket or a device holds nothing a disc could keep.
  if (!info.isFile())
    return;
  // QFileInfo answers "." for a name without a folder, which would otherwise be taken as a folder
  // of that title.
  const QString folderPart =
      QFileInfo(relative).path() == QLatin1String(".") ? QString() : QFileInfo(relative).path();
  TFolderPath folders = FindOrCreateFolderPath(target, folderPart);
  auto file =
      std::make_unique<TDataCdItem>(folders.deepest, TFileName(path), info.size(), info.lastModified());
  // The file lies directly in the target, so it needs the row notification itself.
  if (folders.pathEmpty) {
    InsertIntoTarget(target, std::move(file));
    return;
  }
  // The file enters its folder while a newly made first folder is still outside the tree, so a
  // single row notification brings in the whole branch.
  folders.deepest->InsertSorted(std::move(file));
  if (folders.firstCreated)
    InsertIntoTarget(target, std::move(folders.createdFirst));
}

void TDataCdProject::InsertIntoTarget(TDataCdItem* target, std::unique_ptr<TDataCdItem> item)
{
  // beginInsertRows must know the row in advance. InsertSorted finds the same one, as nothing
  // changes the children in between.
  const int row = target->SortedRow(*item);
  beginInsertRows(IndexOf(target), row, row);
  target->InsertSorted(std::move(item));
  endInsertRows();
}

TDataCdProject::TFolderPath TDataCdProject::FindOrCreateFolderPath(TDataCdItem* start, const QString& path)
{
  TFolderPath result;
  result.first = start;
  result.deepest = start;
  if (path.isEmpty())
    return result;
  // Walks down one component at a time, making what is missing. For "live/cd1" below an empty
  // target, "live" is made and kept in createdFirst, "cd1" is inserted into it, first points to
  // "live" and deepest to "cd1".
  TDataCdItem* current = start;
  const QStringList components = QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (int i = 0; i < components.size(); ++i) {
    if (TDataCdItem* found = current->FindFolder(components[i])) {
      current = found;
      if (i == 0)
        result.first = found;
    } else {
      auto folder = std::make_unique<TDataCdItem>(current, components[i]);
      TDataCdItem* made = folder.get();
      if (i == 0) {
        // The result owns this folder until the caller inserts it. If the result were dropped
        // instead, first and deepest would point to deleted items.
        result.createdFirst = std::move(folder);
        result.firstCreated = true;
        result.first = made;
      } else {
        current->InsertSorted(std::move(folder));
      }
      current = made;
    }
    result.deepest = current;
    result.pathEmpty = false;
  }
  return result;
}

TDataCdItem* TDataCdProject::NewFolder(const QModelIndex& index)
{
  TDataCdItem* folder = ItemOf(index);
  // With a file selected, the new folder goes beside it.
  if (folder->IsFile())
    folder = folder->Parent();
  const QString base = UntitledName();
  QString title = base;
  const auto taken = [folder](const QString& candidate) {
    for (const auto& child : folder->Children())
      if (child->Title() == candidate)
        return true;
    return false;
  };
  // The bare name is tried first, then numbers from 1: with "Untitled" and "Untitled1" present,
  // the title becomes "Untitled2".
  for (int number = 1; taken(title); ++number)
    title = base + QString::number(number);
  auto item = std::make_unique<TDataCdItem>(folder, title);
  // The address stays good after the move below, because only the ownership passes to the tree.
  TDataCdItem* made = item.get();
  InsertIntoTarget(folder, std::move(item));
  emit SignalInsertion(IndexOf(folder));
  return made;
}

void TDataCdProject::RemoveItem(const QModelIndex& index)
{
  // Keeps the root from being removed, so the item below has a parent.
  if (!index.isValid())
    return;
  TDataCdItem* item = ItemOf(index);
  TDataCdItem* parentItem = item->Parent();
  const int row = item->Row();
  beginRemoveRows(IndexOf(parentItem), row, row);
  // Destroys the item with everything below it; pointers to any of them are dead from here on.
  parentItem->Take(row).reset();
  endRemoveRows();
  SizesChanged();
}

void TDataCdProject::ResetAll()
{
  if (m_root.Children().empty())
    return;
  // Every index holds an item's address, so views have to drop all of them when the items go; a
  // model reset makes them do so.
  beginResetModel();
  m_root.DeleteChildren();
  endResetModel();
  emit SignalOpened();
  SizesChanged();
}

qint64 TDataCdProject::EstimateDiscSize() const
{
  qint64 total = m_root.GetSizeOnDisc(true);
  // A tree without a byte of file data counts as 0, even when it holds folders. One file of 3000
  // bytes in the root gives 4096 for its blocks, plus 143 + 234 = 377 bytes of records rounded up
  // to 2048, plus 32: 6176 in all. The 234 is there because CountFolders includes the root.
  if (total > 0) {
    const qint64 records =
        kBytesPerFileRecord * m_root.CountFiles() + kBytesPerFolderRecord * m_root.CountFolders();
    total += RoundUpToBlocks(records) + kVolumeOverhead;
  }
  return total;
}

void TDataCdProject::ReportSkippedSymbolicLinks(int count)
{
  if (const QString text = SkippedSymbolicLinksText(count); !text.isEmpty())
    emit SignalWarning(text);
}

QString TDataCdProject::SkippedSymbolicLinksText(int count)
{
  if (count <= 0)
    return {};
  if (count == 1)
    return Tr("A symbolic link (alias or shortcut) has been found. It was not imported.");
  return Tr("%1 symbolic links (aliases or shortcuts) have been found. They were not imported.").arg(count);
}

QString TDataCdProject::ProjectItemMimeType()
{
  // The process number gives each running instance its own type. A drag from another instance is
  // therefore not taken for one of this project's items, whose addresses mean nothing outside
  // their process.
  return QStringLiteral("application/projectItem") + QString::number(QCoreApplication::applicationPid());
}

QString TDataCdProject::UntitledName()
{
  return Tr("Untitled");
}

QByteArray TDataCdProject::TreeBytes() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kTreeHeader));
  // No context is passed, as the limits matter only for reading.
  m_root.WriteState(stream, nullptr, kRootSection, 0);
  return stream.GetAsByteArray();
}

TStatus TDataCdProject::ReadTree(const QByteArray& bytes, const QString& fileName)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  const auto failure = [&fileName](const QString& cause) {
    return TError{
        Tr("The data disc project “%1” cannot be read: %2").arg(QDir::toNativeSeparators(fileName), cause)};
  };
  if (!stream.IsValid())
    return failure(Tr("it is damaged or not a data disc project."));
  TDataCdTreeLimits limits;
  // The tree is read into a root of its own, so each failure below can return with the present
  // project untouched.
  TDataCdItem root;
  if (!root.RestoreState(stream, &limits, kRootSection, 0))
    return failure(Tr("it holds no disc."));
  // RestoreState treats a refused child as the end of a list and still succeeds, so the limits
  // have to be asked separately.
  if (const QString problem = limits.Problem(root); !problem.isEmpty())
    return failure(problem);
  beginResetModel();
  m_root.DeleteChildren();
  // Append also points each item to m_root; the local root they came from ends with this method.
  // Only the children are taken over, not the root's own title or file name.
  while (root.ChildCount() > 0)
    m_root.Append(root.Take(0));
  // The stream holds no sizes or dates, and its children were appended in stored order, so both
  // the listing and the sort are needed before views look at the tree again.
  m_root.ReadListing();
  SortTree(m_root);
  endResetModel();
  emit SignalOpened();
  SizesChanged();
  return {};
}

void TDataCdProject::SizesChanged()
{
  // Comes before the signal, so that receivers find the new totals.
  m_root.UpdateSize();
  emit SignalSizeChange();
}

QModelIndex TDataCdProject::index(int row, int column, const QModelIndex& parent) const
{
  // hasIndex checks row and column against rowCount and columnCount, which Child relies on because
  // it does not check its row.
  if (!hasIndex(row, column, parent) || column >= kColumnCount)
    return {};
  return createIndex(row, column, ItemOf(parent)->Child(row));
}

QModelIndex TDataCdProject::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return {};
  // An item at the top level has the root as its parent, for which IndexOf answers the invalid
  // index that Qt expects.
  return IndexOf(ItemOf(index)->Parent());
}

int TDataCdProject::rowCount(const QModelIndex& parent) const
{
  // By Qt's convention only the cells of the first column have children.
  if (parent.isValid() && parent.column() != 0)
    return 0;
  return ItemOf(parent)->ChildCount();
}

int TDataCdProject::columnCount(const QModelIndex& parent) const
{
  return !parent.isValid() || parent.column() == 0 ? kColumnCount : 0;
}

QVariant TDataCdProject::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractItemModel::headerData(section, orientation, role);
  switch (section) {
  case kNameColumn:
    return Tr("Name");
  case kSizeColumn:
    return Tr("Size");
  case kDateColumn:
    return Tr("Date");
  default:
    return QString();
  }
}

QVariant TDataCdProject::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  const TDataCdItem* item = ItemOf(index);
  const int column = index.column();
  if (role == Qt::DisplayRole) {
    if (column == kNameColumn)
      return item->Title();
    // For a folder this is the total cached by the last UpdateSize.
    if (column == kSizeColumn)
      return QStringFromFileSize(item->Size(), kFileSizeFlags);
    // Folders carry no date, so their cell stays empty.
    if (column == kDateColumn)
      return item->Date().isValid() ? QLocale::system().toString(item->Date(), QLocale::ShortFormat)
                                    : QString();
  }
  if (role == Qt::EditRole && column == kNameColumn)
    return item->Title();
  if (role == Qt::TextAlignmentRole && column == kSizeColumn)
    return int(Qt::AlignRight);
  return {};
}

Qt::ItemFlags TDataCdProject::flags(const QModelIndex& index) const
{
  // Lets files be dropped on the empty area of the view, which adds them to the root.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  if (index.column() >= kColumnCount)
    return Qt::NoItemFlags;
  const bool folder = !ItemOf(index)->IsFile();
  // Only folders can be renamed or dropped on, and a drag starts from the name column alone.
  if (index.column() == kNameColumn)
    return folder ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                        Qt::ItemIsDropEnabled | Qt::ItemIsEnabled
                  : Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
  return folder ? Qt::ItemIsEnabled : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TDataCdProject::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (role != Qt::EditRole || !index.isValid() || index.column() != kNameColumn)
    return false;
  TDataCdItem* item = ItemOf(index);
  const QString title = TFileName::MakeGoodElementFormat(value.toString().trimmed(), QLatin1Char('-'));
  // Two items of one name cannot both be on the disc.
  if (title.isEmpty())
    return false;
  // Finding the item itself is allowed, so that a change of case such as "live" to "Live" goes
  // through.
  if (const TDataCdItem* same = item->Parent()->FindTitle(title); same && same != item)
    return false;
  item->SetTitle(title);
  emit dataChanged(index, index);
  return true;
}

QStringList TDataCdProject::mimeTypes() const
{
  return QAbstractItemModel::mimeTypes()
         << QStringLiteral("text/uri-list") << QStringLiteral("text/plain") << ProjectItemMimeType();
}

QMimeData* TDataCdProject::mimeData(const QModelIndexList& indexes) const
{
  if (indexes.isEmpty())
    return nullptr;
  auto* data = new TDataCdItemMimeData;
  QList<QUrl> urls;
  QStringList lines;
  for (const QModelIndex& index : indexes) {
    if (!index.isValid())
      continue;
    TDataCdItem* item = ItemOf(index);
    // A selected row can bring one index per column; taking text and URLs from the name column
    // alone lists each file once. Folders give a line of text but no URL, as they need not exist
    // on disk.
    if (index.column() == kNameColumn) {
      if (item->IsFile()) {
        urls << QUrl::fromLocalFile(item->FileName().qString());
        lines << item->FileName().qString();
      } else {
        lines << item->Title();
      }
    }
    // A row selected in several columns enters its item more than once. MoveItems passes over the
    // repeats, since after the first move the item's parent is already the target.
    data->items.push_back(item);
  }
  if (!urls.isEmpty())
    data->setUrls(urls);
  if (!lines.isEmpty())
    data->setText(lines.join(QLatin1Char('\n')));
  // The empty value only marks the drag as the project's own; the items travel in the object's
  // vector.
  if (!data->items.empty())
    data->setData(ProjectItemMimeType(), QByteArray());
  return data;
}

bool TDataCdProject::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
  Q_UNUSED(column)
  if (action == Qt::IgnoreAction)
    return true;
  if (!data || (!data->hasFormat(ProjectItemMimeType()) && !data->hasUrls()))
    return false;
  // A negative row means a drop on the parent itself; otherwise the item at that row decides. A
  // file hands the drop on to the folder that holds it.
  TDataCdItem* target = ItemOf(row < 0 ? parent : index(row, 0, parent));
  if (target->IsFile())
    target = target->Parent();
  // The project's own type is checked before the URLs, because a drag of its files carries both
  // and would otherwise add them instead of moving them.
  if (!data->hasFormat(ProjectItemMimeType())) {
    TFileNameList names;
    for (const QUrl& url : data->urls())
      if (url.isLocalFile())
        names << TFileName(url.toLocalFile());
    int skippedLinks = 0;
    const bool added = AddFiles(names, target, skippedLinks);
    if (added)
      ReportSkippedSymbolicLinks(skippedLinks);
    return added;
  }
  const auto* items = qobject_cast<const TDataCdItemMimeData*>(data);
  return items && MoveItems(*items, target);
}

bool TDataCdProject::MoveItems(const TDataCdItemMimeData& data, TDataCdItem* target)
{
  bool moved = false;
  // HoldsItem has to be the first test: the drag holds bare addresses, and the later tests
  // dereference them.
  for (TDataCdItem* item : data.items) {
    // A folder never goes into itself or below itself.
    if (!HoldsItem(item) || item->Parent() == target || target->LiesIn(*item) ||
        target->FindTitle(item->Title()))
      continue;
    TDataCdItem* from = item->Parent();
    const int row = item->Row();
    beginRemoveRows(IndexOf(from), row, row);
    std::unique_ptr<TDataCdItem> taken = from->Take(row);
    endRemoveRows();
    // Items go to the end for now, which makes the announced row plain; one sort after the loop
    // puts them in order. The target's index is asked for only after the removal, which may have
    // shifted its row.
    const int end = target->ChildCount();
    beginInsertRows(IndexOf(target), end, end);
    target->Append(std::move(taken));
    endInsertRows();
    moved = true;
  }
  if (!moved)
    return false;
  // Sorting moves rows without inserting any, so the persistent indexes of the views must be
  // translated. The items are noted before the sort and asked for their rows after it, keeping
  // both lists parallel. If "a.wav" was appended at row 2 behind "b.wav" and "d.wav", it goes to
  // row 0 and the others to 1 and 2.
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<TDataCdItem*> items;
  for (const QModelIndex& index : before)
    items.push_back(ItemOf(index));
  target->SortChildren();
  QModelIndexList after;
  for (size_t i = 0; i < items.size(); ++i)
    after << createIndex(items[i]->Row(), before[int(i)].column(), items[i]);
  changePersistentIndexList(before, after);
  emit layoutChanged();
  emit SignalInsertion(IndexOf(target));
  SizesChanged();
  return true;
}

Qt::DropActions TDataCdProject::supportedDropActions() const
{
  return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

TDataCdProject& DataCdProject()
{
  // Destroyed only after main has returned, so its end must not depend on objects that live in
  // main.
  static TDataCdProject project;
  return project;
}
