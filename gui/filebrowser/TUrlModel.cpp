/*
 * Keeps a one-column list of local folders in step with a file-system model. Drops and SetUrls
 * both go through AddUrls, which cleans and filters the URLs, inserts the rows and lets SetUrl
 * fill them. AddUrls also notes each folder in m_watching, as a persistent index with its path.
 * Signals of the file-system model are matched against that list, and Changed then fills the rows
 * of the folder again. AddUrls and SetUrl need a file-system model, which the constructor sets
 * first.
 */
#include "gui/filebrowser/TUrlModel.h"

#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TStyledFileSystemModel.h"

#include <QDir>
#include <QFileIconProvider>
#include <QMimeData>
#include <QPointer>

namespace {
const char kUriList[] = "text/uri-list";
}

TUrlModel::TUrlModel(QObject* parent) : QStandardItemModel(parent)
{
  SetFileSystemModel(new TStyledFileSystemModel(this));
  // The registration outlives the model (it cannot be withdrawn), so it
  // holds the model weakly.
  QPointer<TUrlModel> self(this);
  // Icons are copied into the rows when these are filled, so a theme change has to make the rows
  // again from their URLs.
  TGuiApplication::RegisterFunctionCalledOnUpdatedTheme([self] {
    if (!self)
      return;
    const QList<QUrl> urls = self->Urls();
    self->SetUrls({});
    self->SetUrls(urls);
  });
}

void TUrlModel::SetFileSystemModel(QFileSystemModel* model)
{
  if (model == m_fileSystemModel)
    return;
  // Otherwise the former model would go on calling the slots, which look folders up in the new
  // one.
  if (m_fileSystemModel)
    disconnect(m_fileSystemModel, nullptr, this, nullptr);
  m_fileSystemModel = model;
  if (model) {
    connect(model, &QAbstractItemModel::dataChanged, this, &TUrlModel::_DataChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TUrlModel::_LayoutChanged);
    // The slot ignores the removed range: it looks up every watched path again, which suits both
    // signals.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TUrlModel::_LayoutChanged);
  }
  // A change of model empties the list. clear() also takes the column away, and without one
  // index(row, 0) would be invalid and no row could be filled, so it is inserted again.
  clear();
  m_watching.clear();
  insertColumns(0, 1);
}

QStringList TUrlModel::mimeTypes() const
{
  return {QString::fromLatin1(kUriList)};
}

Qt::ItemFlags TUrlModel::flags(const QModelIndex& index) const
{
  Qt::ItemFlags flags = QStandardItemModel::flags(index);
  if (index.isValid()) {
    // With no entry accepting drops, a folder is dropped between rows and not onto one. The
    // invalid index, which stands for the list itself, keeps its drop flag.
    flags &= ~(Qt::ItemIsEditable | Qt::ItemIsDropEnabled);
    if (index.data(Qt::DecorationRole).isNull())
      flags &= ~Qt::ItemIsEnabled;
  }
  return flags;
}

QMimeData* TUrlModel::mimeData(const QModelIndexList& indexes) const
{
  QList<QUrl> urls;
  for (const QModelIndex& index : indexes)
    if (index.column() == 0)
      urls.append(index.data(kUrlRole).toUrl());
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

bool TUrlModel::CanDrop(const QMimeData* data) const
{
  return data && data->formats().contains(mimeTypes().constFirst());
}

bool TUrlModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex&)
{
  if (!CanDrop(data))
    return false;
  // The result is true even if every URL is skipped, for example when just a file was dropped.
  AddUrls(data->urls(), row, true);
  return true;
}

