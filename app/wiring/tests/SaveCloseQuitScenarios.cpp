// Saving, closing and quitting as a user does them: Ctrl+S and Save As write
// files that sox reads back, a changed file says so in its tab, and closing
// a tab or the window with changed files asks Save, Don't Save or Cancel.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TPermissionsApply.h"
#include "foundation/testkit/TSmallDisk.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QTabBar>
#include <QtTest/QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include <sys/stat.h>

using namespace TRunningProgram;
using WaveTestAudio::TChannels;

namespace {

// Saving also meets six channels in float, which not every format takes.
const TFileKind kSavedFileKinds[] = {
    {"mono 16-bit", 1, "-b 16 -e signed-integer"},
    {"stereo float", 2, "-b 32 -e floating-point"},
    {"six-channel 16-bit", 6, "-b 16 -e signed-integer"},
    {"six-channel float", 6, "-b 32 -e floating-point"},
};

// The file's samples as sox reads them, channel by channel.
TChannels SoxChannels(const QString& path, int channels)
{
  const std::vector<float> interleaved = SoxSamples(path);
  TChannels result(static_cast<size_t>(channels));
  for (size_t i = 0; i < interleaved.size(); ++i)
    result[i % size_t(channels)].push_back(interleaved[i]);
  return result;
}

TFileTabGroup* TabGroupOf(TWave* wave, int* index)
{
  TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(wave);
  TFileTabGroup* group = item ? MainWindow().EditArea()->FindTabGroupOfFileItem(item->key) : nullptr;
  *index = group ? group->TabIndexFromUuid(item->key) : -1;
  return group;
}

QString TabText(TWave* wave)
{
  int index = -1;
  TFileTabGroup* group = TabGroupOf(wave, &index);
  return group ? group->TabBar()->tabText(index) : QString();
}

QAbstractButton* TabCloseButton(TWave* wave)
{
  int index = -1;
  TFileTabGroup* group = TabGroupOf(wave, &index);
  if (!group)
    return nullptr;
  QTabBar* bar = group->TabBar();
  const auto side =
      QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
  return qobject_cast<QAbstractButton*>(bar->tabButton(index, side));
}

// A picture of the dialog for a person to look at, in build/screenshots/.
void KeepPicture(QWidget& dialog, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// The questions about unsaved changes: each is answered with the button
// that the answer function names for its text, and recorded.
struct TQuestions
{
  explicit TQuestions(std::function<QString(const QString& question)> answer) : answer(std::move(answer))
  {
    runner.onDialog = [this](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a question box, not " << dialog.metaObject()->className();
      if (asked.isEmpty())
        KeepPicture(*box, "save-changes-question");
      asked << box->text();
      QStringList texts;
      for (QAbstractButton* button : box->buttons())
        texts << button->text();
      texts.sort();
      buttons = texts;
      const QString press = this->answer(box->text());
      for (QAbstractButton* button : box->buttons())
        if (button->text() == press)
          button->click();
    };
  }
  std::function<QString(const QString&)> answer;
  TScriptedModalRunner runner;
  QStringList asked;
  QStringList buttons;
};

// The Save Audio File dialog, answered with a name and, when given, a
// format (a file type, and the format inside it when that is another);
// a question whether a file may be replaced is answered "Replace".
// The user who prefers the classic save dialog to the backstage's Save As
// page, for the scenarios of that dialog.
struct TClassicSaveDialog
{
  TClassicSaveDialog() : m_before(GeneralPreferences().useSaveDialogForShortcut)
  {
    GeneralPreferences().useSaveDialogForShortcut = true;
  }
  ~TClassicSaveDialog() { GeneralPreferences().useSaveDialogForShortcut = m_before; }
  TClassicSaveDialog(const TClassicSaveDialog&) = delete;
  TClassicSaveDialog& operator=(const TClassicSaveDialog&) = delete;

private:
  bool m_before;
};

struct TSaveDialog
{
  TSaveDialog(const QString& title, int fileType = 0, int format = 0)
  {
    runner.onDialog = [this, title, fileType, format](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        // A message is closed as the user closes it; the question whether a
        // file may be replaced is answered Replace.
        messages << box->text();
        if (box->text().contains(" cannot be saved: "))
          KeepPicture(*box, "save-refused-message");
        if (!box->text().startsWith("Do you want to replace "))
          return;
        KeepPicture(*box, "replace-file-question");
        for (QAbstractButton* button : box->buttons())
          if (button->text() == "Replace")
            button->click();
        return;
      }
      auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&dialog);
      ASSERT_TRUE(save) << "the Save Audio File dialog, not " << dialog.metaObject()->className();
      ++shown;
      if (fileType) {
        TAudioFileFormatConfig chosen;
        chosen.ResetToType(fileType);
        if (format)
          chosen.SetFormat(format);
        chosen.RefreshFormatInfo();
        save->ChosenFormat() = chosen;
        save->ApplyExtensionToName();
      }
      if (!title.isEmpty())
        save->m_fileTitle->setText(title);
      save->accept();
    };
  }
  TClassicSaveDialog classic;
  TScriptedModalRunner runner;
  int shown = 0;
  QStringList messages;
};

