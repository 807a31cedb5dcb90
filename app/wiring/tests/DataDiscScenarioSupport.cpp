/*
 * Drives the data disc window through its own widgets, so that scenarios share one way of reaching
 * it. The panel that comes from opening the window is what a scenario passes on to the burn step,
 * and the panel's tree is what it drops files on. Problems are recorded with EXPECT and answered
 * with null or false, so the caller decides whether to stop.
 */
#include "app/wiring/tests/DataDiscScenarioSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/cd/write/TDataCdUi.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/cd/write/TWriteDataCdDialog.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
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
  // A missing view gives a null action too, so both cases end at the one check below.
  QAction* dataCd = view ? view->ToolsPage()->Navigator()->StableAction("DataCD") : nullptr;
  EXPECT_TRUE(dataCd);
  if (!dataCd)
    return nullptr;
  dataCd->trigger();
  // EXPECT does not leave the function, so after a timeout the window is asked for again: null
  // comes back only when there is none.
  EXPECT_TRUE(RunUntil([] { return DataCdWindow() && DataCdWindow()->isVisible(); }));
  return DataCdWindow() ? DataCdWindow()->Panel() : nullptr;
}

void DropFromFileManager(QTreeView& tree, const QString& path)
{
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QWidget* viewport = tree.viewport();
  // Halfway across and five pixels above the bottom edge: a 400 by 300 viewport gives (200, 295),
  // below the rows unless they reach that far down.
  const QPoint at(viewport->width() / 2, viewport->height() - 5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
}

bool BurnWithDialog(TDataCdUi& panel, const QString& device, const QStringList& checks,
                    const QString& picture, const std::function<void(TWriteDataCdDialog&)>& fill)
{
  bool asked = false;
  bool offered = false;
  TScriptedModalRunner runner;
  // Runs while the Burn click below is still being handled, which is why the two flags can be read
  // right after it.
  runner.onDialog = [&](QDialog& dialog) {
    auto* write = qobject_cast<TWriteDataCdDialog*>(&dialog);
    if (!write || asked) {
      dialog.reject();
      return;
    }
    asked = true;
    QComboBox* devices = write->DeviceCombo();
    // The first entry containing the text wins; findText gives -1 when there is none, and the
    // dialog is then cancelled.
    const int index = devices->findText(device, Qt::MatchContains);
    offered = index >= 0;
    if (!offered) {
      write->reject();
      return;
    }
    devices->setCurrentIndex(index);
    auto* test = write->findChild<QCheckBox*>("m_testMode");
    // Clicked rather than set, so that the dialog's handlers for a user's click run as well.
    if (test->isVisibleTo(write) && test->isChecked())
      test->click();
    for (const QString& name : checks) {
      auto* box = write->findChild<QCheckBox*>(name);
      EXPECT_TRUE(box && box->isVisibleTo(write)) << name.toStdString();
      if (box && !box->isChecked())
        box->click();
    }
    if (fill)
      fill(*write);
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    SettleEvents();
    EXPECT_TRUE(write->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + picture)) << picture.toStdString();
    QTest::mouseClick(write->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  };
  QTest::mouseClick(panel.BurnButton(), Qt::LeftButton);
  return asked && offered;
}

} // namespace TRunningProgram
