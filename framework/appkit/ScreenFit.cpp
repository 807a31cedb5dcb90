/*
 * Fits a window's frame into its screen's available area, shrinking first and then moving.
 */
#include "framework/appkit/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void KeepWithinScreen(QWidget& window)
{
  QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (!screen)
    screen = window.screen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QRect inner = window.geometry();
  const QRect frame = window.frameGeometry();
  // What the frame adds around the window: title bar and borders.
  const QSize border = frame.size() - inner.size();
  // The minimum size is applied last and wins, so such a window may stay larger than the area.
  const QSize fitting = inner.size().boundedTo(area.size() - border).expandedTo(window.minimumSize());
  if (fitting != inner.size())
    window.resize(fitting);
  const QSize frameSize = fitting + border;
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // With an area from 0 to 1919 and a frame 800 wide, x is at most 1120.
  const int x =
      std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frameSize.width()));
  const int y =
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frameSize.height()));
  if (x != frame.left() || y != frame.top())
    window.move(x, y);
}
