// Batch conversion as a user meets it in the running program: the window
// reached from the backstage's Tools page, a start with an empty list that
// says so, files added with the Add button, a destination folder typed and
// a format chosen in the format box's menu, and Start, after which the
// converted files are in the folder.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TVirtualTask.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/batch/BatchConvertOptions.h"
#include "gui/batch/TAddFolderDialog.h"
#include "gui/batch/TBatchConversionUi.h"
#include "gui/batch/TBatchConvertWindow.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <utility>

using namespace TRunningProgram;

namespace {

// Looks the window up afresh on each call and counts a hidden one as absent. The same helper can
// therefore be polled both until the window opens and until it has closed again, when it gives
// null.
TBatchConvertWindow* ShownBatchWindow()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TBatchConvertWindow*>(widget); window && window->isVisible())
      return window;
  return nullptr;
}

QString Soxi(const char* what, const QString& path)
{
  // Runs the tool to its end and trims the line break off its output, so that one property of two
  // files can be compared as plain text. A timeout is recorded as a failure, but the call still
  // returns whatever was printed.
  QProcess soxi;
  soxi.start("soxi", {what, path});
  EXPECT_TRUE(soxi.waitForFinished(30000));
  return QString::fromLocal8Bit(soxi.readAllStandardOutput()).trimmed();
}

