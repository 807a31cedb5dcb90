#pragma once

// The table behind the montage page of the markers window: the montage's
// markers of the types its marker filter shows, in eight columns (play,
// type, name, time, length of the marker's range, lock, the clip it is bound
// to and its offset there). Edits become the montage's marker undo steps;
// clicks play from a marker, change its type or show its range. Every
// montage has one (MarkerListModelOf), which keeps the sort while the page
// shows another montage. Main thread.

#include "foundation/core/TPointerArray.h"
#include "framework/appkit/TTableModel.h"
#include "model/audio/AudioTypes.h"
#include "model/montage/EMontageChange.h"

class QItemSelectionModel;
class TMarker;
class TMontage;

class TMarkerListModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kPlayColumn = 0,
    kTypeColumn,
    kNameColumn,
    kTimeColumn,
    kLengthColumn,
    kLockColumn,
    kClipColumn,
    kOffsetColumn,
    kColumnCount
  };

  explicit TMarkerListModel(TMontage& montage);
  ~TMarkerListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Lists the markers the filter shows again, sorted by the column.
  void Rebuild(int column, Qt::SortOrder order);
  void Rebuild() { Rebuild(m_sortColumn, m_sortOrder); }

  TMontage& Montage() const { return m_montage; }
  TMarker* MarkerAt(int row) const;
  int RowOf(const TMarker* marker) const;
  int RowOfId(qint32 id) const;
  QItemSelectionModel* SelectionModel() const { return m_selection; }
  int GetSortColumn() const { return m_sortColumn; }
  Qt::SortOrder GetSortOrder() const { return m_sortOrder; }

  // What the montage's changes mean for the rows and columns.
  void FollowMontageChange(EMontageChange change);

signals:
  // The montage's marker selection changed.
  void SignalMarkerSelection();

private:
  bool IsInOrder(int column, Qt::SortOrder order) const;
  // Sorted by the column: sort again and refresh all; else the column.
  void RefreshColumn(int column);
  const TMarker* PartnerOf(const TMarker& marker) const;
  frame_t RulerOffset() const;
  QVariant TimeData(const TMarker& marker, int role) const;
  QVariant OffsetData(const TMarker& marker, int role) const;
  bool EditCell(TMarker& marker, int column, const QVariant& value);
  bool ClickCell(TMarker& marker, int column, const QVariant& value);
  // The type menu at the cell: a new type, or the marker and its counterpart
  // deleted in one step.
  bool ChangeType(TMarker& marker, const QRect& cell);

  QItemSelectionModel* m_selection;
  TMontage& m_montage;
  TPointerArray<TMarker> m_rows;
  int m_sortColumn = kTimeColumn;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  int m_editDepth = 0;
};

// The montage's marker list model, made on first use.
TMarkerListModel& MarkerListModelOf(TMontage& montage);
