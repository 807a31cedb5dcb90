#pragma once

#include <QSortFilterProxyModel>

// Sits between a browser's file-system model and its file list: filters the
// direct entries of the shown folder by the browser's search expression,
// sorts the audio columns itself (by a natural comparison of their texts)
// and hands sorting by the four usual columns to the file-system model.
class TFileSystemSortFilterProxy : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  explicit TFileSystemSortFilterProxy(QObject* parent = nullptr);

  // Columns 0 to 3 are sorted by the file-system model; any other column
  // by the proxy, and a negative one clears the proxy's own sorting.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  mutable int m_reentrance = 0;
};
