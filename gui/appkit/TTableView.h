#pragma once

#include <QTableView>

// The table view of the application's lists: a QTableView that can bring a
// row into sight without moving the columns the user scrolled to.
class TTableView : public QTableView
{
  Q_OBJECT
public:
  explicit TTableView(QWidget* parent = nullptr) : QTableView(parent) {}

  // Scrolls vertically only as far as needed to show the row; nothing for a
  // row outside the model.
  void MakeRowVisible(int row);
};
