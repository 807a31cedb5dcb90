#pragma once
// The table behind the markers window: a sortable list of pointers to the
// visible markers of the focused audio file, with six columns (play, type,
// name, time, length of the marker's range, lock). Name, time and lock are
// edited in place through the marker edits, each an undo step of the file;
// clicks on the other cells play from a marker, change its type or select
// and show its range. The list holds pointers only until the next rebuild,
// which the window makes on every marker change of the focused file.
#include "foundation/core/TPointerArray.h"
#include "framework/appkit/TTableModel.h"
#include "model/audio/AudioTypes.h"

class TMarker;
class TWave;
class TWaveMarkerControl;

class TWaveMarkerListModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kPlayColumn = 0,
    kTypeColumn = 1,
    kNameColumn = 2,
    kTimeColumn = 3,
    kLengthColumn = 4,
    kLockColumn = 5,
    kColumnCount = 6
  };

  explicit TWaveMarkerListModel(TWaveMarkerControl* owner);
  ~TWaveMarkerListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Column 0 keeps the order; column -1 the stored column and order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Lists the visible markers of the focused file again and sorts them
  // (column -1 keeps the stored sort); nothing while an edit of the model
  // itself is under way.
  void Rebuild(int column, Qt::SortOrder order);

  TMarker* MarkerAt(int row) const;
  int RowOf(const TMarker* marker) const;
  int GetSortColumn() const { return m_sortColumn; }
  Qt::SortOrder GetSortOrder() const { return m_sortOrder; }
  // The offset of the time format of the focused file's view.
  frame_t TimeOffset() const;

private:
  TWave* Document() const;
  bool IsValidRow(const QModelIndex& index) const;
  void PlayFrom(const TMarker& marker, double clickOffset) const;

  TWaveMarkerControl* m_owner;
  TPointerArray<TMarker> m_markers;
  int m_sortColumn = kTimeColumn;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  int m_busy = 0;
};
