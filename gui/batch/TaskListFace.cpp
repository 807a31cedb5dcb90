/*
 * Lays icons, colours and a progress bar over the data of the task list. The proxy answers three
 * appearance roles itself and passes the others on to the source model, while the delegate paints
 * the fraction it reads from a cell's display data.
 */
#include "gui/batch/TaskListFace.h"

#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TVirtualTask.h"
#include "gui/appkit/ImageLookup.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QStyleOption>

#include <cmath>

namespace {
QString StatusIconName(ETaskStatus status)
{
  switch (status) {
  case ETaskStatus::kWaiting:
    return QStringLiteral("clock 16");
  case ETaskStatus::kRunning:
    return QStringLiteral("play 16");
  case ETaskStatus::kDone:
    return QStringLiteral("check 12");
  case ETaskStatus::kPartlyDone:
    return QStringLiteral("check_red 12");
  case ETaskStatus::kError:
    return QStringLiteral("warning 16");
  }
  return {};
}
} // namespace

TTaskListFace::TTaskListFace(QObject* parent, TTaskListModel& list)
    : QIdentityProxyModel(parent), m_list(list)
{
  setSourceModel(&list);
}

QVariant TTaskListFace::data(const QModelIndex& index, int role) const
{
  // An identity proxy keeps the row numbers of its source, so the row can be used on the list
  // directly. The branches that read the task check it for null first.
  const TVirtualTask* task = m_list.TaskAt(index.row());
  switch (role) {
  case Qt::DecorationRole:
    if (task && index.column() == TTaskListModel::kFileColumn)
      return Icon(StatusIconName(task->Status()));
    // The empty answer also keeps the source model from being asked for this role.
    return {};
  case Qt::BackgroundRole:
    if (index.column() == TTaskListModel::kProgressColumn)
      return QBrush(QColor(0xfff0f0f0));
    return {};
  case Qt::ForegroundRole:
    if (index.column() == TTaskListModel::kProgressColumn)
      return QApplication::palette().color(QPalette::Text);
    // A source of several files (a pair of mono files) stands out.
    if (task && index.column() == TTaskListModel::kFileColumn && task->Source().Count() >= 2)
      return QApplication::palette().color(QPalette::Link);
    return {};
  default:
    return QIdentityProxyModel::data(index, role);
  }
}

void TProgressCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
  QStyleOptionProgressBar bar;
  bar.rect = option.rect.adjusted(1, 1, -1, -1);
  bar.minimum = 0;
  bar.maximum = 1000;
  // Clamped first, then scaled to thousandths: 0.456 becomes 456 and reads "45 %", as the integer
  // division drops the rest. 0.0004 rounds to 0 and shows no text.
  bar.progress = int(std::lround(qBound(0.0, index.data().toDouble(), 1.0) * 1000));
  bar.textVisible = bar.progress > 0;
  bar.text = QStringLiteral("%1 %").arg(bar.progress / 10);
  bar.state = option.state;
  bar.palette = option.palette;
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
}
