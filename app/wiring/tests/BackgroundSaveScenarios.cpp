// Saving in the background, as a user turns it on in the audio-file
// preferences and saves a long file: the title says the file is locked while
// it is written, an edit and a rename are refused with the program's texts,
// and once written the file holds the samples the document shows. With the
// tasks monitor wanted, it comes into view as the save starts, and its
// Cancel stops the save with the file on the disk as it was.
#include "app/wiring/tests/GlobalPreferencesSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/taskmonitor/TBackgroundTaskWindow.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace TRunningProgram;

namespace {

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// The texts of the message boxes a step shows, each answered with OK.
struct TShownMessages
{
  TShownMessages()
  {
    runner.onDialog = [this](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a message box, not " << dialog.metaObject()->className();
      texts << box->text();
      box->accept();
    };
  }
  TScriptedModalRunner runner;
  QStringList texts;
};

class BackgroundSave : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = NewFolder("background-save");
    m_path = m_folder + "/long.wav";
    ASSERT_TRUE(MakeToneFile(m_path, 2, "-b 16 -e signed-integer", 120.0));
    m_wave = OpenFiles({m_path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override
  {
    WaveEditorPreferences().backgroundFileSaving = false;
    WorkspaceOptions().autoTaskMonitor = false;
    if (g_windowManager)
      g_windowManager->ClosePanel("BackgroundTaskWindow");
    GeneralPreferences().useSaveDialogForShortcut = m_classicSaveDialog;
    CloseAllDocuments();
    EXPECT_TRUE(ActivateWindowOf(MainWindow()));
  }
  // Checks "Save Audio Files in the Background" on the File page of the
  // audio-file preferences and confirms the dialog.
  void TurnOnBackgroundSaving()
  {
    QAction* entry = FileMenuEntry(QStringLiteral("Audio File Editing..."));
    ASSERT_NE(entry, nullptr);
    bool answered = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TWavePreferencesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->m_tabs->setCurrentWidget(dialog->m_filePage);
      SettleEvents();
      ASSERT_TRUE(dialog->m_saveFileInBackground->isEnabled());
      ASSERT_FALSE(dialog->m_saveFileInBackground->isChecked());
      QTest::mouseClick(dialog->m_saveFileInBackground, Qt::LeftButton, {},
                        QPoint(6, dialog->m_saveFileInBackground->height() / 2));
      KeepPicture(*dialog, "wiring-wave-preferences-background-saving");
      QTest::mouseClick(dialog->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
      answered = true;
    });
    entry->trigger();
    ASSERT_TRUE(answered);
  }
  // Cuts a part of the file and starts its held save.
  TBackgroundWaveSave* StartAHeldSave()
  {
    CutAPartOfTheActiveFile();
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    TBackgroundWaveSave* save = StartHeldSave("Save");
    EXPECT_NE(save, nullptr) << "the save did not go to the background";
    SettleEvents();
    return save;
  }

  // Starts a save from the menu entry with its writes held before their
  // first block (the document's lock keeps them from reading until the task
  // stands paused), so that the steps after it see it running however fast
  // the disk is.
  TBackgroundWaveSave* StartHeldSave(const QString& entry)
  {
    m_wave->Lock();
    FileMenuEntry(entry)->trigger();
    TBackgroundWaveSave* save = m_wave->BackgroundSave();
    if (save)
      save->Pause();
    m_wave->Unlock();
    return save;
  }

  // While the save runs: the title says so, and an edit and a rename are
  // refused with the program's texts.
  void ExpectLockedWhileSaving(TWaveView& view, const QString& savedName)
  {
    EXPECT_TRUE(view.windowTitle().endsWith(" [LOCKED WHILE SAVING]")) << view.windowTitle().toStdString();
    {
      TShownMessages shown;
      CutAPartOfTheActiveFile();
      SettleEvents();
      EXPECT_EQ(shown.texts, QStringList{"This file is already being processed."});
    }
    TShownMessages shown;
    FileMenuEntry("Rename...")->trigger();
    SettleEvents();
    EXPECT_EQ(shown.texts, QStringList{"The following background process is currently running: \"Saving " +
                                       savedName + "\"\n\nRenaming is currently not possible."});
  }

  QString m_folder;
  QString m_path;
  TWave* m_wave = nullptr;
  const bool m_classicSaveDialog = GeneralPreferences().useSaveDialogForShortcut;
};

} // namespace