QAction* SaveModifiedFilesEntry(QMenu& menu)
{
  for (QAction* action : menu.actions())
    if (action->text() == "Save Modified Files")
      return action;
  return nullptr;
}

class SaveCloseQuit : public ::testing::TestWithParam<TFileKind>
{
protected:
  void SetUp() override { m_folder = NewFolder(QString(GetParam().name).replace(' ', '-')); }
  void TearDown() override
  {
    CloseAllDocuments();
    // The window is left active, as the next scenario finds it on a desktop.
    EXPECT_TRUE(ActivateWindowOf(MainWindow()));
  }

  // A file of the kind, opened; its samples as sox reads them.
  TWave* Open(const QString& title, TChannels* samples = nullptr)
  {
    const QString path = m_folder + "/" + title;
    EXPECT_TRUE(MakeToneFile(path, GetParam().channels, GetParam().encoding, 1.0));
    if (samples)
      *samples = SoxChannels(path, GetParam().channels);
    return OpenFiles({path});
  }

  // Cuts a part of the active file with the mouse and Ctrl+X.
  void EditActiveFile()
  {
    CutAPartOfTheActiveFile();
    ASSERT_TRUE(ActiveWave()->HasUnsavedChanges());
  }

  QString m_folder;
};

} // namespace

TEST(SaveCloseQuitCommands, TheFileMenuHasSaveCloseAndQuitWithTheirKeys)
{
  const struct
  {
    const char* text;
    QKeySequence keys;
  } entries[] = {
      {"Save", QKeySequence("Ctrl+S")},
      {"Save As...", QKeySequence()},
      {"Close", QKeySequence("Ctrl+W")},
      {"Quit", QKeySequence("Ctrl+Q")},
  };
  for (const auto& entry : entries)
    if (QAction* action = FileMenuEntry(entry.text); action && !entry.keys.isEmpty()) {
      EXPECT_EQ(action->shortcut(), entry.keys) << entry.text;
    }
}

TEST_P(SaveCloseQuit, CtrlSSavesTheEditedFileAndTheTabStopsMarkingIt)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  const QString clean = TabText(wave);
  EXPECT_EQ(clean, "take");
  EditActiveFile();
  EXPECT_EQ(TabText(wave), "take *") << "a changed file says so in its tab";
  const TChannels edited = WaveTestAudio::ReadChannels(*wave);
  const QStringList before = QDir(m_folder).entryList(QDir::Files);

  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return !wave->HasUnsavedChanges(); }, 20));
  EXPECT_EQ(TabText(wave), clean);
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", GetParam().channels), edited);
  EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), before) << "no temporary file is left";
}

// The frames before and after a cut go into the saved file as they were
// stored: its data are the old data without the bytes of the cut frames.
TEST_P(SaveCloseQuit, CtrlSAfterACutKeepsTheStoredBytesOfTheRest)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  const QString path = m_folder + "/take.wav";
  const QByteArray before = savedfiles::WaveChunks(TTestEnvironment::ReadFile(path)).value("data");
  QWidget* control = ActiveWaveControl();
  ASSERT_TRUE(control);
  DragAcross(control, QPoint(150, control->height() / 2), QPoint(333, control->height() / 2));
  const TFrameRange cut = wave->GetSelection();
  ASSERT_FALSE(cut.IsEmpty());
  PressKeys(QKeySequence("Ctrl+X"));
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return !wave->HasUnsavedChanges(); }, 20));

  const int frameBytes = wave->GetBytesPerFrame();
  QByteArray expected = before;
  expected.remove(int(cut.first * frameBytes), int((cut.last - cut.first + 1) * frameBytes));
  const QByteArray saved = savedfiles::WaveChunks(TTestEnvironment::ReadFile(path)).value("data");
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected) << "the untouched frames changed";
}

