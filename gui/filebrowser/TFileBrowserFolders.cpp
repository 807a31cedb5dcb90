// Showing a folder, the folder history and the switch to another
// name-filter flag.
#include "gui/filebrowser/TFileBrowser.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileBrowserMemento.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/TFilterComboWidget.h"
#include "gui/filebrowser/TFolderHistory.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/filebrowser/TPathToolButton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace {

// A folder that is gone (remembered, then deleted; a default folder never
// made) cannot be listed: its nearest existing parent is shown instead, so
// that the path above the list always names the folder listed.
QString ExistingFolderOrParent(QString path)
{
  // If only "/a" exists, "/a/b/c" goes to "/a/b" and then "/a". A path to a file ends at its
  // folder. The root is its own parent, which stops the loop with an empty result.
  while (!path.isEmpty() && !QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path)
      return QString();
    path = parent;
  }
  return path;
}

} // namespace

// Brings path box, buttons, list and tree to one folder. It adds no history entry; _ShowDirectory
// does that before calling it.
void TFileBrowser::ShowFolder(const QString& requested)
{
  if (requested.isEmpty() || !m_fileSystemModel)
    return;
  // These two places are taken as they stand, since they need not exist as folders on disk.
  const bool special =
      requested == m_volumesFolder || requested == m_fileSystemModel->myComputer().toString();
  const QString path = special ? requested : ExistingFolderOrParent(requested);
  if (path.isEmpty())
    return;
  UpdateParentFolderList(path);
  // Sets the enable flags that ApplyEnableFlags is called for below, so it has to come first.
  UpdateHistoryButtons();
  m_lookInCombo->SetPath(path);
  ApplyEnableFlags();
  const QModelIndex index = m_fileSystemModel->index(path);
  if (m_fileSystemModel->canFetchMore(index))
    m_fileSystemModel->fetchMore(index);
  const QModelIndex root = m_fileSystemModel->setRootPath(path);
  // The view shows the proxy, so the source model's root index must be mapped before use.
  m_fileView->setRootIndex(m_proxy->mapFromSource(root));
  m_pendingResortFolder.clear();
  const QModelIndexList selected = m_fileView->selectionModel()->selectedIndexes();
  if (!selected.isEmpty())
    m_fileView->scrollTo(selected.first(), QAbstractItemView::EnsureVisible);
  m_nameFilterCombo->CurrentState()->SetRelatedPath(TFileName(path));
  ShowFolderInTree(path);
}

void TFileBrowser::ShowFolderInTree(const QString& path)
{
  // The tree marks the folder the path box names, its parents opened.
  if (!m_folderTree || !m_folderTreeModel)
    return;
  // Kept even when the tree model has no index for the path yet.
  m_treeFolder = path;
  const QModelIndex folder = m_folderTreeModel->index(path);
  if (!folder.isValid())
    return;
  // When the folder is already current, the tree's expansion and scroll position stay as they are.
  if (m_folderTree->currentIndex() == folder)
    return;
  for (QModelIndex parent = folder.parent(); parent.isValid(); parent = parent.parent())
    m_folderTree->expand(parent);
  m_folderTree->setCurrentIndex(folder);
  m_folderTree->scrollTo(folder, QAbstractItemView::EnsureVisible);
}

void TFileBrowser::UpdateParentFolderList(const QString& path)
{
  QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QStringList folders;
  // Builds the list from the folder itself upwards: "/mnt/audio" gives "/mnt/audio/", "/mnt/" and
  // then the root folder.
  while (!parts.isEmpty()) {
    folders << QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1Char('/');
    parts.removeLast();
  }
  folders << m_rootFolder;
  m_parentFolderButton->SetPaths(folders);
  m_parentFolderEnabled = path != m_rootFolder;
}

void TFileBrowser::UpdateHistoryButtons()
{
  const int count = m_history->Count();
  QStringList newestFirst;
  for (int i = count - 1; i >= 0; --i)
    newestFirst << m_history->EntryAt(i);
  m_backButton->SetPaths(newestFirst);
  // The list is reversed, so the index is too: with 4 entries and entry 1 current, 4 - 1 - 1 = 2
  // is highlighted.
  m_backButton->SetHighlightingIndex(count - 1 - m_history->Current());
  m_backEnabled = count > 1;
  m_forwardEnabled = m_history->Current() < count - 1;
}

bool TFileBrowser::IsBrowsablePath(const QString& path) const
{
  if (!m_fileSystemModel)
    return false;
  // A path counts only if it passes the proxy, so an entry that is filtered out is refused unless
  // it is one of the two special places.
  if (m_proxy->mapFromSource(m_fileSystemModel->index(path)).isValid())
    return true;
  return path == m_volumesFolder || path == m_fileSystemModel->myComputer().toString();
}

void TFileBrowser::_ShowDirectory(QString path)
{
  if (!m_fileSystemModel)
    return;
  if (!IsBrowsablePath(path)) {
    AutoCloseMessage_Info(QCoreApplication::translate("QFile", "%1 \n is not a valid path.").arg(path), 2000);
    return;
  }
  const QFileInfo info(path);
  // For a file, the row is selected before accept(), which leads to done(). After that its folder
  // is shown like any other.
  if (info.isFile()) {
    SelectRow(m_proxy->mapFromSource(m_fileSystemModel->index(path)));
    path = info.absolutePath();
    accept();
  }
  // Pushed first because ShowFolder refreshes the history buttons from m_history.
  m_history->Push(path);
  ShowFolder(path);
}

void TFileBrowser::_ShowDirectory(QUrl url)
{
  _ShowDirectory(url.toLocalFile());
}

void TFileBrowser::_ShowDirectory(QModelIndex index)
{
  QString path;
  // Indexes from the tree belong to the tree's own model; others come from the proxy and must be
  // mapped back to the source.
  if (sender() == m_folderTree) {
    path = m_folderTreeModel->filePath(index);
    m_folderTree->resizeColumnToContents(0);
  } else if (m_fileSystemModel) {
    path = m_fileSystemModel->filePath(SourceIndex(index));
  }
  _ShowDirectory(path);
}

void TFileBrowser::_UpdateModelWithDocumentType(uint flag, QString relatedPath)
{
  // With an unchanged flag nothing happens, even if relatedPath names another folder.
  if (flag == m_currentDocType)
    return;
  const unsigned previous = m_currentDocType;
  m_currentDocType = flag;
  // Only a switch between audio and other types resets the header and reloads the folder; the path
  // is read before the model changes type. ShowFolder is used here, so the switch leaves no
  // history entry.
  if (IsAudioDocType(flag) != IsAudioDocType(previous)) {
    if (!m_fileSystemModel)
      return;
    const QString path = relatedPath.isEmpty() ? m_fileSystemModel->rootPath() : relatedPath;
    m_fileSystemModel->SetDocType(flag);
    m_fileView->ResetHeader();
    ShowFolder(path);
    m_fileView->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_fileView->ResizeColumnsToContents();
  } else if (!relatedPath.isEmpty()) {
    // Within the same kind a given path is an ordinary navigation, checked and added to the
    // history. Without one, only the stored flag changes.
    _ShowDirectory(relatedPath);
  }
}
