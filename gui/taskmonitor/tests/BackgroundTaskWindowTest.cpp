// The tasks monitor over the real thread-controller model: the rows follow
// the tasks that start and end, each bar follows its task's progress (busy
// for a task that cannot tell), and Cancel stops that task alone.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "gui/taskmonitor/TBackgroundTaskWindow.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <atomic>

// Registers tasks that do no work with the shared model and looks at what the window makes of
// them. The tests set a task's progress by hand, then either look at once, where registering or
// unregistering rebuilds the rows, or wait for the window's timer to pick the change up. The model
// outlives each test, so the fixture takes its tasks out again.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

class TCountedTask : public TAbstractThreadController
{
public:
  double GetProgress() const override { return progress.load(); }
  // Starts negative, which the window takes as unknown, so a task shows a busy bar until a test
  // sets a value.
  std::atomic<double> progress{-1.0};
};

class BackgroundTaskWindow : public ::testing::Test
{
protected:
  void TearDown() override
  {
    // Both are taken out whether or not the test got that far, since a failed ASSERT leaves the
    // body early and its tasks would turn up in the next test.
    for (const auto& task : {first, second})
      TThreadControllerModel::Instance().Unregister(task.data());
  }
  QTreeWidgetItem* Row(int row) const { return window.TaskList()->topLevelItem(row); }
  QProgressBar* Bar(int row) const
  {
    // The column numbers 1 and 2 repeat the window's own private ones for progress and cancelling,
    // and must change along with them.
    return qobject_cast<QProgressBar*>(window.TaskList()->itemWidget(Row(row), 1));
  }
  QPushButton* Cancel(int row) const
  {
    return qobject_cast<QPushButton*>(window.TaskList()->itemWidget(Row(row), 2));
  }
  bool ShowsNoTask() const
  {
    // isVisibleTo() tells whether a widget would show if the window did, so this also works before
    // show().
    return window.findChild<QLabel*>("m_noTask")->isVisibleTo(&window) &&
           !window.TaskList()->isVisibleTo(&window);
  }

  // The window is declared last and so destroyed first, while both tasks still exist.
  QSharedPointer<TCountedTask> first = QSharedPointer<TCountedTask>::create();
  QSharedPointer<TCountedTask> second = QSharedPointer<TCountedTask>::create();
  TBackgroundTaskWindow window;
};

TEST_F(BackgroundTaskWindow, ListsTheTasksThatRunWithTheirProgressUntilTheyEnd)
{
  EXPECT_TRUE(ShowsNoTask());
  first->progress = 0.25;
  TThreadControllerModel::Instance().SmartRegister(first, "Rendering song.wav");
  TThreadControllerModel::Instance().SmartRegister(second, "Saving long.wav");
  // Set after registering, so row 1 is checked for this text only once the polling has run.
  second->SetExtraTitle("Region 2");
  ASSERT_EQ(window.TaskList()->topLevelItemCount(), 2);
  EXPECT_FALSE(ShowsNoTask());
  EXPECT_EQ(Row(0)->text(0), "Rendering song.wav");
  EXPECT_EQ(Bar(0)->maximum(), 1000);
  EXPECT_EQ(Bar(0)->value(), 250);
  EXPECT_EQ(Bar(1)->maximum(), 0) << "a task that cannot tell how far it is shows a busy bar";

  window.resize(520, 150);
  window.show();
  // Saving an image does not create missing folders.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window.grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/tasks-monitor.png")));

  // The window polls the tasks it lists: no signal tells of progress.
  first->progress = 0.75;
  second->progress = 0.5;
  // Runs the event loop while it waits, which lets the 250 ms timer fire; a plain comparison would
  // still see 250.
  QTRY_COMPARE(Bar(0)->value(), 750);
  QTRY_COMPARE(Bar(1)->value(), 500);
  EXPECT_EQ(Row(1)->text(0), "Saving long.wav: Region 2");

  TThreadControllerModel::Instance().Unregister(first.data());
  ASSERT_EQ(window.TaskList()->topLevelItemCount(), 1);
  EXPECT_EQ(Row(0)->text(0), "Saving long.wav: Region 2");
  TThreadControllerModel::Instance().Unregister(second.data());
  EXPECT_TRUE(ShowsNoTask());
}

TEST_F(BackgroundTaskWindow, CancelStopsThatTaskAloneAndCannotBeClickedTwice)
{
  TThreadControllerModel::Instance().SmartRegister(first, "Rendering song.wav");
  TThreadControllerModel::Instance().SmartRegister(second, "Saving long.wav");
  window.show();
  ASSERT_TRUE(Cancel(1) && Cancel(1)->isEnabled());
  // A real mouse event, which a disabled button would ignore.
  QTest::mouseClick(Cancel(1), Qt::LeftButton);
  EXPECT_TRUE(second->IsStopRequested());
  EXPECT_FALSE(first->IsStopRequested());
  EXPECT_FALSE(Cancel(1)->isEnabled()) << "the task ends on its own thread; its row waits for it";

  // A list made again while the task winds down keeps its button spent.
  TThreadControllerModel::Instance().Unregister(first.data());
  // The second task has moved up to row 0 with a newly made button, whose state can only come from
  // the task's stop request.
  ASSERT_EQ(window.TaskList()->topLevelItemCount(), 1);
  EXPECT_FALSE(Cancel(0)->isEnabled());
}

} // namespace