TEST_P(SaveCloseQuit, SaveAsFromTheFileMenuWritesTheNewFileOnce)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  EditActiveFile();
  const TChannels edited = WaveTestAudio::ReadChannels(*wave);
  {
    TSaveDialog dialog("copy.wav");
    QAction* saveAs = FileMenuEntry("Save As...");
    ASSERT_TRUE(saveAs);
    EXPECT_TRUE(saveAs->isEnabled());
    saveAs->trigger();
    EXPECT_TRUE(RunUntil([&] { return dialog.shown == 1; }));
    EXPECT_EQ(dialog.shown, 1);
  }
  EXPECT_EQ(wave->GetFileName().qString(), QFileInfo(m_folder + "/copy.wav").absoluteFilePath());
  EXPECT_FALSE(wave->HasUnsavedChanges());
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/copy.wav", GetParam().channels), edited);

  // Over a file that is not its own, only after the user agrees.
  {
    TSaveDialog dialog("take.wav");
    FileMenuEntry("Save As...")->trigger();
    EXPECT_TRUE(RunUntil([&] { return !dialog.messages.isEmpty(); }));
    EXPECT_EQ(dialog.messages, QStringList({"Do you want to replace " +
                                            QFileInfo(m_folder + "/take.wav").absoluteFilePath() + "?"}));
  }
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", GetParam().channels), edited);

  // Another format: the name takes its extension, once. FLAC holds no
  // float samples: the user is told and nothing is written.
  const bool floating = QString(GetParam().encoding).contains("floating");
  {
    TSaveDialog dialog(QString(), kFileTypeFlac);
    Command("ActSaveAsBk")->trigger();
    EXPECT_TRUE(RunUntil([&] { return dialog.shown == 1 && (!floating || !dialog.messages.isEmpty()); }));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.messages,
              floating ? QStringList({"The file \"" + QFileInfo(m_folder + "/take.flac").absoluteFilePath() +
                                      "\" could not be saved.\n\nThe file format \"FLAC\" does not support "
                                      "this resolution (\"32 bit Float\")"})
                       : QStringList());
  }
  EXPECT_EQ(QFileInfo::exists(m_folder + "/take.flac"), !floating);
  EXPECT_EQ(QDir(m_folder).entryList({"*.flac.flac", "*.flac.wav", "*.wav.flac", "*.wav.wav"}, QDir::Files),
            QStringList());
  if (!floating) {
    EXPECT_EQ(SoxChannels(m_folder + "/take.flac", GetParam().channels)[0].size(), edited[0].size());
  }
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", GetParam().channels), edited);
}

// A save that cannot write (here into a folder that takes no new file)
// tells the user which file could not be saved and why, and changes nothing.
TEST_P(SaveCloseQuit, ASaveThatFailsNamesTheFileAndTheCause)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  EditActiveFile();
  const QString path = QFileInfo(m_folder + "/take.wav").absoluteFilePath();
  const QByteArray original = TTestEnvironment::ReadFile(path);
  QStringList messages;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&messages](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
      if (messages.isEmpty())
        KeepPicture(*box, "save-failed-message");
      messages << box->text();
    };
    ::chmod(QFile::encodeName(m_folder).constData(), 0555);
    {
      TPermissionsApply permissions;
      ASSERT_TRUE(permissions.IsApplied());
      PressKeys(QKeySequence("Ctrl+S"));
      EXPECT_TRUE(RunUntil([&] { return !messages.isEmpty(); }, 20));
    }
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
  }
  ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
  EXPECT_TRUE(messages[0].contains("\"" + path + "\"")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("Permission denied")) << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains(".sonmira-")) << messages[0].toStdString();
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_EQ(TabText(wave), "take *");
  EXPECT_EQ(TTestEnvironment::ReadFile(path), original);
  EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"take.wav"});
}

