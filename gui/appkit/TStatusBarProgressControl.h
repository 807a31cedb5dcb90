#pragma once

#include <QPointer>

class QProgressBar;
class QStatusBar;

// The progress display of a view's status bar: a small bar that shows while
// a long operation works on the view's document (editing is off then) and
// hides again when editing comes back.
class TStatusBarProgressControl
{
public:
  void Init(QStatusBar* statusBar);
  // busy shows the bar (indeterminate until the first progress); the
  // editing type names what runs and is kept for the caller.
  void Reset(bool busy, int editingType);
  // fraction from 0 to 1.
  void SetProgress(double fraction);
  bool IsBusy() const { return m_busy; }
  int EditingType() const { return m_editingType; }

private:
  QPointer<QStatusBar> m_statusBar;
  QPointer<QProgressBar> m_bar;
  bool m_busy = false;
  int m_editingType = 0;
};
