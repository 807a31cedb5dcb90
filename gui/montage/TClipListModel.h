#pragma once

// The table behind the CD window: the montage's clips as CD tracks, one row
// per clip in twelve columns, sorted by any of them (by start at first). It
// turns edits in the table into the montage's undo steps and keeps the
// table's row selection and the montage's clip selection in step both ways.
// Every montage has one (ClipListModelOf), which keeps the rows, the sort
// and the selection while the window shows another montage. Main thread.

#include "framework/appkit/TTableModel.h"
#include "model/audio/AudioTypes.h"
#include "model/montage/EMontageChange.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>

class QItemSelectionModel;
class TClip;
class TMontage;

class TClipListModel : public TTableModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kPlayColumn = 0,
    kSourceColumn,
    kNameColumn,
    kFxColumn,
    kPauseColumn,
    kStartColumn,
    kEndColumn,
    kLengthColumn,
    kGainColumn,
    kIsrcColumn,
    kCdTextColumn,
    kCommentColumn,
    kColumnCount
  };
  // A CD frame in samples: positive pauses are shown in whole frames.
  static constexpr frame_t kCdFrame = 588;

  // The feedback guards between the model, the table and the montage: each
  // is raised while one direction of the selection is copied.
  struct TDepth
  {
    int push = 0;    // the table's selection is written into the montage
    int pull = 0;    // the montage's selection is written into the table
    int current = 0; // the CD window follows a new current row
  };
  class TDepthGuard
  {
  public:
    explicit TDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~TDepthGuard() { --m_depth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

  private:
    int& m_depth;
  };

  explicit TClipListModel(TMontage& montage);
  ~TClipListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Rows are dragged as clip items of this process and dropped on another
  // row to move the selected clips there (ReorderOnto); the drop itself
  // always answers false, so that the table removes no row on its own: the
  // rows follow the montage.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  // Moves the selected clips with the dragged one, as a block, to the
  // target's place (the clips in between make room), as one undo step;
  // false when nothing moved (the target is the dragged clip or selected).
  bool ReorderOnto(TClip& dragged, const TClip& target);

  TMontage& Montage() const { return m_montage; }
  // The clip of the row while it is still in the montage.
  TClip* ClipAt(int row) const;
  int RowOf(const TClip* clip) const;
  QItemSelectionModel* SelectionModel() const { return m_selection; }
  TDepth& Depth() { return m_depth; }
  int SortColumn() const { return m_sortColumn; }
  Qt::SortOrder SortOrder() const { return m_sortOrder; }

  // Live gain editing of a row: the clip follows the editor at once, and
  // committing the edit records one step from the gain before it opened.
  bool PrepareGainEditor(int row, double* valueOut);
  void EditorValueChanged(double dB);
  void EditorClosed();
  bool IsEditing() const { return m_editingIndex.isValid(); }

  // The pause editor: a menu of 0 to 15 seconds for the row's CD track.
  bool OpenPauseMenu(int row, const QPoint& globalPosition);
  // Gives the clip's CD track a pause of that many seconds by moving it
  // and every clip after it, on all tracks, as one step; a pause other than
  // 0 puts the clip's start on a CD frame.
  bool ApplyPause(TClip& clip, int seconds);

  // The ISRC as the table shows it: twelve characters in groups of 2, 3,
  // 2 and 5; anything else as it is.
  static QString IsrcText(const QString& isrc);

public slots:
  // Rebuilds the rows from the montage, in the stored sort.
  void _Reset();
  // Copies the montage's clip selection into the table.
  void _UpdatedSourceSelection();

signals:
  // The user asked to play from the position.
  void SignalPlayFrom(frame_t position);

private:
  // What the montage's changes mean for the rows and columns.
  void FollowMontageChange(EMontageChange change);
  bool IsInOrder(int column, Qt::SortOrder order) const;
  void RecomputePauses();
  void RefreshColumn(int column);
  void ResortAndRefreshAll();
  void FollowActiveClip(const TClip* clip);
  bool EditCell(TClip& clip, int column, const QVariant& value);

  QPersistentModelIndex m_editingIndex;
  float m_originalGain = 1.0f;
  QItemSelectionModel* m_selection;
  TMontage& m_montage;
  QList<TClip*> m_rows;
  int m_sortColumn = kStartColumn;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  TDepth m_depth;
  int m_editDepth = 0;
};

// The montage's clip list model, made on first use and kept (owned) by the
// montage.
TClipListModel& ClipListModelOf(TMontage& montage);
