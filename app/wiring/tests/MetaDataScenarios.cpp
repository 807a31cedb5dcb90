// The metadata of an audio file as a user edits it in the running program:
// File > Meta-Data... opens the dialog, the edits are saved with Ctrl+S and
// are what ffprobe reads and what the dialog shows when the file is opened
// again; Ctrl+Z takes the edit back; the metadata window follows the active
// file, shows an edit at once and opens the dialog from its button.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDockSite.h"
#include "gui/metadata/TMetaDataControl.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/tests/OutsideToolTags.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

int RowOf(QTableWidget& table, const char* id)
{
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0) && table.item(row, 0)->text().startsWith(QLatin1String(id)))
      return row;
  return -1;
}

// Runs the command with a script that works the dialog; the step answers
// whether to press OK.
int RunDialog(const std::function<bool(TRiffMetaDataDialog&)>& step, const std::function<void()>& open)
{
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* metadata = dynamic_cast<TRiffMetaDataDialog*>(&dialog);
    ASSERT_TRUE(metadata);
    if (step(*metadata))
      metadata->accept();
    else
      metadata->reject();
  };
  open();
  RunFor(50);
  return runner.dialogs;
}

TMetaDataControl* Window()
{
  return MainWindow().findChild<TMetaDataControl*>();
}

void SetTitle(TRiffMetaDataDialog& dialog, const QString& title)
{
  dialog.m_infoTable->item(RowOf(*dialog.m_infoTable, "INAM"), 2)->setText(title);
}

} // namespace

TEST(MetaDataScenarios, TheCommandEditsTheMetadataAndASaveKeepsIt)
{
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe is missing";
  const QString folder = NewFolder("metadata-edit");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  QAction* entry = FileMenuEntry("Meta-Data...");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Wired title"));
                  dialog.m_ebuDesc->setPlainText(QStringLiteral("Wired description"));
                  return true;
                },
                [&] { entry->trigger(); }),
            1);
  EXPECT_TRUE(wave->HasUnsavedChanges());

  // Ctrl+Z takes the whole edit back, Ctrl+Y brings it again.
  const QByteArray edited = wave->GetFileType().properties.GetMetadata();
  PressKeys(QKeySequence("Ctrl+Z"));
  RunFor(50);
  EXPECT_FALSE(wave->GetFileType().properties.GetMetadata().contains("Wired title"));
  PressKeys(QKeySequence("Ctrl+Y"));
  RunFor(50);
  EXPECT_EQ(wave->GetFileType().properties.GetMetadata(), edited);

  const QDateTime before = QFileInfo(path).lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
  CloseAllDocuments();
  EXPECT_EQ(OutsideToolTags::FfprobeTags(path).value("title"), QStringLiteral("Wired title"));

  ASSERT_TRUE(OpenFiles({path}));
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  QTableWidget& info = *dialog.m_infoTable;
                  EXPECT_EQ(info.item(RowOf(info, "INAM"), 2)->text(), QStringLiteral("Wired title"));
                  EXPECT_EQ(dialog.m_ebuDesc->toPlainText(), QStringLiteral("Wired description"));
                  return false;
                },
                [&] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  EXPECT_FALSE(ActiveWave()->HasUnsavedChanges()) << "Cancel changes nothing";
  CloseAllDocuments();
  EXPECT_EQ(
      RunDialog([](TRiffMetaDataDialog&) { return false; }, [] { FileMenuEntry("Meta-Data...")->trigger(); }),
      0)
      << "no audio file is active: no dialog";
}

TEST(MetaDataScenarios, TheWindowFollowsTheActiveFileAndOpensTheDialog)
{
  const QSize size = MainWindow().size();
  ShowMainWindowAt(QSize(1280, 800));
  const QString folder = NewFolder("metadata-window");
  QStringList paths;
  for (const char* name : {"first", "second"}) {
    paths << folder + "/" + name + ".wav";
    ASSERT_TRUE(MakeToneFile(paths.last(), 2, "-b 16 -e signed-integer", 1.0));
  }
  TWave* first = OpenFiles({paths[0]});
  ASSERT_TRUE(first);
  RunDialog(
      [](TRiffMetaDataDialog& dialog) {
        SetTitle(dialog, QStringLiteral("First file"));
        return true;
      },
      [] { FileMenuEntry("Meta-Data...")->trigger(); });

  const bool shownBefore = Window() && Window()->isVisible();
  if (!shownBefore) {
    Command("ActShowMetaData")->trigger();
    RunFor(200);
  }
  ASSERT_TRUE(Window() && Window()->isVisible());
  TMetaDataControl& window = *Window();
  EXPECT_TRUE(window.Preview()->toPlainText().contains("First file"))
      << window.Preview()->toPlainText().toStdString();

  TWave* second = OpenFiles({paths[1]});
  ASSERT_TRUE(second);
  RunFor(100);
  EXPECT_FALSE(window.Preview()->toPlainText().contains("First file")) << "it follows the active file";
  // Closing the second file makes the first the active one again.
  PressKeys(QKeySequence("Ctrl+W"));
  EXPECT_TRUE(RunUntil([&] { return window.Preview()->toPlainText().contains("First file"); }, 5));

  // Its button runs the command on the active file; the new text shows at once.
  ASSERT_TRUE(window.Preview()->EditButton());
  EXPECT_TRUE(window.Preview()->EditButton()->isEnabled());
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Renamed first"));
                  return true;
                },
                [&] {
                  window.Preview()->EditButton()->click();
                  RunFor(50);
                }),
            1);
  EXPECT_TRUE(RunUntil([&] { return window.Preview()->toPlainText().contains("Renamed first"); }, 5));
  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MetaDataWindow"))
    MainWindow().DockSite()->resizeDocks({dock}, {420}, Qt::Horizontal);
  RunFor(100);
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-metadata-window.png"));

  if (!shownBefore)
    MainWindow().ToggleToolWindow(nullptr, "MetaDataWindow");
  CloseAllDocuments();
  ShowMainWindowAt(size);
}
