#include "gui/filebrowser/TFileSystemSortFilterProxy.h"

#include "foundation/core/Logging.h"
#include "foundation/core/TextHelpers.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/filebrowser/AudioColumns.h"

#include <QFileSystemModel>

TFileSystemSortFilterProxy::TFileSystemSortFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void TFileSystemSortFilterProxy::sort(int column, Qt::SortOrder order)
{
  TScopedWaitCursor waitCursor;
  if (unsigned(column) <= unsigned(kColumnDateModified)) {
    // The proxy's own order by an audio column would otherwise stay in force
    // over the file-system model's new order.
    if (sortColumn() >= 0)
      QSortFilterProxyModel::sort(-1, order);
    if (sourceModel())
      sourceModel()->sort(column, order);
    return;
  }
  QSortFilterProxyModel::sort(column, order);
}

bool TFileSystemSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  if (m_reentrance > 0) {
    qCWarning(LogPaths) << "filterAcceptsRow recursion";
    return false;
  }
  ++m_reentrance;
  struct TLeave
  {
    int& counter;
    ~TLeave() { --counter; }
  } leave{m_reentrance};

  auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
  if (!model)
    return true;
  const QModelIndex entry = model->index(sourceRow, 0, sourceParent);
  const QModelIndex root = model->index(model->rootPath(), 0);
  // Only the direct entries of the shown folder are filtered; the folders on
  // the way to it and everything below stay.
  if (!entry.isValid() || !sourceParent.isValid() || sourceParent != root || entry == sourceParent)
    return true;
  return model->data(entry, Qt::DisplayRole).toString().indexOf(filterRegExp()) != -1;
}

namespace {

// "5 s" and "2 mn 05 s" get the missing fields, so that lengths compare by
// their fields.
QString NormalisedLength(QString text)
{
  if (!text.contains(QLatin1String("mn")))
    text.prepend(QLatin1String("0 mn "));
  if (!text.contains(QLatin1Char('h')))
    text.prepend(QLatin1String("0 h "));
  return text;
}

} // namespace

bool TFileSystemSortFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
  const QVariant a = left.model() ? left.data(sortRole()) : QVariant();
  const QVariant b = right.model() ? right.data(sortRole()) : QVariant();
  if (a.userType() != QMetaType::QString)
    return QSortFilterProxyModel::lessThan(left, right);
  QString ta = a.toString(), tb = b.toString();
  if (sortColumn() == kColumnLength) {
    ta = NormalisedLength(ta);
    tb = NormalisedLength(tb);
  }
  return NaturalCompare(ta, tb, Qt::CaseInsensitive) < 0;
}
