/*
 * Shows the tasks of the thread-controller model as rows of a tree. When the set of tasks changes,
 * _Rebuild() throws all rows away and makes them again; between such changes a timer calls
 * _UpdateProgress(), which alters the rows in place. The timer runs only while there are tasks.
 * Each row carries a pointer to its controller, by which the polling finds the task that belongs
 * to it.
 */
#include "gui/taskmonitor/TBackgroundTaskWindow.h"

#include "framework/appkit/TAbstractThreadController.h"
#include "framework/appkit/TThreadControllerModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The values are the tree's column indexes; kColumnCount has to stay last to be their number.
enum EColumn
{
  kColumnTask,
  kColumnProgress,
  kColumnCancel,
  kColumnCount
};

// Often enough for a bar to move smoothly, rarely enough to cost nothing.
constexpr int kPollMs = 250;
// Progress comes as a fraction, while a bar counts in whole numbers: 0.25 becomes step 250 of
// 1000.
constexpr int kProgressSteps = 1000;
constexpr int kControllerRole = Qt::UserRole;

TContent BackgroundTaskContent()
{
  const TContent content = FindTabPanelContent("BackgroundTaskWindow");
  return content.IsEmpty() ? TContent("Common", "BackgroundTaskWindow") : content;
}

QString TaskText(const TThreadControllerModel::TTask& task)
{
  const QString extra = task.controller->GetExtraTitle();
  // An extra title equal to the name is left out, so it is not shown twice. Passing both texts to
  // one arg() call replaces them in a single pass, so a "%2" within a task's name stays as it is.
  return extra.isEmpty() || extra == task.name ? task.name : QStringLiteral("%1: %2").arg(task.name, extra);
}

TAbstractThreadController* ControllerOf(const QTreeWidgetItem* item)
{
  // The pointer is stored as a QObject* and has to be read as that same type before the cast; any
  // other object gives null.
  return qobject_cast<TAbstractThreadController*>(item->data(kColumnTask, kControllerRole).value<QObject*>());
}

void ShowProgress(QProgressBar& bar, double progress)
{
  // A task that cannot tell how far it is shows a busy bar.
  if (progress < 0) {
    // An empty range from 0 to 0 is what makes a QProgressBar show itself as busy.
    bar.setRange(0, 0);
    return;
  }
  // The range comes before the value, because a bar ignores a value outside its range. A bar that
  // was busy would otherwise drop the first real progress. Values above 1 are cut to a full bar.
  bar.setRange(0, kProgressSteps);
  bar.setValue(int(std::lround(std::min(progress, 1.0) * kProgressSteps)));
}

} // namespace

TBackgroundTaskWindow::TBackgroundTaskWindow(QWidget* parent) : TToolPanel(BackgroundTaskContent(), parent)
{
  setWindowTitle(tr("Background Tasks"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("m_taskList"));
  m_list->setColumnCount(kColumnCount);
  m_list->setHeaderLabels({tr("Task"), tr("Progress"), QString()});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  // Off, so that the spare width goes to the task's name and the last column stays as wide as its
  // button.
  m_list->header()->setStretchLastSection(false);
  m_list->header()->setSectionResizeMode(kColumnTask, QHeaderView::Stretch);
  m_list->header()->setSectionResizeMode(kColumnProgress, QHeaderView::Fixed);
  m_list->header()->setSectionResizeMode(kColumnCancel, QHeaderView::ResizeToContents);
  m_list->header()->resizeSection(kColumnProgress, 160);
  layout->addWidget(m_list);
  m_none = new QLabel(tr("No background task is running."), this);
  m_none->setObjectName(QStringLiteral("m_noTask"));
  m_none->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_none);
  setWhatsThis(tr("<b>Background Tasks window</b><br>The tasks that run in the background (renderings, "
                  "files saved in the background, clip transformations), how far each has come, and a "
                  "button that stops one."));

  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &TBackgroundTaskWindow::_UpdateProgress);
  connect(&TThreadControllerModel::Instance(), &TThreadControllerModel::SignalTasksChanged, this,
          &TBackgroundTaskWindow::_Rebuild);
  // Tasks that started before the window was made send no further signal, so they are fetched
  // here.
  _Rebuild();
}

QString TBackgroundTaskWindow::Title() const
{
  return tr("<color1>BACKGROUND</color1><color2>TASKS</color2>");
}

QSize TBackgroundTaskWindow::sizeHint() const
{
  return QSize(480, 140);
}

void TBackgroundTaskWindow::_Rebuild()
{
  // Clearing the tree also deletes the bars and buttons set on its items, so nothing may keep a
  // pointer to them over a rebuild.
  m_list->clear();
  const std::vector<TThreadControllerModel::TTask> tasks = TThreadControllerModel::Instance().Tasks();
  for (const TThreadControllerModel::TTask& task : tasks) {
    auto* item = new QTreeWidgetItem(m_list, {TaskText(task)});
    item->setData(kColumnTask, kControllerRole, QVariant::fromValue<QObject*>(task.controller.data()));
    auto* bar = new QProgressBar(m_list);
    bar->setObjectName(QStringLiteral("m_taskProgress"));
    ShowProgress(*bar, task.controller->GetProgress());
    m_list->setItemWidget(item, kColumnProgress, bar);
    // A rebuild loses the disabled state of the old button, so the new one takes it from the
    // controller.
    auto* cancel = new QPushButton(tr("Cancel"), m_list);
    cancel->setObjectName(QStringLiteral("m_cancelTask"));
    cancel->setToolTip(tr("Stops the task"));
    // The task ends on its own thread; until then its row stays, its button spent.
    cancel->setEnabled(!task.controller->IsStopRequested());
    // The QPointer turns null when the controller is deleted, so a click that comes too late asks
    // nothing of it. Holding it does not keep the task alive.
    connect(cancel, &QPushButton::clicked, this,
            [cancel, controller = QPointer<TAbstractThreadController>(task.controller.data())] {
              if (controller)
                controller->RequestStop();
              cancel->setEnabled(false);
            });
    m_list->setItemWidget(item, kColumnCancel, cancel);
  }
  m_list->setVisible(!tasks.empty());
  m_none->setVisible(tasks.empty());
  // A running timer is left alone: start() would begin its interval anew, and frequent changes of
  // the list could keep putting the next poll off.
  if (tasks.empty())
    m_poll.stop();
  else if (!m_poll.isActive())
    m_poll.start();
}

void TBackgroundTaskWindow::_UpdateProgress()
{
  const std::vector<TThreadControllerModel::TTask> tasks = TThreadControllerModel::Instance().Tasks();
  for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    TAbstractThreadController* controller = ControllerOf(item);
    // Rows are matched by controller and not by position. A row whose task is no longer in the
    // model keeps its last text and bar until the next rebuild.
    for (const TThreadControllerModel::TTask& task : tasks)
      if (task.controller.data() == controller) {
        // The text is renewed too, because a task's extra title can change while it runs.
        item->setText(kColumnTask, TaskText(task));
        if (auto* bar = qobject_cast<QProgressBar*>(m_list->itemWidget(item, kColumnProgress)))
          ShowProgress(*bar, controller->GetProgress());
      }
  }
}
