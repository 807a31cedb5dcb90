// Saving in the background, as a user turns it on in the audio-file
// preferences and saves a long file: the title says the file is locked while
// it is written, an edit and a rename are refused with the program's texts,
// and once written the file holds the samples the document shows.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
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
#include <QDialogButtonBox>
#include <QDir>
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

  QString m_folder;
  QString m_path;
  TWave* m_wave = nullptr;
};

} // namespace

TEST_F(BackgroundSave, ALongFileIsLockedWhileItIsWrittenAndWholeAfter)
{
  TurnOnBackgroundSaving();
  ASSERT_TRUE(WaveEditorPreferences().backgroundFileSaving);
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(m_wave->HasUnsavedChanges());

  // The write is held before its first block (the document's lock keeps it
  // from reading until its task stands paused), so that the steps below see
  // it running however fast the disk is.
  m_wave->Lock();
  FileMenuEntry("Save")->trigger();
  TBackgroundWaveSave* save = m_wave->BackgroundSave();
  if (save)
    save->Pause();
  m_wave->Unlock();
  ASSERT_NE(save, nullptr) << "the save did not go to the background";
  SettleEvents();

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
