#include "gui/appkit/TTableViewMememtoMap.h"

#include <QTableView>

void TTableViewMememtoMap::StoreTopIndexForDoc(const QTableView& table, const QObject* document)
{
  if (!document)
    return;
  // Entries of documents closed meanwhile go, so that a new document made
  // at a freed address does not inherit them.
  for (auto it = m_topRows.begin(); it != m_topRows.end();)
    it = it.value().first ? std::next(it) : m_topRows.erase(it);
  m_topRows.insert(document, {QPointer<const QObject>(document), table.rowAt(0)});
}

void TTableViewMememtoMap::SetTopIndexForTable(QTableView& table, const QObject* document) const
{
  const auto it = m_topRows.constFind(document);
  if (it == m_topRows.constEnd() || !it.value().first || !table.model())
    return;
  const int top = it.value().second;
  if (top >= 0 && top < table.model()->rowCount())
    table.scrollTo(table.model()->index(top, 0), QAbstractItemView::PositionAtTop);
}