TEST_F(BackgroundSave, ALongFileIsLockedWhileItIsWrittenAndWholeAfter)
{
  TurnOnBackgroundSaving();
  ASSERT_TRUE(WaveEditorPreferences().backgroundFileSaving);
  TBackgroundWaveSave* save = StartAHeldSave();
  ASSERT_NE(save, nullptr);

  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  ExpectLockedWhileSaving(*view, "long.wav");
  KeepPicture(MainWindow(), "wiring-locked-while-saving");
  const WaveTestAudio::TChannels shownSamples = WaveTestAudio::ReadChannels(*m_wave);

  save->Resume();
  ASSERT_TRUE(RunUntil([this] { return !m_wave->IsLockedWhileSaving(); }, 60));
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_FALSE(view->windowTitle().contains("LOCKED")) << view->windowTitle().toStdString();
  // sox reads what is on the disk now.
  const std::vector<float> interleaved = SoxSamples(m_path);
  WaveTestAudio::TChannels saved(2);
  for (size_t i = 0; i < interleaved.size(); ++i)
    saved[i % 2].push_back(interleaved[i]);
  WaveTestAudio::ExpectSameSamples(saved, shownSamples);
}

TEST_F(BackgroundSave, TheTasksMonitorComesWithTheSaveAndItsCancelKeepsTheFileAsItWas)
{
  TurnOnBackgroundSaving();
  QWidget* preferences = OpenGlobalPreferences("Options");
  ASSERT_TRUE(preferences);
  auto* wanted = preferences->findChild<QCheckBox*>("m_autoTaskMonitor");
  ASSERT_TRUE(wanted && wanted->isEnabled());
  ASSERT_FALSE(wanted->isChecked());
  ClickCheckBox(wanted);
  ASSERT_TRUE(AcceptGlobalPreferences());
  ASSERT_TRUE(WorkspaceOptions().autoTaskMonitor);
  const auto bytesOnDisk = [this] {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                          : QByteArray();
  };
  const QByteArray before = bytesOnDisk();
  ASSERT_FALSE(before.isEmpty());

  TBackgroundWaveSave* save = StartAHeldSave();
  ASSERT_NE(save, nullptr);
  const auto dock = [] { return MainWindow().DockSite()->DockWidgetOf("BackgroundTaskWindow"); };
  ASSERT_TRUE(RunUntil([&] { return dock() && dock()->isVisible(); })) << "the tasks monitor did not come";
  auto* monitor =
      qobject_cast<TBackgroundTaskWindow*>(g_windowManager->RegisteredTabPanel("BackgroundTaskWindow"));
  ASSERT_TRUE(monitor);
  QTreeWidget* list = monitor->TaskList();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Saving long.wav");
  // The save tells how far it is once it has begun: its bar leaves the busy look.
  auto* bar = qobject_cast<QProgressBar*>(list->itemWidget(list->topLevelItem(0), 1));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(RunUntil([bar] { return bar->maximum() > 0; }));
  KeepPicture(MainWindow(), "wiring-tasks-monitor-while-saving");

  auto* cancel = qobject_cast<QPushButton*>(list->itemWidget(list->topLevelItem(0), 2));
  ASSERT_TRUE(cancel && cancel->isVisible());
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([this] { return !m_wave->IsLockedWhileSaving(); }, 60));
  EXPECT_TRUE(m_wave->HasUnsavedChanges()) << "a cancelled save saved nothing";
  EXPECT_EQ(bytesOnDisk(), before) << "the file on the disk is as it was";
  ASSERT_TRUE(RunUntil([&] { return list->topLevelItemCount() == 0; }));
  EXPECT_TRUE(monitor->findChild<QLabel*>("m_noTask")->isVisible());
}

// Saved as two mono files, a long file goes on in the background too: the
// files appear only once both are written, each holding its channel.
TEST_F(BackgroundSave, TwoMonoFilesAreWrittenInTheBackgroundAndAppearTogether)
{
  TurnOnBackgroundSaving();
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(m_wave->HasUnsavedChanges());
  QStringList pair;
  TAudioFileFormatConfig::GetChannelModeFileNames(QFileInfo(m_folder + "/pair.wav").absoluteFilePath(), pair,
                                                  kChannelModeDualMono);
  ASSERT_EQ(pair.size(), 2);

  GeneralPreferences().useSaveDialogForShortcut = true;
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&dialog);
    ASSERT_TRUE(save) << "the Save Audio File dialog, not " << dialog.metaObject()->className();
    SaveAsTwoMonoWaveFiles(*save, "pair.wav");
  };
  TBackgroundWaveSave* save = StartHeldSave("Save As...");
  ASSERT_NE(save, nullptr) << "the save did not go to the background";
  SettleEvents();

  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  ExpectLockedWhileSaving(*view, "pair.wav");
  for (const QString& file : pair)
    EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
  const WaveTestAudio::TChannels shownSamples = WaveTestAudio::ReadChannels(*m_wave);

  save->Resume();
  ASSERT_TRUE(RunUntil([this] { return !m_wave->IsLockedWhileSaving(); }, 60));
  EXPECT_TRUE(m_wave->HasUnsavedChanges()) << "two mono files are a copy";
  EXPECT_FALSE(view->windowTitle().contains("LOCKED")) << view->windowTitle().toStdString();
  // sox reads each channel's file.
  WaveTestAudio::TChannels saved;
  for (const QString& file : pair)
    saved.push_back(SoxSamples(file));
  WaveTestAudio::ExpectSameSamples(saved, shownSamples);
}
