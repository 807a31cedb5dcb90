// The batch conversion window as its user meets it, offscreen: files
// dropped on the list (and refused when they are the list's own rows), a
// run started with the Apply button, the controls that lock while it runs
// and the window that will not close meanwhile, auto start on a drop only,
// and the options as the settings keep them.
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TVirtualTask.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/batch/BatchConvertOptions.h"
#include "gui/batch/BatchRuns.h"
#include "gui/batch/BatchTasksSettings.h"
#include "gui/batch/TAddFolderDialog.h"
#include "gui/batch/TBatchConversionUi.h"
#include "gui/batch/TBatchConvertWindow.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Windows and widgets need a GUI application object to exist before they are built.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// Gives a test its own folders, default options and a window made for it. Scripted messages and a
// scripted modal runner answer the boxes, menus and dialogs, so no test waits for a user.
class BatchConvertWindow : public testing::Test
{
protected:
  void SetUp() override
  {
    // A skip leaves SetUp here, before the window exists, yet TearDown still runs and has to cope
    // with a null window.
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
      GTEST_SKIP() << "sox makes the files";
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&factory);
    // Both records outlive a single test, so they go back to their defaults here; otherwise a box
    // ticked in one test would still be ticked in the next.
    BatchConvertOptions() = TBatchConvertOptions();
    BatchTasksSettings() = TBatchTasksSettings();
    // The Add button's menu: files from the disk, unless a test says otherwise.
    modal.onMenu = [this](const QStringList&) { return addMenuChoice; };
    sources = TTestEnvironment::NewFolder("window-sources");
    output = TTestEnvironment::NewFolder("window-out");
    window = ShowBatchConversionWindow();
    panel = window->Panel();
    panel->m_outFolder->SetFolder(output);
    ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));
  }
  void TearDown() override
  {
    // The window is null after a skipped SetUp and after a test that deleted it. In the second
    // case panel dangles, so it may be used only inside this check.
    if (window) {
      WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; });
      // Deleted before the factory and the formats are withdrawn, the reverse of the order in
      // SetUp, so the panel does not outlive what was registered for it.
      delete window;
    }
    TDocManager::Instance().UnregisterFactory(&factory);
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // Writes a stereo, 16-bit, 44.1 kHz sine of 440 Hz with sox; the default 0.3 s is 13,230 frames.
  // The extension in the name selects the file type, and a sub-folder in the name must exist
  // already. The path comes back even when sox fails, with the failure recorded.
  QString MakeWave(const QString& name, double seconds = 0.3)
  {
    const QString path = sources + "/" + name;
    QProcess sox;
    sox.start("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth", QString::number(seconds),
                      "sine", "440"});
    EXPECT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0);
    return path;
  }
  // Polls while running the event loop, because timers and queued signals would not be delivered
  // during a plain sleep. The limit is in milliseconds.
  template <class F> bool WaitFor(F done, int ms = 60000)
  {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition that came true in the last round of events still counts
    // after the time is up.
    return done();
  }
  // Hands the data straight to the list model, as the view would on a drop. Row and column -1 with
  // no parent mean a drop beside the items. The result tells whether the model took the drop.
  bool Drop(const QStringList& paths, bool ownRows = false)
  {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
      urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // Here the paths are ignored: the model itself describes its first row, so the data is what a
    // drag within the list would carry. The caller owns that data, hence the unique_ptr.
    if (ownRows) {
      const QModelIndexList rows{panel->List().index(0, 0)};
      std::unique_ptr<QMimeData> own(panel->List().mimeData(rows));
      return own && panel->List().dropMimeData(own.get(), Qt::CopyAction, -1, -1, {});
    }
    return panel->List().dropMimeData(&data, Qt::CopyAction, -1, -1, {});
  }
  QPushButton* Button(QDialogButtonBox::StandardButton which) { return panel->m_buttonBox->button(which); }
  // Sub-folders are left out and QDir sorts by name, so the result can be compared with a list
  // written in alphabetical order.
  QStringList Outputs() const { return QDir(output).entryList(QDir::Files); }

  TWaveFactory factory;
  QString sources;
  QString output;
  // Turns null by itself when the window is deleted, which TearDown relies on.
  QPointer<TBatchConvertWindow> window;
  // A child of the window and a plain pointer: valid just as long as the window lives.
  TBatchConversionUi* panel = nullptr;
  TScopedScriptedMessages messages;
  TScriptedModalRunner modal;
  // The menu handler set in SetUp reads this when a menu opens, so a test can change it between
  // two clicks.
  QString addMenuChoice = QStringLiteral("Add Files...");
};