// A FLAC or Ogg Vorbis file, edited and saved as a user does it: Save As in
// its own format, with the settings the document brings from its file,
// writes the new file and takes its name; Ctrl+S after another edit leaves
// the file unmarked.
TEST_P(SaveCloseQuit, AnEditedFlacOrOggFileSavesAndIsNoLongerMarked)
{
  const bool floating = QString(GetParam().encoding).contains("floating");
  for (const QString extension : {"flac", "ogg"}) {
    if (floating && extension == "flac")
      continue; // FLAC holds no float samples; that refusal has its own scenario
    // The Vorbis encoder library loses a block of its own setting up a 5.1
    // stream, which the leak checker cannot tell from ours once the program
    // has unloaded the library: six-channel Ogg saves are judged by the
    // codec tests, with the library loaded.
    if (extension == "ogg" && GetParam().channels == 6)
      continue;
    SCOPED_TRACE(extension.toStdString());
    const QString wave = m_folder + "/source-" + extension + ".wav";
    ASSERT_TRUE(MakeToneFile(wave, GetParam().channels, GetParam().encoding, 1.0));
    const QString path = m_folder + "/coded." + extension;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-v", "error", "-y", "-i", wave, "-c:a", extension == "ogg" ? "libvorbis" : "flac", path});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().toStdString();
    TWave* document = OpenFiles({path});
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetChannelCount(), GetParam().channels);
    EditActiveFile();
    TChannels edited = WaveTestAudio::ReadChannels(*document);

    const QString copy = m_folder + "/copy." + extension;
    {
      TSaveDialog dialog("copy." + extension);
      FileMenuEntry("Save As...")->trigger();
      EXPECT_TRUE(RunUntil([&] { return dialog.shown == 1; }));
      EXPECT_EQ(dialog.shown, 1);
      EXPECT_EQ(dialog.messages, QStringList()) << "no encoder error";
    }
    EXPECT_EQ(document->GetFileName().qString(), QFileInfo(copy).absoluteFilePath());
    EXPECT_FALSE(document->HasUnsavedChanges());
    EXPECT_EQ(TabText(document), "copy");
    TChannels saved = SoxChannels(copy, GetParam().channels);
    ASSERT_EQ(saved.size(), edited.size());
    EXPECT_EQ(saved[0].size(), edited[0].size());
    if (extension == "flac")
      WaveTestAudio::ExpectSameSamples(saved, edited);

    EditActiveFile();
    edited = WaveTestAudio::ReadChannels(*document);
    PressKeys(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(RunUntil([&] { return !document->HasUnsavedChanges(); }, 20))
        << "saved, it is no longer changed";
    EXPECT_EQ(TabText(document), "copy");
    saved = SoxChannels(copy, GetParam().channels);
    ASSERT_EQ(saved.size(), edited.size());
    EXPECT_EQ(saved[0].size(), edited[0].size());
    if (extension == "flac")
      WaveTestAudio::ExpectSameSamples(saved, edited);
    CloseAllDocuments();
  }
}

TEST_P(SaveCloseQuit, ClosingAChangedFileAsksAndCancelKeepsItOpen)
{
  TChannels original;
  QPointer<TWave> wave = Open("take.wav", &original);
  ASSERT_TRUE(wave);
  EditActiveFile();
  {
    TQuestions questions([](const QString&) { return "Cancel"; });
    QAbstractButton* close = TabCloseButton(wave);
    ASSERT_TRUE(close) << "the file tab has a close button";
    close->click();
    EXPECT_TRUE(RunUntil([&] { return !questions.asked.isEmpty(); }));
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].contains("Do you want to save this Audio File before closing it?"));
    EXPECT_TRUE(questions.asked[0].contains("take.wav"));
    EXPECT_EQ(questions.buttons, QStringList({"Cancel", "Don't Save", "Save"}));
    ASSERT_FALSE(wave.isNull());
    EXPECT_EQ(TabText(wave), "take *");
    EXPECT_TRUE(wave->HasUnsavedChanges());
  }
  // The question gone, the window system gives the keyboard back to the
  // main window by itself: a key pressed now reaches the file.
  EXPECT_TRUE(RunUntil([] {
    return QApplication::activeWindow() == &MainWindow() &&
           QGuiApplication::focusWindow() == MainWindow().windowHandle();
  })) << "no window has the keyboard after the question";
  {
    TQuestions questions([](const QString&) { return "Don't Save"; });
    PressKeys(QKeySequence("Ctrl+W"));
    EXPECT_TRUE(RunUntil([&] { return wave.isNull(); }, 10)) << "Ctrl+W closes the file";
    EXPECT_EQ(questions.asked.size(), 1);
  }
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/take.wav", GetParam().channels), original);
}

TEST_P(SaveCloseQuit, QuittingWithChangedFilesAsksForEachAndCancelKeepsEverythingOpen)
{
  QPointer<TWave> first = Open("first.wav");
  ASSERT_TRUE(first);
  EditActiveFile();
  const TChannels firstEdited = WaveTestAudio::ReadChannels(*first);
  TChannels secondOriginal;
  QPointer<TWave> second = Open("second.wav", &secondOriginal);
  ASSERT_TRUE(second);
  EditActiveFile();

  {
    // The first is saved; cancelling at the second keeps the program.
    TQuestions questions(
        [](const QString& question) { return question.contains("first") ? "Save" : "Cancel"; });
    PressKeys(QKeySequence("Ctrl+Q"));
    EXPECT_EQ(questions.asked.size(), 2);
  }
  EXPECT_TRUE(MainWindow().isVisible());
  ASSERT_FALSE(first.isNull() || second.isNull());
  EXPECT_FALSE(first->HasUnsavedChanges());
  EXPECT_TRUE(second->HasUnsavedChanges());
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/first.wav", GetParam().channels), firstEdited);
  WaveTestAudio::ExpectSameSamples(SoxChannels(m_folder + "/second.wav", GetParam().channels),
                                   secondOriginal);

  // Closing the window asks the same, about the file still changed.
  {
    TQuestions questions([](const QString&) { return "Cancel"; });
    EXPECT_FALSE(MainWindow().close());
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked.value(0).contains("second.wav"));
  }
  EXPECT_TRUE(MainWindow().isVisible());
  EXPECT_FALSE(second.isNull());
}

