#pragma once

// The data disc project: the files and folders a user gathers for a data
// CD, DVD or Blu-ray disc or an ISO image, as the item model the data disc
// window's tree shows and the writing task walks. One project lives for the
// whole run of the program (DataCdProject). Files and folders enter by
// drops and by AddFiles, are moved by dragging inside the tree, and are
// read only when the disc is written. Main thread.

#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/cd/TDataCdItem.h"

#include <QAbstractItemModel>
#include <QMimeData>

#include <vector>

// A drag out of the tree: the dragged items (not owned), with their files as
// URLs and text for other applications.
class TDataCdItemMimeData : public QMimeData
{
  Q_OBJECT
public:
  std::vector<TDataCdItem*> items;
};

class TDataCdProject : public QAbstractItemModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kNameColumn = 0,
    kSizeColumn = 1,
    kDateColumn = 2,
    kColumnCount = 3
  };

  // What FindOrCreateFolderPath found or made. A first folder that it made
  // is held here, not yet in the tree, for the caller to insert with a row
  // notification.
  struct TFolderPath
  {
    bool firstCreated = false;
    bool pathEmpty = true;
    TDataCdItem* first = nullptr;
    TDataCdItem* deepest = nullptr;
    std::unique_ptr<TDataCdItem> createdFirst;
  };

  explicit TDataCdProject(QObject* parent = nullptr);
  ~TDataCdProject() override;

  TDataCdItem& Root() { return m_root; }
  const TDataCdItem& Root() const { return m_root; }
  // The item of an index; the root for an invalid one.
  TDataCdItem* ItemOf(const QModelIndex& index) const;
  // The index of an item in column 0; invalid for the root.
  QModelIndex IndexOf(const TDataCdItem* item) const;
  // Whether the pointer is one of the tree's items (it may be stale).
  bool HoldsItem(const TDataCdItem* item) const;

  // Adds what the names hold below the folder; links are skipped and
  // counted into skippedLinks. False when nothing was added.
  bool AddFiles(const TFileNameList& names, TDataCdItem* target, int& skippedLinks);
  static TFolderPath FindOrCreateFolderPath(TDataCdItem* start, const QString& path);
  TDataCdItem* NewFolder(const QModelIndex& index);
  void RemoveItem(const QModelIndex& index);
  // Removes every item; the window asks the user first.
  void ResetAll();
  // The bytes the tree takes on a disc, with its directory records.
  qint64 EstimateDiscSize() const;
  // Tells of the links a drop skipped (nothing for none).
  void ReportSkippedSymbolicLinks(int count);
  static QString SkippedSymbolicLinksText(int count);
  // The type of drags of project items, the same for the whole run.
  static QString ProjectItemMimeType();
  // The name of untitled folders and volumes.
  static QString UntitledName();

  // The tree as a tagged stream, and read back in place of the present
  // one; a file that cannot be read or holds what a disc cannot gets an
  // error naming the file and the cause, and leaves the project unchanged.
  QByteArray TreeBytes() const;
  TStatus ReadTree(const QByteArray& bytes, const QString& fileName);

  // The medium's capacity in bytes, taken just before writing.
  qint64 capacity = 0;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  Qt::DropActions supportedDropActions() const override;

signals:
  void SignalInsertion(const QModelIndex& parent);
  void SignalSizeChange();
  void SignalOpened();
  // The text of a warning for the user (skipped links).
  void SignalWarning(const QString& text);

private:
  void InsertIntoTarget(TDataCdItem* target, std::unique_ptr<TDataCdItem> item);
  void AddEntry(const QString& path, const QString& basePath, TDataCdItem* target);
  bool MoveItems(const TDataCdItemMimeData& data, TDataCdItem* target);
  void SizesChanged();

  TDataCdItem m_root;
};

// The one project of the program, made on first use.
TDataCdProject& DataCdProject();