// Takes one run through start, pause, continue and end, and checks the controls at each stage.
TEST_F(BatchConvertWindow, ARunLocksTheOutputAndTheWindowUntilItEnds)
{
  // Two minutes of sound, 5,292,000 frames, placed first so that the run lasts long enough to be
  // paused.
  const QString longOne = MakeWave("long.wav", 120);
  const QString shortOne = MakeWave("short.wav");
  ASSERT_TRUE(Drop({longOne, shortOne}));
  ASSERT_EQ(panel->List().TaskCount(), 2);
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle) << "auto start is off";
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Start");
  panel->ChooseFormat(kFileTypeFlac, 16);
  // Attached before the start, so that the end of the run cannot slip past it.
  QSignalSpy ended(&BatchRuns(), &TBatchRuns::SignalRunEnded);

  Button(QDialogButtonBox::Apply)->click();
  // Waits for real progress, so that the pause meets a conversion that is under way and not one
  // about to begin.
  ASSERT_TRUE(WaitFor([&] { return panel->List().TaskAt(0)->Progress() > 0.001f; }));
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Pause");
  Button(QDialogButtonBox::Apply)->click(); // pause: the worker waits at its next report
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Continue");
  // The button's text is checked right after the click, but the status line is given time to
  // follow.
  ASSERT_TRUE(WaitFor([&] { return panel->m_statusText->text() == "Pausing"; }));
  EXPECT_FALSE(panel->m_outputTab->isEnabled());
  EXPECT_FALSE(Button(QDialogButtonBox::Reset)->isEnabled());
  EXPECT_FALSE(Button(QDialogButtonBox::Close)->isEnabled());
  EXPECT_TRUE(Button(QDialogButtonBox::Cancel)->isEnabled());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/batch-convert-paused.png"));
  // This ends in closeEvent, where the panel declines. An accepted close would hide the window
  // and, with delete on close, destroy it.
  window->close();
  EXPECT_TRUE(window->isVisible()) << "the window stays while the run goes on";

  Button(QDialogButtonBox::Apply)->click(); // continue
  // The line follows the running task (unless the run is over before it shows).
  ASSERT_TRUE(WaitFor([&] {
    return panel->m_statusText->text().startsWith("Creating: ") ||
           panel->Manager().State() == ETaskManagerState::kIdle;
  }));
  // The wait above may also have ended because the run was over; the line is compared only while a
  // task is running. That is the first row, so long.wav gives long.flac in the output folder.
  if (panel->Manager().State() != ETaskManagerState::kIdle)
    EXPECT_EQ(panel->m_statusText->text(), "Creating: " + output + "/long.flac");
  ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));
  EXPECT_EQ(Outputs(), (QStringList{"long.flac", "short.flac"}));
  EXPECT_TRUE(panel->m_outputTab->isEnabled());
  EXPECT_EQ(Button(QDialogButtonBox::Apply)->text(), "Start");
  EXPECT_EQ(ended.count(), 1) << "the long-task alarm hears of the run's end";
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