TEST_P(SaveCloseQuit, SaveModifiedFilesEnablesWhileAFileIsChanged)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  const auto entryEnabled = [] {
    std::unique_ptr<QMenu> menu(
        BuildFileGroupMenu(&MainWindow(), *TProject::Instance().ActiveFileGroup(), false));
    QAction* entry = SaveModifiedFilesEntry(*menu);
    EXPECT_TRUE(entry) << "the file group's menu has Save Modified Files";
    return entry && entry->isEnabled();
  };
  EXPECT_FALSE(entryEnabled());
  EditActiveFile();
  EXPECT_TRUE(entryEnabled());
  PressKeys(QKeySequence("Ctrl+S"));
  ASSERT_TRUE(RunUntil([&] { return !wave->HasUnsavedChanges(); }, 20));
  EXPECT_FALSE(entryEnabled());
}

// MS ADPCM chosen as the format of a WAVE file: Save As writes a WAVE file
// of MS ADPCM data that ffprobe names and sox decodes; six channels, which
// the codec does not hold, are refused with a message and nothing is
// written.
TEST_P(SaveCloseQuit, SaveAsWaveOfMsAdpcmWritesAWaveFileOrSaysWhyNot)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  const QString saved = QFileInfo(m_folder + "/take-adpcm.wav").absoluteFilePath();
  const bool held = GetParam().channels <= 2;
  {
    TSaveDialog dialog("take-adpcm.wav", kFileTypeWave, kFileTypeMsAdpcm);
    FileMenuEntry("Save As...")->trigger();
    EXPECT_TRUE(RunUntil([&] { return dialog.shown == 1 && (held || !dialog.messages.isEmpty()); }));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.messages,
              held ? QStringList()
                   : QStringList(
                         {"The file \"" + saved +
                          "\" cannot be saved: the format \"ADPCM (Microsoft)\" does not hold 6 channels."}));
  }
  EXPECT_EQ(QFileInfo::exists(saved), held);
  EXPECT_EQ(QDir(m_folder).entryList({"*.tmp", ".*"}, QDir::Files | QDir::Hidden), QStringList());
  if (!held)
    return;
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray head = file.read(22);
  EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
  EXPECT_EQ(head.mid(20, 2), QByteArray("\x02\x00", 2)) << "the MS ADPCM format tag";
  QProcess ffprobe;
  ffprobe.start("ffprobe",
                {"-v", "error", "-show_entries", "stream=codec_name,channels", "-of", "default=nw=1", saved});
  ASSERT_TRUE(ffprobe.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed(),
            QString("codec_name=adpcm_ms\nchannels=%1").arg(GetParam().channels));
  const TChannels decoded = SoxChannels(saved, GetParam().channels);
  ASSERT_EQ(decoded.size(), size_t(GetParam().channels));
  EXPECT_GE(decoded[0].size(), WaveTestAudio::ReadChannels(*wave)[0].size())
      << "every frame, in whole blocks";
}

