#pragma once

#include <QHash>
#include <QPointer>

class QObject;
class QTableView;

// Remembers, per document, which row stood at the top of a table that lists
// something of the focused document, so that the table comes back to the
// same place when that document has the focus again. A closed document's
// entry is dropped with it.
class TTableViewMememtoMap
{
public:
  // The table's current top row, kept for the document.
  void StoreTopIndexForDoc(const QTableView& table, const QObject* document);
  // Scrolls the table so that the row kept for the document is at the top;
  // nothing when none is kept or the row no longer exists.
  void SetTopIndexForTable(QTableView& table, const QObject* document) const;

private:
  QHash<const QObject*, QPair<QPointer<const QObject>, int>> m_topRows;
};
