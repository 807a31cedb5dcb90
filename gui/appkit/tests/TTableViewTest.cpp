/*
 * Checks how a table scrolls to a row and how the top row of each document is kept and put back. A
 * shared table of 200 rows and 12 columns is much larger than its window, so both directions can
 * scroll. Positions are read with rowAt(0), the row at the upper edge of the view.
 */
#include "gui/appkit/TTableView.h"
#include "gui/appkit/TTableViewMememtoMap.h"

#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table far longer and wider than its window.
struct TLongTable
{
  TLongTable()
  {
    for (int row = 0; row < 200; ++row) {
      QList<QStandardItem*> items;
      for (int column = 0; column < 12; ++column)
        items << new QStandardItem(QStringLiteral("row %1 column %2").arg(row).arg(column));
      // The model takes over the items and deletes them.
      model.appendRow(items);
    }
    table.setModel(&model);
    table.resize(300, 200);
    table.show();
  }
  // Declared before the table, so it is destroyed after it and the table never shows a model that
  // is gone.
  QStandardItemModel model;
  TTableView table;
};

} // namespace

TEST(TTableViewTest, MakeRowVisibleScrollsDownOnlyAndIgnoresMissingRows)
{
  TLongTable t;
  t.table.horizontalScrollBar()->setValue(t.table.horizontalScrollBar()->maximum());
  const int sideways = t.table.horizontalScrollBar()->value();
  ASSERT_GT(sideways, 0);
  t.table.MakeRowVisible(150);
  const int top = t.table.rowAt(0);
  // Row 150 has to be in view, so the top row is at most 150, and in a window this low it lies
  // above 100.
  EXPECT_GT(top, 100);
  EXPECT_LE(top, 150);
  EXPECT_EQ(t.table.horizontalScrollBar()->value(), sideways) << "the columns in view stay";
  // One before the first row, one past the last (rows run from 0 to 199) and one far beyond.
  for (int row : {-1, 200, 5000})
    t.table.MakeRowVisible(row);
  EXPECT_EQ(t.table.rowAt(0), top);
}

TEST(TTableViewTest, TheMementoMapPutsBackEachDocumentsTopRowAndForgetsClosedOnes)
{
  TLongTable t;
  // On the heap, so it can be destroyed in the middle of the test.
  auto first = std::make_unique<QObject>();
  QObject second;
  TTableViewMememtoMap memory;
  t.table.scrollTo(t.model.index(80, 0), QAbstractItemView::PositionAtTop);
  memory.StoreTopIndexForDoc(t.table, first.get());
  t.table.scrollTo(t.model.index(20, 0), QAbstractItemView::PositionAtTop);
  memory.StoreTopIndexForDoc(t.table, &second);
  t.table.scrollToTop();
  memory.SetTopIndexForTable(t.table, first.get());
  EXPECT_EQ(t.table.rowAt(0), 80);
  memory.SetTopIndexForTable(t.table, &second);
  EXPECT_EQ(t.table.rowAt(0), 20);
  // Nothing kept: the table stays where it is.
  QObject unknown;
  memory.SetTopIndexForTable(t.table, &unknown);
  EXPECT_EQ(t.table.rowAt(0), 20);
  // A closed document's row is not handed to whatever comes next.
  const QObject* gone = first.get();
  first.reset();
  memory.StoreTopIndexForDoc(t.table, &second);
  memory.SetTopIndexForTable(t.table, gone);
  EXPECT_EQ(t.table.rowAt(0), 20);
}
