// A program at rest costs nothing: with the master section and the level
// meter docked side by side and the dock's edge dragged, the layout settles
// and the idle main window asks for no further layout passes. Counted in
// events, not seconds, so that a loaded machine cannot hide a loop.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>

using namespace TRunningProgram;

namespace {

// Counts the layout requests every widget gets, by class and name.
class TLayoutRequestCounter : public QObject
{
public:
  TLayoutRequestCounter() { qApp->installEventFilter(this); }
  ~TLayoutRequestCounter() override { qApp->removeEventFilter(this); }
  int Total() const
  {
    int total = 0;
    for (int count : m_counts)
      total += count;
    return total;
  }
  QString Describe() const
  {
    QStringList lines;
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
      lines << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return lines.join(QStringLiteral(", "));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType())
      ++m_counts[QStringLiteral("%1 \"%2\"").arg(watched->metaObject()->className(), watched->objectName())];
    return false;
  }

private:
  QMap<QString, int> m_counts;
};

QDockWidget* DockOf(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

} // namespace

TEST(IdleCost, DockedMasterSectionAndLevelMeterSettleAfterTheDocksEdgeIsDragged)
{
  ShowMainWindowAt(QSize(1600, 960));
  if (!DockOf("MasterSectionWindow") || !DockOf("MasterSectionWindow")->isVisible()) {
    ASSERT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  }
  if (!DockOf("LevelMeterWindow") || !DockOf("LevelMeterWindow")->isVisible()) {
    ASSERT_TRUE(Commands().TriggerAction("ActAudioLevelMeter"));
  }
  ASSERT_TRUE(RunUntil([] {
    return DockOf("MasterSectionWindow") && DockOf("MasterSectionWindow")->isVisible() &&
           DockOf("LevelMeterWindow") && DockOf("LevelMeterWindow")->isVisible();
  }));
  QDockWidget* master = DockOf("MasterSectionWindow");
  QDockWidget* meter = DockOf("LevelMeterWindow");
  TDockSite* site = MainWindow().DockSite();
  // Both in one dock area, the meter beside the master section.
  if (site->dockWidgetArea(meter) != site->dockWidgetArea(master) || meter->isFloating()) {
    meter->setFloating(false);
    site->addDockWidget(site->dockWidgetArea(master), meter, Qt::Horizontal);
  }
  RunFor(300);
  ASSERT_EQ(site->dockWidgetArea(meter), site->dockWidgetArea(master));

  // The dock's inner edge, a few pixels beside the docks, dragged 200 px
  // away from them (wider) and then back (narrower): widened first, the
  // docks have room to narrow at whatever width the scenarios before left
  // them.
  const Qt::DockWidgetArea area = site->dockWidgetArea(master);
  ASSERT_TRUE(area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) << area;
  const int inwards = area == Qt::RightDockWidgetArea ? 1 : -1;
  auto* menuBar = meter->findChild<QMenuBar*>();
  ASSERT_TRUE(menuBar);
  for (const int move : {-200 * inwards, 200 * inwards}) {
    const QRect before = master->geometry().united(meter->geometry());
    const int x = area == Qt::RightDockWidgetArea ? before.left() - 3 : before.right() + 3;
    const QPoint edge(x, before.center().y());
    DragAcross(site, edge, edge + QPoint(move, 0));
    const QRect after = master->geometry().united(meter->geometry());
    EXPECT_EQ(after.width(), before.width() - move * inwards) << "the drag did not move the dock's edge";

    // At rest: after a second to settle, no widget asks for layout passes
    // over the next two seconds (the meter's falling bars repaint, but
    // never relayout).
    RunFor(1000);
    TLayoutRequestCounter counter;
    RunFor(2000);
    EXPECT_LE(counter.Total(), 4) << "at a dock width of " << after.width() << ": "
                                  << counter.Describe().toStdString();
    // The meter's menu shows its title, not the menu bar's extension.
    EXPECT_EQ(menuBar->actionGeometry(menuBar->actions().first()).isEmpty(), false);
    const auto* extension = menuBar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_FALSE(extension && extension->isVisible()) << "at a dock width of " << after.width();
  }
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/idle-docked-master-section-and-level-meter.png"));

  meter->close();
  master->close();
  RunFor(100);
}