// Adds files by button, by a drop of the list's own row, and by drops that mix files and folders,
// and checks which of these start a run.
TEST_F(BatchConvertWindow, ADropStartsARunOnlyWithAutoStartAndTheListsOwnRowsAddNothing)
{
  const QString first = MakeWave("first.wav");
  // The click must reach the options record at once, as the next line reads it there.
  panel->m_autoStart->click();
  EXPECT_TRUE(BatchConvertOptions().autoStart);
  // The answer is laid down before the click, since the click itself brings up the file dialog.
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Add File", {first});
  panel->m_add->click();
  ASSERT_EQ(panel->List().TaskCount(), 1);
  // A start that was merely queued would get its chance here, so the idle state below means more
  // than "not yet".
  QApplication::processEvents();
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle) << "the Add button never starts a run";

  EXPECT_FALSE(Drop({}, true)) << "rows dragged within the list are refused";
  EXPECT_EQ(panel->List().TaskCount(), 1);

  const QString second = MakeWave("second.wav");
  // The first path decides how the drop is treated: here it is a file, so the folder behind it is
  // passed over.
  ASSERT_TRUE(Drop({second, sources}));
  EXPECT_EQ(panel->List().TaskCount(), 2) << "a folder after files is left out";
  // The run also converts first.wav, which has been waiting since the Add button, hence two
  // outputs from a drop that added one task.
  ASSERT_TRUE(WaitFor([&] { return Outputs().size() == 2; }));
  // The second output can exist before the run has ended, so the idle state is awaited separately.
  ASSERT_TRUE(WaitFor([&] { return panel->Manager().State() == ETaskManagerState::kIdle; }));

  // A folder first: the add-folder dialog on it, whose OK adds its files.
  modal.onDialog = [&](QDialog& dialog) {
    // The cast to a reference throws if another kind of dialog comes up, which fails the test.
    auto* folder = dynamic_cast<TAddFolderDialog&>(dialog).m_folder;
    EXPECT_EQ(folder->GetFolder(), sources + "/more");
    dialog.accept();
  };
  // Auto start goes off again: with auto remove on, a run could take third.wav out of the list
  // before it is counted.
  panel->m_autoStart->click();
  panel->m_autoRemove->click();
  EXPECT_EQ(panel->List().TaskCount(), 0) << "switching auto remove on removes the done tasks";
  // The folder must be there first, because sox does not create it.
  QDir(sources).mkpath("more");
  MakeWave("more/third.wav");
  // Now the folder comes first, so the dialog opens on it and first.wav behind it is left out: one
  // task, not two.
  ASSERT_TRUE(Drop({sources + "/more", first}));
  ASSERT_EQ(panel->List().TaskCount(), 1);
  EXPECT_EQ(panel->List().TaskAt(0)->SourceName().GetTitleExQ(), "third.wav");
  // One dialog in the whole test, so the earlier drop with its folder in second place opened none.
  EXPECT_EQ(modal.dialogs, 1);
}

// The add-folder dialog shows what it was last given, finds the files of the
// extension (or of the mask), in the sub-folders when asked, and adds
// nothing when cancelled; its choices are kept for the next time.
TEST_F(BatchConvertWindow, TheAddFolderDialogFindsTheFilesItsChoicesNameAndRemembersThem)
{
  const QString set = sources + "/set";
  QDir(set).mkpath("sub");
  MakeWave("set/a.wav");
  MakeWave("set/sub/b.wav");
  MakeWave("set/c.aif");
  MakeWave("set/take 2.wav");
  // Set directly in the record, from which the dialog takes its starting folder.
  BatchTasksSettings().addFolder = set;
  addMenuChoice = "Add Folder...";
  // Sorted, so the checks do not depend on the order in which the folder was searched.
  auto titles = [&] {
    QStringList names;
    for (int row = 0; row < panel->List().TaskCount(); ++row)
      names.append(panel->List().TaskAt(row)->SourceName().GetTitleExQ());
    names.sort();
    return names;
  };
  // The dialog is worked and closed within the click, so the list can be checked as soon as this
  // returns. The work is copied into the handler, which modal keeps after the call has ended.
  auto run = [&](std::function<void(TAddFolderDialog&)> work) {
    modal.onDialog = [work](QDialog& dialog) { work(dynamic_cast<TAddFolderDialog&>(dialog)); };
    panel->m_add->click();
  };

  // Starts from the defaults, wav without sub-folders. Ticking the sub-folders brings in b.wav,
  // while c.aif stays out for its extension.
  run([&](TAddFolderDialog& dialog) {
    EXPECT_EQ(dialog.m_folder->GetFolder(), set);
    EXPECT_FALSE(dialog.m_subFolders->isChecked());
    EXPECT_EQ(dialog.m_extension->currentText(), "wav");
    dialog.m_subFolders->setChecked(true);
    dialog.accept();
  });
  EXPECT_EQ(titles(), (QStringList{"a.wav", "b.wav", "take 2.wav"}));
  EXPECT_TRUE(BatchTasksSettings().subFolders);

  run([&](TAddFolderDialog& dialog) {
    EXPECT_TRUE(dialog.m_subFolders->isChecked()) << "the last choice is shown";
    dialog.m_subFolders->setChecked(false);
    dialog.m_extension->setCurrentText("aif");
    dialog.accept();
  });
  // The second pass finds just c.aif and adds it to the three tasks already there.
  EXPECT_EQ(titles(), (QStringList{"a.wav", "b.wav", "c.aif", "take 2.wav"}));

  // Rows 0 to 3 go, so that what the next dialog finds stands alone in the list.
  panel->List().RemoveRange(0, panel->List().TaskCount() - 1);
  run([&](TAddFolderDialog& dialog) {
    EXPECT_EQ(dialog.m_extension->currentText(), "aif");
    // The extension still says aif, yet a wav file is found: a mask that is filled in takes its
    // place.
    dialog.m_mask->setText("take*");
    dialog.accept();
  });
  EXPECT_EQ(titles(), QStringList{"take 2.wav"}) << "the mask, whatever the extension";

  // A copy, not a reference, since the comparison after the dialog needs the state from before it.
  const TBatchTasksSettings before = BatchTasksSettings();
  run([&](TAddFolderDialog& dialog) {
    // An edit that would show if Cancel kept it: "take*" has to survive in the record.
    dialog.m_mask->clear();
    dialog.reject();
  });
  EXPECT_EQ(titles(), QStringList{"take 2.wav"});
  EXPECT_EQ(BatchTasksSettings().mask, before.mask) << "a cancelled dialog changes nothing";
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle) << "a folder added never starts a run";
}