void TUrlModel::AddUrls(const QList<QUrl>& urls, int row, bool move)
{
  if (row < 0 || row > rowCount())
    row = rowCount();
  // Runs backwards and inserts at one row, each folder pushing the later ones down, which gives
  // list order. Dropping a, b at row 1 of x, y makes x, b, y and then x, a, b, y.
  for (int i = urls.size() - 1; i >= 0; --i) {
    const QUrl& given = urls[i];
    if (!given.isValid() || given.scheme() != QLatin1String("file"))
      continue;
    // Cleaning gives one spelling for each path, so "/a/../b/" is found as "/b" by the comparisons
    // here and in Changed.
    const QString path = QDir::cleanPath(given.toLocalFile());
    const QUrl url = QUrl::fromLocalFile(path);
    if (move) {
      for (int j = 0; j < rowCount(); ++j) {
        if (index(j, 0).data(kUrlRole).toUrl().toLocalFile() != path)
          continue;
        // Moving x to row 4 of x, a, b, y removes row 0, lowers the target to 3 and so puts x at
        // the end.
        removeRow(j);
        // Rows above the insertion point move it up; the row at it does
        // not (inserting there puts the folder back where it was).
        if (j < row)
          --row;
        break;
      }
    }
    row = qMax(row, 0);
    // A path unknown to the model gives an invalid index and passes this test: missing folders are
    // listed, existing files are not.
    const QModelIndex folder = m_fileSystemModel->index(path);
    if (folder.isValid() && !m_fileSystemModel->isDir(folder))
      continue;
    insertRows(row, 1);
    SetUrl(index(row, 0), url, folder);
    // A missing folder is noted too. Its index is invalid, but the path lets _LayoutChanged find
    // the folder once it exists.
    m_watching.append({QPersistentModelIndex(folder), path});
  }
}

QList<QUrl> TUrlModel::Urls() const
{
  QList<QUrl> urls;
  for (int row = 0; row < rowCount(); ++row)
    urls.append(index(row, 0).data(kUrlRole).toUrl());
  return urls;
}

void TUrlModel::SetUrls(const QList<QUrl>& urls)
{
  removeRows(0, rowCount());
  m_watching.clear();
  // Moving makes a repeated URL end up as one row, at its first place in the list: a, b, a gives
  // a, b.
  AddUrls(urls, 0, true);
}

void TUrlModel::SetUrl(const QModelIndex& index, const QUrl& url, const QModelIndex& folderIndex)
{
  setData(index, url, kUrlRole);
  QStandardItem* item = itemFromIndex(index);
  // A URL such as "file:" has no path and stands for the computer, whose name and icon come from
  // the model.
  if (url.path().isEmpty()) {
    setData(index, m_fileSystemModel->myComputer());
    setData(index, m_fileSystemModel->myComputer(Qt::DecorationRole), Qt::DecorationRole);
    return;
  }
  if (!folderIndex.isValid()) {
    // "/Sessions/Gone Folder" is shown as "Gone Folder". A path of slashes alone has no parts and
    // is shown whole.
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    setData(index, parts.isEmpty() ? url.path() : parts.last());
    setData(index, m_fileSystemModel->iconProvider()->icon(QFileIconProvider::Folder), Qt::DecorationRole);
    // The row has just been given an icon, so the icon test in flags() does not disable it; the
    // item's own state does.
    if (item)
      item->setEnabled(false);
    return;
  }
  setData(index, m_fileSystemModel->filePath(folderIndex), Qt::ToolTipRole);
  setData(index, m_fileSystemModel->fileIcon(folderIndex), Qt::DecorationRole);
  setData(index, m_fileSystemModel->data(folderIndex).toString());
  // Undoes the disabling from an earlier call made while the folder did not exist.
  if (item)
    item->setEnabled(true);
}

void TUrlModel::Changed(const QString& path)
{
  for (int row = 0; row < rowCount(); ++row) {
    const QModelIndex entry = index(row, 0);
    const QUrl url = entry.data(kUrlRole).toUrl();
    if (url.toLocalFile() == path)
      SetUrl(entry, url, m_fileSystemModel->index(path));
  }
}

void TUrlModel::_DataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
  const QModelIndex parent = topLeft.parent();
  const auto watching = m_watching; // a refresh may change the list
  // A change covers a rectangle of rows and columns under one parent, so a folder is touched if it
  // has that parent and lies within both ranges.
  for (const auto& [folder, path] : watching) {
    if (folder.isValid() && folder.parent() == parent && folder.row() >= topLeft.row() &&
        folder.row() <= bottomRight.row() && folder.column() >= topLeft.column() &&
        folder.column() <= bottomRight.column())
      Changed(path);
  }
}

void TUrlModel::_LayoutChanged()
{
  // Persistent indexes may have become invalid, while the paths stay good. They are copied out
  // first because m_watching is emptied and filled again with fresh indexes in the loop below.
  QStringList paths;
  for (const auto& watched : std::as_const(m_watching))
    paths.append(watched.second);
  m_watching.clear();
  for (const QString& path : paths) {
    const QModelIndex folder = m_fileSystemModel->index(path);
    m_watching.append({QPersistentModelIndex(folder), path});
    if (folder.isValid())
      Changed(path);
  }
}
