// Drags over the main window's edit area: the dragged data is checked when
// the drag enters, and its moves are answered from that check.
#include "framework/appkit/TFilePlacement.h"
#include "gui/appkit/TAppMainWindow.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Counts the checks of dragged data and answers them with `supported`.
class TCheckCountingWindow : public TAppMainWindow
{
public:
  TCheckCountingWindow() : TAppMainWindow(nullptr, "Test", "TestRegistry", 0, "MenuBarMain", {}) {}
  bool IsSupportedMimeData(const QMimeData*, bool) const override
  {
    ++checks;
    return supported;
  }

  mutable int checks = 0;
  bool supported = true;
};

// Whether the window took the event: enter, then each move, as a drag sends them.
bool Enter(TAppMainWindow& window, const QMimeData& data)
{
  QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  window.OnDragEnterEvent(&event, nullptr);
  return event.isAccepted();
}

bool Move(TAppMainWindow& window, const QMimeData& data, int x)
{
  QDragMoveEvent event(QPoint(x, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  window.OnDragMoveEvent(&event, nullptr);
  return event.isAccepted();
}

void Leave(TAppMainWindow& window)
{
  QDragLeaveEvent event;
  window.OnDragLeaveEvent(&event);
}

} // namespace

TEST(MainWindowDrag, MovesAreAnsweredFromTheCheckOfTheEnteringDrag)
{
  TCheckCountingWindow window;
  QMimeData data;
  EXPECT_TRUE(Enter(window, data));
  // What the data would answer now does not matter until the next drag.
  window.supported = false;
  for (int x = 11; x < 40; ++x)
    EXPECT_TRUE(Move(window, data, x)) << x;
  EXPECT_EQ(window.checks, 1);

  // A drag that leaves is forgotten: the next one is checked afresh.
  Leave(window);
  EXPECT_FALSE(Enter(window, data));
  EXPECT_FALSE(Move(window, data, 20));
  EXPECT_EQ(window.checks, 2);

  // So is a dropped one; a move with no entering drag seen checks once.
  QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  window.OnDropEvent(&drop, TFilePlacement::DefaultValid());
  window.supported = true;
  EXPECT_TRUE(Move(window, data, 21));
  EXPECT_TRUE(Move(window, data, 22));
  EXPECT_EQ(window.checks, 3);
}
