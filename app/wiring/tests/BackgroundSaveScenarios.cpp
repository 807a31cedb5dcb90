// Saving in the background, as a user turns it on in the audio-file
// preferences and saves a long file: the title says the file is locked while
// it is written, an edit and a rename are refused with the program's texts,
// and once written the file holds the samples the document shows.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/preferences/GeneralPreferences.h"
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
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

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
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(m_wave->HasUnsavedChanges());

  TBackgroundWaveSave* save = StartHeldSave("Save");
  ASSERT_NE(save, nullptr) << "the save did not go to the background";
  SettleEvents();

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
