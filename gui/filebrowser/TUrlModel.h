#pragma once

#include <QList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QUrl>

class QFileSystemModel;

// The list model of a file browser's favourite folders: one row per folder
// URL (a local "file" URL of a cleaned path, under Qt::UserRole + 1), with
// the folder's name, full path and icon taken from a file-system model and
// kept up to date as that model learns about the folders. A folder that does
// not exist is listed disabled, with the last name of its path.
class TUrlModel : public QStandardItemModel
{
  Q_OBJECT
public:
  static constexpr int kUrlRole = Qt::UserRole + 1;

  explicit TUrlModel(QObject* parent = nullptr);

  void SetFileSystemModel(QFileSystemModel* model);
  QFileSystemModel* FileSystemModel() const { return m_fileSystemModel; }

  QStringList mimeTypes() const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  bool CanDrop(const QMimeData* data) const;

  // Inserts the folders at the row (-1: at the end) in list order; with
  // move a folder that is listed already moves there instead. URLs that are
  // not local, and existing files, are skipped.
  void AddUrls(const QList<QUrl>& urls, int row, bool move);
  QList<QUrl> Urls() const;
  void SetUrls(const QList<QUrl>& urls);
  // Fills the row's name, tool tip and icon from the folder's index in the
  // file-system model (invalid: the folder does not exist).
  void SetUrl(const QModelIndex& index, const QUrl& url, const QModelIndex& folderIndex);
  // Fills every row of that folder again.
  void Changed(const QString& path);

private slots:
  void _DataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
  void _LayoutChanged();

private:
  QFileSystemModel* m_fileSystemModel = nullptr;
  QList<QPair<QPersistentModelIndex, QString>> m_watching;
};
