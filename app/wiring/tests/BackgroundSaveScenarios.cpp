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
#include "gui/taskmonitor/TBackgroundTaskWindow.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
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
  // Starts a save of the cut file that stands paused before its first
  // block (the document's lock keeps it from reading until its task is
  // paused), so that the steps after it see it running however fast the
  // disk is.
  TBackgroundWaveSave* StartAHeldSave()
  {
    CutAPartOfTheActiveFile();
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    m_wave->Lock();
    FileMenuEntry("Save")->trigger();
    TBackgroundWaveSave* save = m_wave->BackgroundSave();
    if (save)
      save->Pause();
    m_wave->Unlock();
    EXPECT_NE(save, nullptr) << "the save did not go to the background";
    SettleEvents();
    return save;
  }

  QString m_folder;
  QString m_path;
  TWave* m_wave = nullptr;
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
  EXPECT_TRUE(view->windowTitle().endsWith(" [LOCKED WHILE SAVING]")) << view->windowTitle().toStdString();
  KeepPicture(MainWindow(), "wiring-locked-while-saving");
  {
    TShownMessages shown;
    CutAPartOfTheActiveFile();
    SettleEvents();
    EXPECT_EQ(shown.texts, QStringList{"This file is already being processed."});
  }
  {
    TShownMessages shown;
    FileMenuEntry("Rename...")->trigger();
    SettleEvents();
    EXPECT_EQ(shown.texts, QStringList{"The following background process is currently running: \"Saving "
                                       "long.wav\"\n\nRenaming is currently not possible."});
  }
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
