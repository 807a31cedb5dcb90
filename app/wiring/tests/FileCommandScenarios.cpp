// The File menu's commands on the active file's own files, as a user runs
// them: Rename moves the audio file with its marker and peak files and the
// tab follows; Delete File asks and then removes them all; Revert to Saved
// File gives back the samples sox reads from the file; Re-attach finds the
// file where another program moved it.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRename.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace TRunningProgram;

using WaveTestAudio::TChannels;

namespace {

// The file's samples as sox reads them, channel by channel.
TChannels SoxChannels(const QString& path, int channels)
{
  const std::vector<float> interleaved = SoxSamples(path);
  TChannels result(static_cast<size_t>(channels));
  for (size_t i = 0; i < interleaved.size(); ++i)
    result[i % size_t(channels)].push_back(interleaved[i]);
  return result;
}

void KeepPicture(QWidget& dialog, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// The dialogs of one command: a file dialog is answered with the path, a
// question with the button of the text; every message text is kept.
struct TAnswers
{
  TAnswers(const QString& path, const QString& button, const QString& picture = QString())
  {
    runner.onDialog = [this, path, button, picture](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        ++fileDialogs;
        if (!picture.isEmpty())
          KeepPicture(*files, picture + "-file-dialog");
        if (path.isEmpty())
          return;
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept(); // QFileDialog's own accept checks the name
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a message box, not " << dialog.metaObject()->className();
      if (!picture.isEmpty())
        KeepPicture(*box, picture + "-question");
      messages << box->text();
      for (QAbstractButton* candidate : box->buttons())
        if (QString(candidate->text()).remove('&') == button)
          candidate->click();
    };
  }
  TScriptedModalRunner runner;
  int fileDialogs = 0;
  QStringList messages;
};

class FileCommands : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = NewFolder("file-commands");
    ASSERT_TRUE(MakeToneFile(m_folder + "/take.wav", 2, "-b 16 -e signed-integer", 3.0));
    m_wave = OpenFiles({m_folder + "/take.wav"});
    ASSERT_TRUE(m_wave);
    // The peak file as the view has it built, beside the file; the marker
    // file is written by hand.
    ASSERT_EQ(TWaveRename::OpenPeakFiles(*m_wave, -1), 16);
    QFile markers(m_folder + "/take.mrk");
    ASSERT_TRUE(markers.open(QIODevice::WriteOnly));
    markers.write("[Marker/0]\nName8=cue\nPos=100\nType=0\n");
    markers.close();
    m_companions = Files();
    ASSERT_EQ(m_companions, (QStringList{"take.gpk", "take.mrk", "take.wav"}));
  }
  // The files of the folder with take's names changed to song's.
  QStringList Renamed() const
  {
    QStringList names;
    for (const QString& name : m_companions)
      names << QString(name).replace("take.", "song.");
    names.sort();
    return names;
  }
  void TearDown() override
  {
    CloseAllDocuments();
    EXPECT_TRUE(ActivateWindowOf(MainWindow()));
  }
  QStringList Files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

  QString m_folder;
  QStringList m_companions;
  TWave* m_wave = nullptr;
};

} // namespace

TEST_F(FileCommands, RenameMovesTheFileWithItsCompanionsAndTheTabFollows)
{
  QAction* rename = FileMenuEntry("Rename...");
  ASSERT_TRUE(rename);
  {
    TAnswers answers(m_folder + "/song.wav", "", "rename");
    rename->trigger();
    SettleEvents();
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("; ").toStdString();
  }
  EXPECT_EQ(Files(), Renamed());
  EXPECT_EQ(m_wave->GetFileName().qString(), QFileInfo(m_folder + "/song.wav").absoluteFilePath());
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName().qString(),
            QFileInfo(m_folder + "/song.wav").absoluteFilePath());
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/song.wav", 2),
                                   WaveTestAudio::ReadChannels(*m_wave));

  // Onto a name that is taken: a clear refusal, and nothing moves.
  QFile taken(m_folder + "/taken.wav");
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  {
    TAnswers answers(m_folder + "/taken.wav", "OK");
    // The file dialog itself asks before a name that exists is chosen.
    answers.runner.onDialog = [&answers, this](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        files->setOption(QFileDialog::DontConfirmOverwrite);
        files->selectFile(m_folder + "/taken.wav");
        static_cast<QDialog*>(files)->accept(); // QFileDialog's own accept checks the name
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        answers.messages << box->text();
        KeepPicture(*box, "rename-refused-message");
        box->accept();
      }
    };
    rename->trigger();
    SettleEvents();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("taken.wav")) << answers.messages[0].toStdString();
  }
  QStringList withTaken = Renamed();
  withTaken << "taken.wav";
  withTaken.sort();
  EXPECT_EQ(Files(), withTaken);
}

