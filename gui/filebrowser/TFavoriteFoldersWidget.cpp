/*
 * Shows a list of folders and turns a change of the current entry into a request to go there, sent
 * as SignalGoToUrl. The entries live in the URL model; LoadFromFactory and SaveToFactory copy them
 * from and to a factory. Mouse and keyboard both move the current entry, so both reach _Clicked
 * through one connection, which SelectUrl cuts while it moves the selection itself. The context
 * menu and the Delete key share _RemoveEntry.
 */
#include "gui/filebrowser/TFavoriteFoldersWidget.h"

#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/filebrowser/TUrlModel.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

TFavoriteFoldersWidget::TFavoriteFoldersWidget(QWidget* browser, QFileSystemModel* browserModel)
    : QListView(browser), m_urlModel(new TUrlModel(this)), m_browserModel(browserModel)
{
  setModel(m_urlModel);
  setIconSize(QSize(16, 16));
  setUniformItemSizes(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // Set before the connection is made, so that building the list does not already ask for a change
  // of folder.
  setCurrentIndex(m_urlModel->index(0, 0));
  ConnectCurrentChanged(true);
  connect(this, &QWidget::customContextMenuRequested, this, &TFavoriteFoldersWidget::_CustomMenuRequested);
}

void TFavoriteFoldersWidget::ConnectCurrentChanged(bool on)
{
  if (on)
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TFavoriteFoldersWidget::_Clicked);
  else
    disconnect(selectionModel(), &QItemSelectionModel::currentChanged, this,
               &TFavoriteFoldersWidget::_Clicked);
}

void TFavoriteFoldersWidget::LoadFromFactory(TDocFactory* factory)
{
  if (!factory)
    return;
  QList<QUrl> urls;
  for (const TFileName& folder : factory->FavoriteFolders())
    urls.append(QUrl::fromLocalFile(folder.qString()));
  m_urlModel->SetUrls(urls);
}

void TFavoriteFoldersWidget::SaveToFactory(TDocFactory* factory) const
{
  if (!factory)
    return;
  TFileNameList folders;
  for (const QUrl& url : m_urlModel->Urls())
    folders.append(TFileName(url.toLocalFile()));
  factory->FavoriteFolders() = folders;
}

void TFavoriteFoldersWidget::_Clicked(const QModelIndex& index)
{
  const QUrl url = index.sibling(index.row(), 0).data(TUrlModel::kUrlRole).toUrl();
  if (!m_browserModel || !m_browserModel->index(url.toLocalFile()).isValid())
    return;
  emit SignalGoToUrl(url);
  SelectUrl(url);
}

void TFavoriteFoldersWidget::SelectUrl(const QUrl& url)
{
  // clear() and setCurrentIndex() can both change the current entry, which would call _Clicked and
  // emit the URL again.
  ConnectCurrentChanged(false);
  selectionModel()->clear();
  for (int row = 0; row < m_urlModel->rowCount(); ++row) {
    const QModelIndex entry = m_urlModel->index(row, 0);
    if (entry.data(TUrlModel::kUrlRole).toUrl() == url) {
      selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
      break;
    }
  }
  ConnectCurrentChanged(true);
}

QMenu* TFavoriteFoldersWidget::CreateEntryMenu(const QPoint& position)
{
  const QModelIndex entry = indexAt(position);
  if (!entry.isValid())
    return nullptr;
  auto* menu = new QMenu(this);
  m_removeAction = menu->addAction(QFileDialog::tr("Remove"));
  m_removeAction->setEnabled(!entry.data(TUrlModel::kUrlRole).toUrl().path().isEmpty());
  m_menuPosition = position;
  connect(m_removeAction, &QAction::triggered, this, &TFavoriteFoldersWidget::_RemoveEntry);
  return menu;
}

void TFavoriteFoldersWidget::_CustomMenuRequested(const QPoint& position)
{
  QMenu* menu = CreateEntryMenu(position);
  if (!menu)
    return;
  RunPopupMenu(*menu, viewport()->mapToGlobal(position));
  // The action belongs to the menu, so the pointer is cleared before the menu is deleted.
  m_removeAction = nullptr;
  delete menu;
}

void TFavoriteFoldersWidget::_RemoveEntry()
{
  // Persistent indexes follow their rows: with rows 1 and 2 selected, removing row 1 turns the
  // second index into row 1, where a plain index would still say 2.
  QList<QPersistentModelIndex> entries;
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    entries.append(index);
  // With nothing selected, the menu's action means the entry under the point where the menu was
  // opened.
  if (entries.isEmpty() && m_removeAction && sender() == m_removeAction) {
    const QModelIndex entry = indexAt(m_menuPosition);
    if (entry.isValid())
      entries.append(entry);
  }
  for (const QPersistentModelIndex& entry : std::as_const(entries))
    if (entry.isValid() && !entry.data(TUrlModel::kUrlRole).toUrl().path().isEmpty())
      m_urlModel->removeRow(entry.row());
}

bool TFavoriteFoldersWidget::event(QEvent* event)
{
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    _RemoveEntry();
    return true;
  }
  return QListView::event(event);
}

bool TFavoriteFoldersWidget::ContainsFileUrl(const QMimeData* data)
{
  if (!data)
    return false;
  // One file is enough: a folder dragged together with a file makes dragEnterEvent turn the whole
  // drag away.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
      return true;
  return false;
}

void TFavoriteFoldersWidget::dragEnterEvent(QDragEnterEvent* event)
{
  if (ContainsFileUrl(event->mimeData())) {
    event->ignore();
    return;
  }
  QListView::dragEnterEvent(event);
}

QSize TFavoriteFoldersWidget::sizeHint() const
{
  if (!model())
    return QAbstractScrollArea::sizeHint();
  // Asks for one row plus the frame on both sides: a first row of 120 by 20 with a frame of 1
  // gives 122 by 22.
  return sizeHintForIndex(model()->index(0, 0)) + QSize(2 * frameWidth(), 2 * frameWidth());
}

void TFavoriteFoldersWidget::focusInEvent(QFocusEvent* event)
{
  // Passes over the list view's own handler, which may make an entry current when none is, and so
  // would change the folder on mere focus.
  QWidget::focusInEvent(event);
  viewport()->update();
}
