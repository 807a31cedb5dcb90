#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

class QTimer;

// The table view of the application's lists: a QTableView that can bring a
// row into sight without moving the columns the user scrolled to, and that
// tells when the user clicks an item that was already selected (a click
// that selects nothing new, which lists use as a command of its own).
class TTableView : public QTableView
{
  Q_OBJECT
public:
  explicit TTableView(QWidget* parent = nullptr) : QTableView(parent) {}

  // Scrolls vertically only as far as needed to show the row; nothing for a
  // row outside the model.
  void MakeRowVisible(int row);

signals:
  // A left click (press and release on the same item, no drag between)
  // on an item that was selected before the press; told once the time of
  // a double click has passed without one, so that a double click is
  // never also a selected click.
  void SignalSelectedClick(const QModelIndex& index);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  // The selected item a left press went down on, until the release.
  QPersistentModelIndex m_pressedSelected;
  // The selected click waiting for the double-click time to pass.
  QPersistentModelIndex m_clickedSelected;
  QTimer* m_selectedClickTimer = nullptr;
};
