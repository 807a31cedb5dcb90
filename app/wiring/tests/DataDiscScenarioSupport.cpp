#include "app/wiring/tests/DataDiscScenarioSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

namespace TRunningProgram {

TDataCdUi* OpenDataDiscWindow()
{
  // A closed window goes now, not later inside a progress window's loop
  // while the new one's dialog is its child.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MainWindow().OpenBackstagePage(kBackstageTools, 0);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  QAction* dataCd = view ? view->ToolsPage()->Navigator()->StableAction("DataCD") : nullptr;
  EXPECT_TRUE(dataCd);
  if (!dataCd)
    return nullptr;
  dataCd->trigger();
  EXPECT_TRUE(RunUntil([] { return DataCdWindow() && DataCdWindow()->isVisible(); }));
  return DataCdWindow() ? DataCdWindow()->Panel() : nullptr;
}

void DropFromFileManager(QTreeView& tree, const QString& path)
{
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QWidget* viewport = tree.viewport();
  const QPoint at(viewport->width() / 2, viewport->height() - 5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
}

} // namespace TRunningProgram
