#pragma once

#include <QPoint>
#include <QWidget>

// A point of the bar that no control takes a click on: the bar's own
// background, between and beside its buttons. (-1, -1) when there is none.
inline QPoint TransportBarBackgroundPoint(QWidget& bar)
{
  for (int x = bar.width() - 1; x >= 0; --x) {
    const QPoint at(x, bar.height() / 2);
    QWidget* child = bar.childAt(at);
    if (!child || !(child->inherits("QAbstractButton") || child->inherits("QLabel") ||
                    child->inherits("QComboBox") || child->inherits("TPresetBox")))
      return at;
  }
  return {-1, -1};
}