void Click(QWidget* widget)
{
  // A failed ASSERT returns from this helper alone; the calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(widget);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The batch window from File > Tools, idle.
TBatchConvertWindow* OpenBatchWindow()
{
  // Each step waits for the one before it to show: the Tools page, then the window, then an idle
  // task manager. A wait that runs out gives null, so callers must assert the result before using
  // it.
  MainWindow().OwnBackstage().OpenPage(kBackstageTools, kSubPageNone);
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  EXPECT_TRUE(view);
  // EXPECT records a missing view without leaving the function, and ASSERT cannot be used in one
  // that returns a value. The null check is therefore repeated here before the view is used.
  if (!view || !RunUntil([&] { return view->ToolsPage()->isVisible(); }))
    return nullptr;
  view->ToolsPage()->Navigator()->StableAction("BatchConvert")->trigger();
  if (!RunUntil([] { return ShownBatchWindow() != nullptr; }))
    return nullptr;
  TBatchConvertWindow* window = ShownBatchWindow();
  if (!RunUntil([&] { return window->Panel()->Manager().State() == ETaskManagerState::kIdle; }))
    return nullptr;
  return window;
}

// A check box is clicked on its box, not beside its text.
void ClickCheckBox(QCheckBox* box)
{
  ASSERT_TRUE(box);
  // The point lies 8 pixels from the left edge at half the height: a box 20 pixels high is clicked
  // at (8, 10). The centre of a widget stretched across its layout could miss both the box and its
  // label.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void Screenshot(QWidget& widget, const char* name)
{
  // Saving does not create folders, so the target folder is made first; an existing one is no
  // error.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

} // namespace

TEST(BatchConversionScenarios, FilesAddedInTheWindowAreConvertedIntoTheChosenFolderAndFormat)
{
  ShowMainWindowAt({1280, 800});
  // The path is later typed into the window and handed to other processes, so it is made absolute
  // and does not hang on the working directory.
  const QString folder = QFileInfo(NewFolder("batch-conversion")).absoluteFilePath();
  // The test itself does not create this folder; it only types its name and later looks for the
  // outputs in it.
  const QString out = folder + "/converted";
  // The two sources differ in channels, bit depth and length (2 channels, 16 bit, 1.0 against 6
  // channels, 24 bit, 0.5). An output made from the wrong source would therefore show in the
  // checks at the end.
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
  // The window uses the button box's Apply button as its Start button, so it is fetched by that
  // role and its text is checked separately.
  QPushButton* start = panel->m_buttonBox->button(QDialogButtonBox::Apply);
  EXPECT_EQ(start->text(), "Start");

  // Message texts gather in one list, and the files to pick are handed out one per file dialog.
  // Both lists are captured by reference and must outlive the runner, which is why they are
  // declared before it.
  QStringList shown;
  QStringList picked{folder + "/stereo.wav", folder + "/six.wav"};
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      // A third file dialog would find the list empty and fail here instead of taking from an
      // empty list.
      ASSERT_FALSE(picked.isEmpty());
      files->selectFile(picked.takeFirst());
      // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
      // the file dialog's own accept still runs.
      static_cast<QDialog*>(files)->accept();
      return;
    }
    // Any dialog that is not a file dialog has to be a message box; another kind fails with its
    // class name.
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << dialog.metaObject()->className();
    shown << box->text();
    box->accept();
  };
  // The Add button's menu: files from the disk; the format box's: FLAC.
  runner.onMenu = [](const QStringList& texts) {
    // One handler serves both menus. The Add menu is known by its "Add Files..." entry, and any
    // other menu is answered with the FLAC preset.
    return texts.contains("Add Files...") ? QStringLiteral("Add Files...") : QStringLiteral("FLAC 24 bit");
  };

  // This step relies on the list still being empty, so that Start answers with the message and
  // converts nothing.
  Click(start);
  ASSERT_TRUE(RunUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, QStringList{"There is no Audio File in the list."});

  // Each click opens its own file dialog, which takes the next name: first stereo.wav, then
  // six.wav.
  Click(panel->m_add);
  Click(panel->m_add);
  ASSERT_TRUE(RunUntil([&] { return panel->List().TaskCount() == 2; }));

  QLineEdit* folderEdit = panel->m_outFolder->LineEdit();
  // Selecting everything first makes the typed path replace what the field held; otherwise it
  // would be inserted into the old text.
  folderEdit->selectAll();
  QTest::keyClicks(folderEdit, out);
  Click(panel->m_exportFormat->findChild<QToolButton*>());
  SettleEvents();
  EXPECT_TRUE(panel->m_exportFormat->ShownTitle().contains("FLAC", Qt::CaseInsensitive))
      << panel->m_exportFormat->ShownTitle().toStdString();

  Click(start);
  // Both conditions are needed. The manager may still be idle just after the click, and an output
  // file may exist before it is completely written.
  ASSERT_TRUE(RunUntil(
      [&] {
        return panel->Manager().State() == ETaskManagerState::kIdle &&
               QFileInfo::exists(out + "/stereo.flac") && QFileInfo::exists(out + "/six.flac");
      },
      60));
  // The one message is still that of the empty list, so the conversion itself brought up no
  // message box.
  EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  // Channels, sample rate and sample count must match the source, while the bit depth must be the
  // preset's 24. For the stereo file that is a change from 16.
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

// A folder added through the Add button's dialog, with its sub-folder; the
// outputs numbered by the "Numeric Prefix" scheme chosen on the Output tab
// and passed through the master section, whose master level halves them;
// then the list menu's Edit opens a source.
TEST(BatchConversionScenarios, AFolderAddedThroughItsDialogIsNumberedByTheSchemeAndPassesTheMasterSection)
{
  ShowMainWindowAt({1280, 800});
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  const QString folder = QFileInfo(NewFolder("batch-folder")).absoluteFilePath();
  const QString takes = folder + "/takes";
  const QString out = folder + "/numbered";
  // Creates the folder and its sub-folder in one call, since mkpath makes missing parents too.
  QDir().mkpath(takes + "/later");
  ASSERT_TRUE(MakeToneFile(takes + "/first.wav", 2, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(MakeToneFile(takes + "/later/second.wav", 1, "-b 16 -e signed-integer", 0.5));
  // The .aif file is a decoy: the list is later expected to hold two files, so this one must be
  // passed over.
  ASSERT_TRUE(MakeToneFile(takes + "/not this.aif", 1, "-b 16 -e signed-integer", 0.5));
  // The options and the master level are shared by the whole program. The guard puts both back on
  // every way out of the test, including a failed ASSERT, so that later tests do not inherit them.
  // The copy is declared before the guard and so is still alive when the guard runs.
  const TBatchConvertOptions optionsBefore = BatchConvertOptions();
  const auto restoreOptions = qScopeGuard([&] {
    BatchConvertOptions() = optionsBefore;
    master->ResetChannelGains();
  });
  master->SetChannelGain(-1, 0.5f);

  TBatchConvertWindow* window = OpenBatchWindow();
  ASSERT_TRUE(window);
  TBatchConversionUi* panel = window->Panel();
  // What an earlier use of the window left in the list goes first, as a
  // user empties it: all selected, then Remove.
  if (panel->List().TaskCount() > 0) {
    // The shortcut goes to the list view, so it is given the focus first.
    ASSERT_TRUE(FocusForTyping(*panel->m_listView));
    QTest::keyClick(panel->m_listView, Qt::Key_A, Qt::ControlModifier);
    LetGoOfModifierKeys();
    Click(panel->m_remove);
    ASSERT_TRUE(RunUntil([&] { return panel->List().TaskCount() == 0; }));
  }
  TScriptedModalRunner runner;
  QString menuChoice = "Add Folder...";
  QStringList listMenu;
  // The handler reads menuChoice by reference, so assigning another text later steers the same
  // runner. A menu without the current choice, such as the format box's, gets the FLAC preset. The
  // entries are kept just for a menu with "Edit", so listMenu stays empty until the list's own
  // menu appears.
  runner.onMenu = [&](const QStringList& texts) {
    if (texts.contains("Edit"))
      listMenu = texts;
    return texts.contains(menuChoice) ? menuChoice : QStringLiteral("FLAC 24 bit");
  };
  runner.onDialog = [&](QDialog& dialog) {
    auto* add = dynamic_cast<TAddFolderDialog*>(&dialog);
    ASSERT_TRUE(add) << dialog.metaObject()->className();
    QLineEdit* edit = add->m_folder->LineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, takes);
    // The click toggles the option, so it must have been off before. With sub-folders left out,
    // later/second.wav would be missing and the list would hold one file.
    ClickCheckBox(add->m_subFolders);
    Screenshot(dialog, "wiring-batch-add-folder");
    Click(add->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  };
  Click(panel->m_add);
  // Two tasks are takes/first.wav and takes/later/second.wav. The dialog must have come up exactly
  // once for them.
  ASSERT_TRUE(RunUntil([&] { return panel->List().TaskCount() == 2; })) << panel->List().TaskCount();
  EXPECT_EQ(runner.dialogs, 1);

  // The Output tab: the folder, FLAC, "Numeric Prefix" (two down from
  // "Unchanged Name"), through the master section.
  QLineEdit* folderEdit = panel->m_outFolder->LineEdit();
  folderEdit->selectAll();
  QTest::keyClicks(folderEdit, out);
  Click(panel->m_exportFormat->findChild<QToolButton*>());
  SettleEvents();
  ASSERT_TRUE(FocusForTyping(*panel->m_namingScheme));
  QTest::keyClick(panel->m_namingScheme, Qt::Key_Down);
  QTest::keyClick(panel->m_namingScheme, Qt::Key_Down);
  // The two Down keys count from the entry that was current before. If another scheme had been
  // remembered they would end elsewhere, and this check tells.
  EXPECT_EQ(panel->m_namingScheme->currentText(), "Numeric Prefix");
  ClickCheckBox(panel->m_masterSection);
  // A click on a box that was already on would switch it off, so the resulting state is checked.
  EXPECT_TRUE(panel->m_masterSection->isChecked());

  Click(panel->m_buttonBox->button(QDialogButtonBox::Apply));
  // The numbers follow the order of the list. The file from the sub-folder is expected directly in
  // the output folder too, not below a "later" folder.
  const QString first = out + "/1-first.flac";
  const QString second = out + "/2-second.flac";
  ASSERT_TRUE(RunUntil(
      [&] {
        return panel->Manager().State() == ETaskManagerState::kIdle && QFileInfo::exists(first) &&
               QFileInfo::exists(second);
      },
      60))
      << QDir(out).entryList(QDir::Files).join(", ").toStdString();
  for (const auto& [source, output] :
       {std::pair{takes + "/first.wav", first}, {takes + "/later/second.wav", second}}) {
    SCOPED_TRACE(output.toStdString());
    const std::vector<float> in = SoxSamples(source);
    const std::vector<float> written = SoxSamples(output);
    // Equal lengths are asserted before the loop because it indexes both vectors with the same
    // counter.
    ASSERT_EQ(written.size(), in.size());
    int wrong = 0;
    // A source sample of 0.25 must come out within 1/32768 of 0.125, one step of a 16-bit sample,
    // which leaves room for rounding. Counting the misses gives one failure per file instead of
    // one per sample.
    for (size_t i = 0; i < in.size(); ++i)
      if (std::abs(written[i] - 0.5f * in[i]) > 1.f / 32768)
        ++wrong;
    EXPECT_EQ(wrong, 0) << "the master level's half, sample for sample";
  }
  Screenshot(*window, "wiring-batch-scheme-master");

  // The list menu on the first row's file: Edit opens it.
  menuChoice = "Edit";
  QTableView* list = panel->m_listView;
  // visualRect gives viewport coordinates, so the event goes to the viewport and its global
  // position is mapped from there.
  const QPoint cell = list->visualRect(list->model()->index(0, TTaskListModel::kFileColumn)).center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, cell, list->viewport()->mapToGlobal(cell));
  // sendEvent returns after the event has been handled, so the recorded menu can be checked on the
  // next line without a wait.
  QApplication::sendEvent(list->viewport(), &rightClick);
  EXPECT_TRUE(listMenu.contains("Open with Default Application")) << listMenu.join('|').toStdString();
  const TFileName opened = panel->List().TaskAt(0)->SourceName();
  ASSERT_TRUE(RunUntil([&] { return TDocManager::Instance().FindDocument(opened) != nullptr; }));

  window->close();
  ASSERT_TRUE(RunUntil([] { return ShownBatchWindow() == nullptr; }));
  CloseAllDocuments();
}