// The playback engine reads the file on its own thread: renaming stops it
// first, and the file moves with its companions.
TEST_F(FileCommands, RenamingAPlayingFileStopsThePlaybackAndMovesTheFile)
{
  PressKeys(QKeySequence(Qt::Key_Space));
  if (!RunUntil([this] { return m_wave->IsPlaying(); }, 10))
    GTEST_SKIP() << "no playback device";
  {
    TAnswers answers(m_folder + "/song.wav", "");
    FileMenuEntry("Rename...")->trigger();
    SettleEvents();
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("; ").toStdString();
  }
  EXPECT_TRUE(RunUntil([this] { return !m_wave->IsPlaying(); }, 10));
  EXPECT_EQ(Files(), Renamed());
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/song.wav", 2),
                                   WaveTestAudio::ReadChannels(*m_wave));
}

// Another program deleted the file while it was open: the rename says so,
// naming the file, and a save brings the file back with every sample.
TEST_F(FileCommands, AFileDeletedByAnotherProgramIsNamedAndASaveBringsItBack)
{
  const TChannels samples = SoxChannels(m_folder + "/take.wav", 2);
  ASSERT_TRUE(QFile::remove(m_folder + "/take.wav"));
  {
    TAnswers answers(m_folder + "/song.wav", "OK", "rename-of-a-deleted-file");
    FileMenuEntry("Rename...")->trigger();
    SettleEvents();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("take.wav")) << answers.messages[0].toStdString();
    EXPECT_TRUE(answers.messages[0].contains("does not exist any more")) << answers.messages[0].toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(m_folder + "/song.wav"));
  EXPECT_TRUE(QFileInfo::exists(m_folder + "/take.mrk")) << "its companions stay where they were";
  m_wave->SetChangedStatus(true);
  {
    TScriptedModalRunner runner;
    QStringList seen;
    runner.onDialog = [&seen](QDialog& dialog) {
      seen << dialog.metaObject()->className();
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        seen << box->text();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActSave"));
    SettleEvents();
    EXPECT_TRUE(seen.isEmpty()) << seen.join("; ").toStdString();
  }
  ASSERT_TRUE(QFileInfo::exists(m_folder + "/take.wav"));
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", 2), samples);
}

TEST_F(FileCommands, DeleteFileAsksAndThenRemovesTheFileAndItsCompanions)
{
  QAction* remove = FileMenuEntry("Delete File...");
  ASSERT_TRUE(remove);
  {
    TAnswers answers("", "No");
    remove->trigger();
    SettleEvents();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("take.wav"));
  }
  EXPECT_EQ(Files(), m_companions) << "No deletes nothing";
  EXPECT_EQ(ActiveWave(), m_wave);
  {
    TAnswers answers("", "Yes", "delete-file");
    remove->trigger();
    SettleEvents();
  }
  EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
  EXPECT_EQ(ActiveWave(), nullptr);
  m_wave = nullptr;
}

TEST_F(FileCommands, RevertToSavedFileGivesBackTheSamplesOfTheFile)
{
  QAction* revert = FileMenuEntry("Revert to Saved File");
  ASSERT_TRUE(revert);
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(m_wave->HasUnsavedChanges());
  Commands().UpdateAction("ActRevertToSavedDoc");
  EXPECT_TRUE(revert->isEnabled());
  {
    TAnswers answers("", "Yes", "revert");
    revert->trigger();
    SettleEvents();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].startsWith("This document contains unsaved changes."));
  }
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_FALSE(m_wave->CanUndo());
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", 2),
                                   WaveTestAudio::ReadChannels(*m_wave));
}

TEST_F(FileCommands, ReattachFindsTheFileWhereAnotherProgramMovedIt)
{
  QAction* reattach = FileMenuEntry("Re-attach Audio File...");
  ASSERT_TRUE(reattach);
  ASSERT_TRUE(QDir().mkpath(m_folder + "/moved"));
  ASSERT_TRUE(QFile::rename(m_folder + "/take.wav", m_folder + "/moved/take.wav"));
  {
    TAnswers answers(m_folder + "/moved/take.wav", "Yes", "reattach");
    reattach->trigger();
    SettleEvents();
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("; ").toStdString();
  }
  const QString moved = QFileInfo(m_folder + "/moved/take.wav").absoluteFilePath();
  EXPECT_EQ(m_wave->GetFileName().qString(), moved);
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName().qString(), moved);
  WaveTestAudio::ExpectSameSamples(SoxChannels(moved, 2), WaveTestAudio::ReadChannels(*m_wave));
}
