#pragma once
// The tool window "BackgroundTaskWindow", the tasks monitor: a row for each
// background task that runs now (a rendering, a save in the background, a
// clip's transformation...) with its name, its progress and a Cancel
// button that asks the task to stop. It follows the thread-controller
// model and, while tasks run, polls their progress.
#include "gui/appkit/TAbstractTabPanel.h"

#include <QTimer>

class QLabel;
class QTreeWidget;

class TBackgroundTaskWindow : public TToolPanel
{
  Q_OBJECT
public:
  explicit TBackgroundTaskWindow(QWidget* parent = nullptr);

  QString Title() const override;
  QSize sizeHint() const override;
  // A list as wide as the documents reads best below them.
  Qt::DockWidgetArea FirstDockArea() const override { return Qt::BottomDockWidgetArea; }

  QTreeWidget* TaskList() const { return m_list; }

public slots:
  // The rows again from the tasks that run now.
  void _Rebuild();
  void _UpdateProgress();

private:
  QTreeWidget* m_list;
  QLabel* m_none;
  QTimer m_poll;
};
