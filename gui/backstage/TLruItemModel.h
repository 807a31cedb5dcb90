#pragma once

#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TTableModel.h"

#include <QHash>
#include <QModelIndexList>
#include <QSortFilterProxyModel>

#include <vector>

class TLruFilterProxyModel;

// The table behind a list of recently used (or favourite) files of one
// document type: a copy of one list of the file historian that the owner
// sorts by any column, marks rows of (the marks follow the view's
// selection), filters and removes entries from; the edited copy goes back
// to the historian with SaveList, before each reload and, at the latest,
// when the model is destroyed.
//
// Audio document types get eight columns (Name, Path, Date Modified,
// Sample Rate, Bits, Bit Rate, Length, Channels), others the first three.
class TLruItemModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kName = 0,
    kPath = 1,
    kDate = 2,
    kSampleRate = 3,
    kBits = 4,
    kBitRate = 5,
    kLength = 6,
    kChannels = 7,
  };

  // checkMode 1: the name column's check box is clickable.
  TLruItemModel(QObject* parent, EFileHistory kind, int checkMode);
  ~TLruItemModel() override;

  void Reload(int docType);
  void SetHistoryKind(EFileHistory kind);
  void SaveList();
  // Removes the entries of the view's selected rows (indexes of the proxy).
  void RemoveRows(const QModelIndexList& viewIndexes);
  // Removes the entries one of whose files is gone; answers how many.
  int RemoveNonExisting();

  TLruFilterProxyModel* Proxy() const { return m_proxy; }
  const TLruFile& File(int row) const { return m_files.at(size_t(row)); }
  int DocType() const { return m_docType; }
  EFileHistory HistoryKind() const { return m_historyKind; }
  bool IsMultiSelect() const { return m_multiSelect; }
  bool IsModified() const { return m_modified; }
  bool IsMarked(int row) const { return m_checked.value(row, false); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Not stable; a descending sort is the exact reverse of the ascending one.
  // Persistent indexes follow their entries.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Whether a comes before b in the ascending order of the column.
  static bool Precedes(const TLruFile& a, const TLruFile& b, int column);

private:
  bool IsValidRow(const QModelIndex& index) const;

  TLruFilterProxyModel* m_proxy;
  std::vector<TLruFile> m_files;
  int m_docType = 0;
  EFileHistory m_historyKind;
  int m_checkMode;
  QHash<int, bool> m_checked;
  bool m_modified = false;
  bool m_multiSelect = false;
};

// Between the recent-files model and its view: the search text filters the
// names, and with the filter mode on only the files the system wrote and
// that were not opened since are shown. Sorting goes to the model.
class TLruFilterProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  explicit TLruFilterProxyModel(TLruItemModel* listModel);
  ~TLruFilterProxyModel() override;

  void SetFilterMode(bool onlyCreatedNotOpened);
  bool FilterMode() const { return m_filterMode; }
  // The model row of a shown row; -1 when there is none.
  int SourceRowFromFilteredRow(int row) const;

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  TLruItemModel* m_listModel;
  bool m_filterMode = false;
};
