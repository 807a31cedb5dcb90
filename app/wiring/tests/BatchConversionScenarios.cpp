// Batch conversion as a user meets it in the running program: the window
// reached from the backstage's Tools page, a start with an empty list that
// says so, files added with the Add button, a destination folder typed and
// a format chosen in the format box's menu, and Start, after which the
// converted files are in the folder.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/batch/TBatchConversionUi.h"
#include "gui/batch/TBatchConvertWindow.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

TBatchConvertWindow* ShownBatchWindow()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TBatchConvertWindow*>(widget); window && window->isVisible())
      return window;
  return nullptr;
}

QString Soxi(const char* what, const QString& path)
{
  QProcess soxi;
  soxi.start("soxi", {what, path});
  EXPECT_TRUE(soxi.waitForFinished(30000));
  return QString::fromLocal8Bit(soxi.readAllStandardOutput()).trimmed();
}

void Click(QWidget* widget)
{
  ASSERT_TRUE(widget);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

TEST(BatchConversionScenarios, FilesAddedInTheWindowAreConvertedIntoTheChosenFolderAndFormat)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("batch-conversion")).absoluteFilePath();
  const QString out = folder + "/converted";
  ASSERT_TRUE(MakeToneFile(folder + "/stereo.wav", 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(folder + "/six.wav", 6, "-b 24 -e signed-integer", 0.5));

  // File > Tools > Batch Conversion.
  MainWindow().OwnBackstage().OpenPage(kBackstageTools, kSubPageNone);
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  ASSERT_TRUE(view);
  ASSERT_TRUE(RunUntil([&] { return view->ToolsPage()->isVisible(); }));
  view->ToolsPage()->Navigator()->StableAction("BatchConvert")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownBatchWindow() != nullptr; }));
  TBatchConvertWindow* window = ShownBatchWindow();
  EXPECT_FALSE(view->isVisible()) << "the backstage view steps aside for the window";
  TBatchConversionUi* panel = window->Panel();
  ASSERT_TRUE(RunUntil([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));
  QPushButton* start = panel->m_buttonBox->button(QDialogButtonBox::Apply);
  EXPECT_EQ(start->text(), "Start");

  QStringList shown;
  QStringList picked{folder + "/stereo.wav", folder + "/six.wav"};
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      ASSERT_FALSE(picked.isEmpty());
      files->selectFile(picked.takeFirst());
      static_cast<QDialog*>(files)->accept();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << dialog.metaObject()->className();
    shown << box->text();
    box->accept();
  };
  runner.onMenu = [](const QStringList&) { return QStringLiteral("FLAC 24 bit"); };

  Click(start);
  ASSERT_TRUE(RunUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, QStringList{"There is no Audio File in the list."});

  Click(panel->m_add);
  Click(panel->m_add);
  ASSERT_TRUE(RunUntil([&] { return panel->List().TaskCount() == 2; }));

  QLineEdit* folderEdit = panel->m_outFolder->LineEdit();
  folderEdit->selectAll();
  QTest::keyClicks(folderEdit, out);
  Click(panel->m_exportFormat->findChild<QToolButton*>());
  SettleEvents();
  EXPECT_TRUE(panel->m_exportFormat->ShownTitle().contains("FLAC", Qt::CaseInsensitive))
      << panel->m_exportFormat->ShownTitle().toStdString();

  Click(start);
  ASSERT_TRUE(RunUntil(
      [&] {
        return panel->Manager().State() == ETaskManagerState::kIdle &&
               QFileInfo::exists(out + "/stereo.flac") && QFileInfo::exists(out + "/six.flac");
      },
      60));
  EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  for (const char* name : {"stereo", "six"}) {
    const QString source = folder + "/" + name + ".wav";
    const QString output = out + "/" + name + ".flac";
    EXPECT_EQ(Soxi("-c", output), Soxi("-c", source)) << name;
    EXPECT_EQ(Soxi("-r", output), Soxi("-r", source)) << name;
    EXPECT_EQ(Soxi("-s", output), Soxi("-s", source)) << name;
    EXPECT_EQ(Soxi("-b", output), "24") << name;
  }
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-batch-conversion.png"));
  window->close();
  ASSERT_TRUE(RunUntil([] { return ShownBatchWindow() == nullptr; }));
  CloseAllDocuments();
}
