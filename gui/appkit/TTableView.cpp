/*
 * Carries one click through its events with two persistent indexes. A press records an item that
 * was already selected, the release on that same item moves it to a waiting slot and starts a
 * single-shot timer, and the timer emits SignalSelectedClick. A drag empties the first slot and a
 * double click the second, which cancels the signal. Apart from this, a row can be scrolled into
 * sight with the horizontal position held.
 */
#include "gui/appkit/TTableView.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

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

void TTableView::mousePressEvent(QMouseEvent* event)
{
  // Whether the item was selected is known only before the press selects it.
  const QModelIndex index = indexAt(event->pos());
  const bool wasSelected = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                           index.isValid() && selectionModel() && selectionModel()->isSelected(index);
  m_pressedSelected = wasSelected ? QPersistentModelIndex(index) : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

void TTableView::mouseReleaseEvent(QMouseEvent* event)
{
  // Emptied before the base handler runs, so one press can serve one release only.
  const QPersistentModelIndex pressed = m_pressedSelected;
  m_pressedSelected = QPersistentModelIndex();
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressed.isValid() || indexAt(event->pos()) != pressed)
    return;
  if (!m_selectedClickTimer) {
    m_selectedClickTimer = new QTimer(this);
    m_selectedClickTimer->setSingleShot(true);
    connect(m_selectedClickTimer, &QTimer::timeout, this, [this] {
      const QPersistentModelIndex clicked = m_clickedSelected;
      m_clickedSelected = QPersistentModelIndex();
      if (clicked.isValid())
        emit SignalSelectedClick(clicked);
    });
  }
  m_clickedSelected = pressed;
  m_selectedClickTimer->start(QApplication::doubleClickInterval());
}

void TTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
  // The timer is left running; on timeout it finds an invalid index and emits nothing.
  m_clickedSelected = QPersistentModelIndex();
  QTableView::mouseDoubleClickEvent(event);
}

void TTableView::startDrag(Qt::DropActions supportedActions)
{
  // A press that became a drag is no click.
  m_pressedSelected = QPersistentModelIndex();
  QTableView::startDrag(supportedActions);
}