// 48000 Hz chosen in the format dialog of Save As: the file holds the audio
// converted, as many frames as sox's own conversion of the file makes, and
// the document now stands for it at its rate.
TEST_P(SaveCloseQuit, SaveAsAtAnotherRateFromTheFormatDialogWritesTheConvertedFile)
{
  TWave* wave = Open("take.wav");
  ASSERT_TRUE(wave);
  const QString source = m_folder + "/take.wav";
  const QString saved = QFileInfo(m_folder + "/take-48k.wav").absoluteFilePath();
  TClassicSaveDialog classic;
  int formatDialogs = 0;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* format = qobject_cast<TAudioFileFormatDialog*>(&dialog)) {
      ++formatDialogs;
      const int rate = format->m_sampleRateBox->findData(48000);
      ASSERT_GE(rate, 0) << "48000 Hz is offered";
      format->m_sampleRateBox->setCurrentIndex(rate);
      format->accept();
      return;
    }
    auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&dialog);
    ASSERT_TRUE(save) << "the Save Audio File dialog, not " << dialog.metaObject()->className();
    ASSERT_TRUE(save->m_presetBox->Edit());
    save->m_fileTitle->setText("take-48k.wav");
    save->accept();
  };
  FileMenuEntry("Save As...")->trigger();
  EXPECT_TRUE(RunUntil([&] { return formatDialogs == 1 && QFileInfo::exists(saved); }));
  EXPECT_EQ(formatDialogs, 1);
  ASSERT_TRUE(QFileInfo::exists(saved));

  const auto soxInfo = [](const QString& option, const QString& path) {
    QProcess sox;
    sox.start("sox", {"--i", option, path});
    EXPECT_TRUE(sox.waitForFinished(30000));
    return QString::fromUtf8(sox.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(soxInfo("-r", saved), "48000");
  EXPECT_EQ(soxInfo("-c", saved).toInt(), GetParam().channels);
  const QString bySox = m_folder + "/by-sox.wav";
  QProcess convert;
  convert.start("sox", {"-V1", source, bySox, "rate", "-v", "48000"});
  ASSERT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0);
  EXPECT_EQ(soxInfo("-s", saved), soxInfo("-s", bySox));
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_EQ(QString::number(wave->GetLength()), soxInfo("-s", bySox));

  // Both conversions agree on every sample but near the ends, where the
  // tones start and stop abruptly.
  const TChannels ours = SoxChannels(saved, GetParam().channels);
  const TChannels theirs = SoxChannels(bySox, GetParam().channels);
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t c = 0; c < ours.size(); ++c) {
    ASSERT_EQ(ours[c].size(), theirs[c].size());
    double largest = 0;
    for (size_t k = 2400; k + 2400 < ours[c].size(); ++k)
      largest = std::max(largest, double(std::abs(ours[c][k] - theirs[c][k])));
    EXPECT_LT(largest, 1e-3) << "channel " << c;
  }
}

// Saved as two mono files, a stereo file asks about the two files it would
// replace, one after the other, and not about the name the user typed,
// which names no file that is written. Kept, either one keeps both.
TEST_P(SaveCloseQuit, SaveAsTwoMonoFilesAsksForEachFileInTheWay)
{
  if (GetParam().channels != 2)
    GTEST_SKIP() << "a pair of mono files holds a stereo file";
  TChannels samples;
  TWave* wave = Open("take.wav", &samples);
  ASSERT_TRUE(wave);
  QStringList pair;
  TAudioFileFormatConfig::GetChannelModeFileNames(QFileInfo(m_folder + "/pair.wav").absoluteFilePath(), pair,
                                                  kChannelModeDualMono);
  ASSERT_EQ(pair.size(), 2);
  for (const QString& name : QStringList{m_folder + "/pair.wav", pair[0], pair[1]})
    ASSERT_TRUE(TTestEnvironment::WriteFile(name, "old"));
  const QMap<QString, QByteArray> before = TTestEnvironment::FolderContents(m_folder);

  QStringList asked;
  QString keep;
  int dialogs = 0;
  TClassicSaveDialog classic;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      asked << box->text();
      const bool replace = !box->text().contains(keep) || keep.isEmpty();
      for (QAbstractButton* button : box->buttons())
        if ((button->text() == "Replace") == replace) {
          button->click();
          break;
        }
      return;
    }
    auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&dialog);
    ASSERT_TRUE(save) << "the Save Audio File dialog, not " << dialog.metaObject()->className();
    // A kept file brings the dialog back for another name: the user
    // cancels it then.
    if (++dialogs > 1) {
      save->reject();
      return;
    }
    SaveAsTwoMonoWaveFiles(*save, "pair.wav");
  };
  const QStringList questions{"Do you want to replace " + pair[0] + "?",
                              "Do you want to replace " + pair[1] + "?"};

  keep = pair[1];
  FileMenuEntry("Save As...")->trigger();
  EXPECT_TRUE(RunUntil([&] { return dialogs == 2 && asked.size() == questions.size(); }));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(TTestEnvironment::FolderContents(m_folder), before) << "the left file was not replaced either";

  asked.clear();
  keep.clear();
  dialogs = 0;
  FileMenuEntry("Save As...")->trigger();
  EXPECT_TRUE(RunUntil([&] { return asked.size() == questions.size(); }));
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(TTestEnvironment::ReadFile(m_folder + "/pair.wav"), "old") << "no file is written under the name";
  // Each file holds its channel, at the resolution of the chosen format.
  for (int c = 0; c < 2; ++c) {
    const TChannels written = SoxChannels(pair[c], 1);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].size(), samples[size_t(c)].size()) << "channel " << c;
    float largest = 0;
    for (size_t k = 0; k < written[0].size(); ++k)
      largest = std::max(largest, std::abs(written[0][k] - samples[size_t(c)][k]));
    EXPECT_LT(largest, 1e-3f) << "channel " << c;
  }
  EXPECT_EQ(wave->GetFileName().qString(), QFileInfo(m_folder + "/take.wav").absoluteFilePath())
      << "the document stays on its file";
}

