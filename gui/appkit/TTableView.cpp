#include "gui/appkit/TTableView.h"

#include <QScrollBar>

void TTableView::MakeRowVisible(int row)
{
  if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
    return;
  // Scrolling to a cell would also move the view sideways to its column.
  const int column = columnAt(0) >= 0 ? columnAt(0) : 0;
  const int horizontal = horizontalScrollBar()->value();
  scrollTo(model()->index(row, column, rootIndex()), EnsureVisible);
  horizontalScrollBar()->setValue(horizontal);
}
