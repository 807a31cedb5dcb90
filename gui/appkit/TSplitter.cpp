/*
 * Moves room between the panes of a QSplitter by rewriting its size list.
 */
#include "gui/appkit/TSplitter.h"

#include <algorithm>

TSplitter::TSplitter(QWidget* parent) : QSplitter(parent) {}

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

// The freed room goes to the first other pane alone: sizes 200, 300, 100 with Collapse(1) become
// 500, 0, 100, so the sum stays the same.
void TSplitter::Collapse(int index, int minimum)
{
  if (index < 0 || index >= count())
    return;
  QList<int> list = sizes();
  int total = 0;
  for (int size : list)
    total += size;
  if (total <= 0) {
    // Not laid out yet: the size hints decide the room.
    for (int i = 0; i < count(); ++i) {
      const QSize hint = widget(i)->sizeHint();
      list[i] = orientation() == Qt::Horizontal ? hint.width() : hint.height();
      total += list[i];
    }
  }
  const int freed = std::max(0, list[index] - minimum);
  list[index] = std::min(list[index], minimum);
  for (int i = 0; i < count(); ++i) {
    if (i != index) {
      list[i] += freed;
      break;
    }
  }
  // Without this the splitter would hold the pane at its minimum size instead of going down to 0.
  setCollapsible(index, true);
  setSizes(list);
}

// A pane collapsed to a minimum above 0 does not count as collapsed.
bool TSplitter::IsCollapsed(int index) const
{
  const QList<int> list = sizes();
  return index >= 0 && index < list.size() && list[index] == 0;
}