// The list's menu offers what the clicked cell can do: the source's column
// acts on the source, another on the output once it is whole; beside the
// rows, only the open audio files.
TEST_F(BatchConvertWindow, TheListMenuActsOnTheClickedCellsFileWhenItCan)
{
  const QString source = MakeWave("menu.wav");
  ASSERT_TRUE(Drop({source}));
  panel->ChooseFormat(kFileTypeFlac, 16);
  QTableView& view = *panel->m_listView;
  // A real size gives the cells proper rectangles, from which the click points are worked out.
  view.resize(400, 300);
  std::map<QString, bool> enabled;
  QString choice;
  // Replaces the handler from SetUp. While the menu is open it notes which entries are enabled,
  // then returns the text of the entry to pick. Clearing the map first keeps entries of an earlier
  // menu out of the checks.
  modal.onMenu = [&](const QStringList&) {
    enabled.clear();
    if (auto* menu = panel->findChild<QMenu*>("m_listMenu")) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->text().isEmpty())
          enabled[action->text()] = action->isEnabled();
      if (choice == "Edit") {
        QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
        EXPECT_TRUE(menu->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/batch-list-menu.png"));
      }
    }
    return choice;
  };
  auto rightClick = [&](int row, int column) {
    const QRect cell = view.visualRect(view.model()->index(row, column));
    // A negative row means a click beside the rows: 5 pixels in from the lower left corner, well
    // below the single task. Otherwise the middle of the cell is clicked.
    panel->_ListMenu(row < 0 ? QPoint(5, view.viewport()->height() - 5) : cell.center());
  };
  const QString reveal = "Reveal in File Manager";

  rightClick(0, TTaskListModel::kFileColumn);
  EXPECT_TRUE(enabled["Edit"]);
  EXPECT_TRUE(enabled[reveal]);
  EXPECT_TRUE(enabled["Open with Default Application"]);
  EXPECT_FALSE(enabled["Reset Status"]) << "a waiting task has no status to reset";
  EXPECT_TRUE(enabled["Open Audio Files"]);

  // The same row, but this column stands for the output, which no run has written yet.
  rightClick(0, TTaskListModel::kProgressColumn);
  EXPECT_FALSE(enabled["Edit"]) << "the output does not exist yet";
  EXPECT_FALSE(enabled["Open with Default Application"]);

  Button(QDialogButtonBox::Apply)->click();
  // Waits for the task's own status, because the entries for the output depend on a finished file.
  ASSERT_TRUE(WaitFor([&] { return panel->List().TaskAt(0)->Status() == ETaskStatus::kDone; }));
  choice = "Edit";
  rightClick(0, TTaskListModel::kProgressColumn);
  EXPECT_TRUE(enabled["Edit"]);
  EXPECT_TRUE(enabled["Reset Status"]);
  const QString converted = output + "/menu.flac";
  // The document may turn up after the menu has returned, so it is awaited and not looked up once.
  ASSERT_TRUE(WaitFor([&] { return TDocManager::Instance().FindDocument(TFileName(converted)) != nullptr; }))
      << "Edit opens the output";

  choice.clear();
  rightClick(-1, 0);
  // The map holds the entries of this last menu, and the one that needs no row must be the one
  // enabled.
  for (const auto& [text, on] : enabled)
    EXPECT_EQ(on, text == "Open Audio Files") << text.toStdString();
}