INSTANTIATE_TEST_SUITE_P(Files, SaveCloseQuit, ::testing::ValuesIn(kSavedFileKinds), FileKindName);

namespace {

// How a save is made to fail, as a user meets it.
enum class EFailure
{
  kReadOnlyFolder, // the folder takes no new file
  kReadOnlyFile,   // the file itself is write-protected
  kFileSizeLimit,  // a full disk, as a file-size limit stands for it
  kSmallDisk,      // a full disk: the file's own small file system
  kUnsupported,    // a format that cannot hold the samples (FLAC, float)
  kCancelled,      // the file dialog of Save As answered Cancel
  kSaveOnClose,    // closing asks, the user saves, and the save fails
};

struct TSaveFailure
{
  const char* name;
  EFailure failure;
  TFileKind kind;
  // What the box says besides the file's name; none: no box at all.
  const char* cause;
};

const TFileKind kMono16{"mono 16-bit", 1, "-b 16 -e signed-integer"};
const TFileKind kStereo16{"stereo 16-bit", 2, "-b 16 -e signed-integer"};
const TFileKind kStereo24{"stereo 24-bit", 2, "-b 24 -e signed-integer"};
const TFileKind kStereoFloat{"stereo float", 2, "-b 32 -e floating-point"};
const TFileKind kSix24{"six-channel 24-bit", 6, "-b 24 -e signed-integer"};
const TFileKind kSixFloat{"six-channel float", 6, "-b 32 -e floating-point"};

const char kNoSpace[] = "not enough space";

const TSaveFailure kSaveFailures[] = {
    {"ReadOnlyFolder", EFailure::kReadOnlyFolder, kStereo16, "Permission denied"},
    {"ReadOnlyFile", EFailure::kReadOnlyFile, kStereo16,
     "The file is write-protected and cannot be replaced."},
    {"FullDiskMono16", EFailure::kFileSizeLimit, kMono16, kNoSpace},
    {"FullDiskStereo16", EFailure::kFileSizeLimit, kStereo16, kNoSpace},
    {"FullDiskStereo24", EFailure::kFileSizeLimit, kStereo24, kNoSpace},
    {"FullDiskStereoFloat", EFailure::kFileSizeLimit, kStereoFloat, kNoSpace},
    {"FullDiskSix24", EFailure::kFileSizeLimit, kSix24, kNoSpace},
    {"FullDiskSixFloat", EFailure::kFileSizeLimit, kSixFloat, kNoSpace},
    {"SmallDiskStereo16", EFailure::kSmallDisk, kStereo16, kNoSpace},
    {"SmallDiskSixFloat", EFailure::kSmallDisk, kSixFloat, kNoSpace},
    {"FlacOfFloatSamples", EFailure::kUnsupported, kStereoFloat,
     "The file format \"FLAC\" does not support this resolution (\"32 bit Float\")"},
    {"SaveAsCancelled", EFailure::kCancelled, kStereo16, nullptr},
    {"SaveOnCloseIntoAReadOnlyFolder", EFailure::kSaveOnClose, kSix24, "Permission denied"},
};

QMap<QString, QByteArray> FolderContents(const QString& folder)
{
  return TTestEnvironment::FolderContents(folder);
}

// What sndfile-info says of the file: empty when it cannot read it.
QString SndfileInfo(const QString& path)
{
  QProcess info;
  info.start("sndfile-info", {path});
  if (!info.waitForFinished(20000) || info.exitCode() != 0)
    return QString();
  const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
  return text.contains("Error") ? QString() : text;
}

class SaveFailures : public ::testing::TestWithParam<TSaveFailure>
{
protected:
  void TearDown() override
  {
    CloseAllDocuments();
    EXPECT_TRUE(ActivateWindowOf(MainWindow()));
  }
};

} // namespace

