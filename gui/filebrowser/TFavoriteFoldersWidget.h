#pragma once

#include <QListView>
#include <QPoint>
#include <QUrl>

class QFileSystemModel;
class QMenu;
class QMimeData;
class TDocFactory;
class TUrlModel;

// The favourite folders beside a file browser's folder tree: folders are
// added by dropping them on the list, reordered by dragging, removed with
// the context menu or the Delete key, and clicking one shows it. The list
// belongs to the browser's document type: it shows the favourites of that
// type's factory and hands them back when the type changes.
class TFavoriteFoldersWidget : public QListView
{
  Q_OBJECT
public:
  // browserModel is the browser's own file-system model (not owned): a
  // favourite is only shown when that model knows its folder.
  TFavoriteFoldersWidget(QWidget* browser, QFileSystemModel* browserModel);

  TUrlModel* UrlModel() const { return m_urlModel; }
  void LoadFromFactory(TDocFactory* factory);
  void SaveToFactory(TDocFactory* factory) const;
  // Selects the favourite of the URL without showing it a second time.
  void SelectUrl(const QUrl& url);
  static bool ContainsFileUrl(const QMimeData* data);
  // The menu of the entry under the position, or null; the caller owns it.
  QMenu* CreateEntryMenu(const QPoint& position);

  QSize sizeHint() const override;

signals:
  void SignalGoToUrl(QUrl url);

public slots:
  void _Clicked(const QModelIndex& index);
  void _CustomMenuRequested(const QPoint& position);
  void _RemoveEntry();

protected:
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  void ConnectCurrentChanged(bool on);

  TUrlModel* m_urlModel;
  QFileSystemModel* m_browserModel;
  QAction* m_removeAction = nullptr;
  QPoint m_menuPosition;
};