// Both refusals come from the Start button. The message is scripted before the click, and no
// pending step afterwards proves that it was shown.
TEST_F(BatchConvertWindow, StartWithNothingToDoSaysSoAndAnUnusableFolderToo)
{
  messages->Expect(EMessageKind::kExclam, "There is no Audio File in the list.");
  Button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(messages->PendingSteps(), 0);

  const QString file = MakeWave("one.wav");
  ASSERT_TRUE(Drop({file}));
  // No folder can be made below a file, so this path is unusable on every platform. The list has a
  // task by now, so the first message no longer applies.
  panel->m_outFolder->SetFolder(file + "/below a file");
  messages->Expect(EMessageKind::kExclam, "Please select a valid destination folder");
  Button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(panel->Manager().State(), ETaskManagerState::kIdle);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
}

// As when the program quits during a run: the window goes, its workers stop
// first, and no output is left.
TEST_F(BatchConvertWindow, AWindowDeletedDuringARunStopsItsWorkersFirst)
{
  ASSERT_TRUE(Drop({MakeWave("long.wav", 120)}));
  panel->ChooseFormat(kFileTypeFlac, 16);
  Button(QDialogButtonBox::Apply)->click();
  // Deleting is worth testing once a worker is busy and an output has been begun.
  ASSERT_TRUE(WaitFor([&] { return panel->List().TaskAt(0)->Progress() > 0.001f; }));
  // A direct delete sends no close event, so the panel is not asked and the destructor has to end
  // the run.
  delete window;
  // Delivers what the workers had queued for the window, which must do no harm now that it is
  // gone.
  QApplication::processEvents();
  EXPECT_TRUE(Outputs().isEmpty()) << Outputs().join(", ").toStdString();
}

// The written values differ from the defaults checked further down, so a key lost on the way would
// show.
TEST(BatchTasksSettingsStore, KeysRoundTripAndMissingOnesTakeTheirDefaults)
{
  TBatchTasksSettings written;
  written.addFolder = "/music/takes";
  written.subFolders = true;
  written.extension = "aif";
  written.mask = "take*";
  written.previewSeconds = 4;
  written.autoClosePreview = true;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  WriteBatchTasksSettings(out, written);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TBatchTasksSettings read;
  ReadBatchTasksSettings(in, read);
  EXPECT_EQ(read.addFolder, written.addFolder);
  EXPECT_TRUE(read.subFolders);
  EXPECT_EQ(read.extension, "aif");
  EXPECT_EQ(read.mask, "take*");
  EXPECT_EQ(read.previewSeconds, 4);
  EXPECT_TRUE(read.autoClosePreview);

  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  // Read into the record that still holds the values from above: a missing key must put the
  // default in place, for example 10 seconds instead of 4.
  ReadBatchTasksSettings(none, read);
  EXPECT_EQ(read.extension, "wav");
  EXPECT_EQ(read.previewSeconds, 10);
  EXPECT_FALSE(read.subFolders);
  // "take*" would win if it were still set, so "*.wav", made from the extension, shows that the
  // mask was reset too.
  EXPECT_EQ(read.EffectiveMask(), "*.wav");
}

TEST(BatchConvertOptionsStore, KeysRoundTripAndMissingOnesTakeTheirDefaults)
{
  // The first three values are checked after the round trip.
  TBatchConvertOptions written{true, true, false, 0};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  WriteBatchConvertOptions(out, written);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TBatchConvertOptions read;
  ReadBatchConvertOptions(in, read);
  EXPECT_TRUE(read.autoStart);
  EXPECT_TRUE(read.autoRemove);
  EXPECT_FALSE(read.stopOnError);

  // A missing section leaves the record as it is.
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  ReadBatchConvertOptions(none, read);
  // Still true from the first read, unlike the task settings above, which fall back to their
  // defaults.
  EXPECT_TRUE(read.autoStart);
}

} // namespace
