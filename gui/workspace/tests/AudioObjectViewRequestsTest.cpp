/*
 * Checks what holds between starting to follow the documents' requests and stopping again: a
 * controller's cursor moves reach a view of the document, and an open modal window shows up in
 * WorkspaceBlocking. The fixture starts before each test and stops after it. Both tests also stop
 * in their own body to show that the effect ends, so stopping must tolerate being called twice.
 */
#include "gui/workspace/AudioObjectViewRequests.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "model/audio/WorkspaceBlocking.h"
#include "model/audio/tests/AudioObjectFixtures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A view that records how the controller moved its cursor.
class TControlledView : public TAudioObjectWidget
{
public:
  explicit TControlledView(TAudioObject* document) : TAudioObjectWidget(nullptr, document) {}
  bool ScrollIntoView(frame_t, int) override { return false; }
  void MoveCursorByController(int direction, int unit, double amount) override
  {
    moves << QStringLiteral("%1 %2 %3").arg(direction).arg(unit).arg(amount);
  }
  QStringList moves;
};

// Follows the requests for the test's lifetime, as the workspace's install
// function does.
struct AudioObjectViewRequests : ::testing::Test
{
  void SetUp() override { FollowAudioObjectViewRequests(); }
  void TearDown() override { StopFollowingAudioObjectViewRequests(); }
};

} // namespace

TEST_F(AudioObjectViewRequests, TheControllerMovesTheCursorOfTheDocumentsCurrentViewOnly)
{
  TTestAudioFactory factory;
  TTestAudioObject document(&factory), other(&factory);
  TControlledView current(&document), second(&document), elsewhere(&other);
  document.ApplyControllerDelta(QStringLiteral("MoveCursor"), -4, 1);
  document.ApplyControllerDelta(QStringLiteral("MoveCursor"), 0.5, 0);
  // The sign of the delta becomes the direction and its size the amount: -4 in unit 1 arrives as
  // "2 1 4", and 0.5 in unit 0 as "1 0 0.5".
  EXPECT_EQ(current.moves, QStringList({"2 1 4", "1 0 0.5"}));
  EXPECT_TRUE(second.moves.isEmpty()) << "only the first view of the document moves";
  EXPECT_TRUE(elsewhere.moves.isEmpty());
  // Without a main window the cursor steps have no commands to run.
  document.ApplyControllerDelta(QStringLiteral("CursorForwards"), 1, 0);

  StopFollowingAudioObjectViewRequests();
  document.ApplyControllerDelta(QStringLiteral("MoveCursor"), 1, 0);
  EXPECT_EQ(current.moves.size(), 2) << "nobody follows any more";
}

TEST_F(AudioObjectViewRequests, TheWorkspaceBlocksWhileAModalWindowIsOpen)
{
  QWidget window;
  window.show();
  // Pending events run before the flag is read, so that whatever showing the window queued has
  // been handled.
  QCoreApplication::processEvents();
  EXPECT_FALSE(WorkspaceBlocking().modalWindowOpen);

  QDialog modeless(&window);
  modeless.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(WorkspaceBlocking().modalWindowOpen) << "a window that is not modal blocks nothing";
  modeless.hide();

  QDialog dialog(&window);
  dialog.setModal(true);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(WorkspaceBlocking().modalWindowOpen);
  dialog.hide();
  QCoreApplication::processEvents();
  EXPECT_FALSE(WorkspaceBlocking().modalWindowOpen);

  // A dialog run in its own loop: the documents see it while it runs.
  bool seenWhileRunning = false;
  QDialog running(&window);
  // The timer can fire only once exec() spins its loop, so the flag is read while the dialog is
  // open. The reject() then ends exec(), which would otherwise never return.
  QTimer::singleShot(0, &running, [&] {
    seenWhileRunning = WorkspaceBlocking().modalWindowOpen;
    running.reject();
  });
  running.exec();
  QCoreApplication::processEvents();
  EXPECT_TRUE(seenWhileRunning);
  EXPECT_FALSE(WorkspaceBlocking().modalWindowOpen);

  dialog.show();
  QCoreApplication::processEvents();
  // The modal dialog is still open here, so the false below comes from the stopping and not from a
  // closed window.
  StopFollowingAudioObjectViewRequests();
  EXPECT_FALSE(WorkspaceBlocking().modalWindowOpen) << "without the workspace nothing blocks";
}