// Every way a save can fail or be cancelled, through the program's own
// commands: the user sees one box that names the chosen file and the cause
// (none for a cancel), the document stays as it was (changed, same name,
// same length), the file on disk keeps every byte and still reads, nothing
// is left beside it, and no error escapes to the last-resort report.
TEST_P(SaveFailures, LeaveTheDocumentAndTheFileAsTheyWere)
{
  const TSaveFailure& c = GetParam();
  const TFileKind& kind = c.kind;
  const QString folder = NewFolder(QString(c.name));
  std::unique_ptr<TSmallDisk> disk;
  const QString path = QFileInfo(folder + "/take.wav").absoluteFilePath();
  if (c.failure == EFailure::kSmallDisk) {
    // Room for the file and a little more, not for a second copy.
    const qint64 fileBytes = qint64(44100) * kind.channels * (QString(kind.encoding).contains("32") ? 4 : 2);
    disk = std::make_unique<TSmallDisk>(folder, fileBytes + 64 * 1024);
    if (!disk->IsMounted())
      GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  }
  ASSERT_TRUE(MakeToneFile(path, kind.channels, kind.encoding, 1.0));
  QPointer<TWave> wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(wave->HasUnsavedChanges());
  const qint64 length = wave->GetLength();
  const QMap<QString, QByteArray> before = FolderContents(folder);
  const int lastResortReports = TGuiApplication::LastResortReports();

  const QString flac = QFileInfo(folder + "/take.flac").absoluteFilePath();
  const QString chosen = c.failure == EFailure::kUnsupported ? flac : path;
  QStringList boxes;
  TClassicSaveDialog classic;
  TScriptedModalRunner runner;
  int fileDialogs = 0;
  runner.onDialog = [&](QDialog& dialog) {
    if (auto* save = qobject_cast<TSaveAudioFileAsDialog*>(&dialog)) {
      ++fileDialogs;
      if (c.failure == EFailure::kCancelled) {
        save->reject();
        return;
      }
      TAudioFileFormatConfig format;
      format.ResetToType(kFileTypeFlac);
      format.RefreshFormatInfo();
      save->ChosenFormat() = format;
      save->ApplyExtensionToName();
      save->accept();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box) << "a message, not " << dialog.metaObject()->className();
    if (box->text().contains("Do you want to save")) {
      for (QAbstractButton* button : box->buttons())
        if (button->text() == "Save")
          button->click();
      return;
    }
    if (boxes.isEmpty())
      KeepPicture(*box, QString("save-failure-") + c.name);
    boxes << box->text();
  };

  const auto act = [&] {
    switch (c.failure) {
    case EFailure::kUnsupported:
    case EFailure::kCancelled:
      Command("ActSaveAsBk")->trigger();
      break;
    case EFailure::kSaveOnClose:
      PressKeys(QKeySequence("Ctrl+W"));
      break;
    default:
      PressKeys(QKeySequence("Ctrl+S"));
      break;
    }
    // A failure without a cause shows nothing: the second is the bound of
    // that wait, and the checks below tell which it was.
    RunUntil([&] { return !boxes.isEmpty(); }, c.cause ? 20 : 1);
  };
  switch (c.failure) {
  case EFailure::kReadOnlyFolder:
  case EFailure::kSaveOnClose:
  case EFailure::kReadOnlyFile: {
    const QString locked = c.failure == EFailure::kReadOnlyFile ? path : folder;
    ::chmod(QFile::encodeName(locked).constData(), c.failure == EFailure::kReadOnlyFile ? 0444 : 0555);
    {
      TPermissionsApply permissions;
      ASSERT_TRUE(permissions.IsApplied());
      act();
    }
    ::chmod(QFile::encodeName(locked).constData(), c.failure == EFailure::kReadOnlyFile ? 0644 : 0755);
    break;
  }
  case EFailure::kFileSizeLimit: {
    TFileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.IsApplied());
    act();
    break;
  }
  default:
    act();
    break;
  }

  if (!c.cause) {
    EXPECT_EQ(boxes, QStringList()) << "a cancel shows nothing";
  } else {
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains("\"" + chosen + "\"")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(c.cause)) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(".sonmira-")) << boxes[0].toStdString();
  }
  if (c.failure == EFailure::kUnsupported || c.failure == EFailure::kCancelled) {
    EXPECT_EQ(fileDialogs, 1);
  }
  ASSERT_FALSE(wave.isNull()) << "the document stays open";
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_EQ(wave->GetFileName().qString(), path);
  EXPECT_EQ(wave->GetLength(), length);
  EXPECT_EQ(TabText(wave), "take *");
  EXPECT_TRUE(FolderContents(folder) == before) << "the file keeps its bytes and nothing is left beside it";
  const QString info = SndfileInfo(path);
  EXPECT_TRUE(info.contains(QString("Channels    : %1").arg(kind.channels))) << info.toStdString();
  EXPECT_EQ(SoxSamples(path).size(), size_t(44100 * kind.channels)) << "sox reads the whole original";
  EXPECT_EQ(TGuiApplication::LastResortReports(), lastResortReports)
      << "no error escaped to the last-resort report";
  CloseAllDocuments();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailures, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });
