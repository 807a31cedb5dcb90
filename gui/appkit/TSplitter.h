#pragma once

#include <QSplitter>

// A splitter whose panes can be collapsed from code, giving their room to
// the other panes; the handle stays so the user can pull a pane back out.
class TSplitter : public QSplitter
{
  Q_OBJECT
public:
  explicit TSplitter(QWidget* parent = nullptr);
  explicit TSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Collapses the pane at the index to minimum pixels (0 hides it).
  void Collapse(int index, int minimum = 0);
  bool IsCollapsed(int index) const;
};
