#pragma once
// How the task list looks in its view: a status icon beside each source,
// the progress cell's background, the colour of a source of several files.
#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

class TTaskListModel;

class TTaskListFace : public QIdentityProxyModel
{
  Q_OBJECT
public:
  TTaskListFace(QObject* parent, TTaskListModel& list);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  TTaskListModel& m_list;
};

// Draws a progress cell (a fraction 0 ... 1) as a progress bar.
class TProgressCellDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
