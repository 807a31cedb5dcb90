#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// A rich tool tip whose links can be followed: it stays while the mouse is
// over it, and a followed link goes to the application
// (TGuiApplication::HandleToolTipLink) with the widget it was shown for.
class TToolTip
{
public:
  // placement, showDelayMs and hideDelayMs are kept for the callers' sake;
  // the tip opens at the position at once and hides when the mouse leaves
  // it, like a plain tool tip. wordWrap is unused.
  static void showText(const QPoint& globalPosition, const QString& text, QWidget* widget,
                       const QRect& rect = QRect(), const QString& secondText = QString(), int placement = 0,
                       int showDelayMs = 0, int hideDelayMs = 0, bool wordWrap = false);
  static void hideText();
  // The tip shown now; null when none.
  static QWidget* CurrentTip();
};
