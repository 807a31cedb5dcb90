// The backstage's Save As, Save All and Preferences pages as a user meets
// them in the running program: reached by their commands and entries, they
// save through the documents' own saving and show the settings dialogs.
#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/CentralFolders.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TBackstageSaveAllPage.h"
#include "gui/backstage/TBackstageSaveAsPage.h"
#include "gui/backstage/TCustomizeShortcutDialog.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/formatdialogs/TAacEncodingDialog.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/TMp3EncodingDialog.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/montage/TMontageColorDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/RecordWindowCommands.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/remote/TRemoteControlDevicesDialog.h"
#include "gui/wavepreferences/TFolderPreferencesDialog.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/NumericShortcuts.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/PeakFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace TRunningProgram;

namespace {

TSonmiraBackstageView& View()
{
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  EXPECT_TRUE(view);
  return *view;
}

template <typename T> T* ShownPage(int pageType)
{
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  auto* page = view ? static_cast<T*>(view->Page(pageType)) : nullptr;
  return page && page->isVisible() ? page : nullptr;
}

void KeepPicture(const QString& name)
{
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"))
      << name.toStdString();
}

// Options > Audio Connections: the connections shown inside the
// Preferences page; null when they did not come.
QWidget* OpenAudioConnectionsPage()
{
  if (!Commands().TriggerAction("ActAudioStreamingSettings"))
    return nullptr;
  const auto shown = [] {
    TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
    return page && page->AudioConnectionsDialog() && page->AudioConnectionsDialog()->isVisible() ? page
                                                                                                 : nullptr;
  };
  return RunUntil([&] { return shown() != nullptr; }) ? shown()->AudioConnectionsDialog() : nullptr;
}

} // namespace

// File > Save As... shows the page on the open file; FLAC chosen there is
// written as a copy that flac verifies, and a WAVE name makes the document
// that file.
TEST(BackstagePageScenarios, SaveAsFromThePageWritesTheChosenFormat)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-save-as")).absoluteFilePath();
  const QString take = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 24 -e signed-integer", 1.0));
  QPointer<TWave> wave = OpenFiles({take});
  ASSERT_TRUE(wave);
  CutAPartOfTheActiveFile();
  ASSERT_TRUE(wave->HasUnsavedChanges());

  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  TBackstageSaveAsPage* page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  SettleEvents();
  EXPECT_EQ(page->m_fileTitle->text(), "take.wav");
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& shown) {
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      format->m_fileTypeBox->setCurrentIndex(format->m_fileTypeBox->findData(kFileTypeFlac));
      format->accept();
    };
    ASSERT_TRUE(page->m_audioFormatSelector->Edit());
  }
  EXPECT_EQ(page->m_fileTitle->text(), "take.flac");
  EXPECT_EQ(page->SaveButton()->text(), "Save Copy");
  // Before the user confirms, the page says that a copy is written and the
  // document stays as it is, beside the button, inside the window.
  QLabel* info = TFileBrowser::Instance()->CommentLabel();
  EXPECT_TRUE(info->isVisible());
  EXPECT_TRUE(
      info->text().contains("The audio will be encoded in a new file; the audio data in the editor will "
                            "remain unchanged."))
      << info->text().toStdString();
  const QRect shown(info->mapTo(&MainWindow(), QPoint()), info->size());
  EXPECT_TRUE(MainWindow().rect().contains(shown)) << "the information is outside the window";
  KeepPicture("wiring-backstage-save-as");
  // Return saves, once: no other dialog, no message.
  TScopedScriptedMessages messages;
  TScriptedModalRunner unexpected;
  unexpected.onDialog = [](QDialog& shown) {
    ADD_FAILURE() << "unexpected " << shown.metaObject()->className();
    shown.reject();
  };
  QTest::keyClick(page->m_fileTitle, Qt::Key_Return);
  ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(folder + "/take.flac") && !View().isVisible(); }));
  SettleEvents();
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
  EXPECT_EQ(unexpected.dialogs, 0);
  QProcess flac;
  flac.start("flac", {"-t", "-s", folder + "/take.flac"});
  ASSERT_TRUE(flac.waitForFinished(30000));
  EXPECT_EQ(flac.exitCode(), 0) << flac.readAllStandardError().toStdString();
  EXPECT_EQ(wave->GetFileName().qString(), take) << "a copy leaves the document on its file";
  EXPECT_TRUE(wave->HasUnsavedChanges());
  // Ctrl+S then saves the document to its own file, not to the copy.
  const QDateTime copied = QFileInfo(folder + "/take.flac").lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  ASSERT_TRUE(RunUntil([&] { return !wave->HasUnsavedChanges(); }));
  EXPECT_EQ(wave->GetFileName().qString(), take);
  EXPECT_EQ(SoxSamples(take).size(), size_t(wave->GetLength()) * 2);
  EXPECT_EQ(QFileInfo(folder + "/take.flac").lastModified(), copied);
  CutAPartOfTheActiveFile();

  // Back to WAVE under a new name: the document becomes that file.
  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& shown) {
      auto& format = static_cast<TAudioFileFormatDialog&>(shown);
      format.m_fileTypeBox->setCurrentIndex(format.m_fileTypeBox->findData(kFileTypeWave));
      format.accept();
    };
    ASSERT_TRUE(page->m_audioFormatSelector->Edit());
  }
  page->m_fileTitle->setText("edited.wav");
  EXPECT_EQ(page->SaveButton()->text(), "Save");
  QTest::mouseClick(page->SaveButton(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(RunUntil([&] { return wave && !wave->HasUnsavedChanges(); }));
  EXPECT_EQ(wave->GetFileName().qString(), folder + "/edited.wav");
  EXPECT_EQ(SoxSamples(folder + "/edited.wav").size(), size_t(wave->GetLength()) * 2);
  EXPECT_FALSE(View().isVisible());
  CloseAllDocuments();
}

// Save As MP3: the format dialog's encoding box opens the MP3 encoding
// dialog, where the user chooses 192 kbps with either encoder; the copy is
// an MP3 that ffprobe reads at that rate with the source's length, and it
// opens again as a document of that length.
namespace {
void SaveAsMp3ThroughTheEncodingDialogWith(const QString& encoder, const QString& rateEntry)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-save-as-mp3-" + encoder)).absoluteFilePath();
  const QString take = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 16 -e signed-integer", 1.0));
  QPointer<TWave> wave = OpenFiles({take});
  ASSERT_TRUE(wave);
  const int64_t frames = wave->GetLength();
  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  TBackstageSaveAsPage* page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  SettleEvents();
  {
    TScriptedModalRunner runner;
    bool encodingShown = false;
    runner.onDialog = [&](QDialog& shown) {
      if (auto* mp3 = qobject_cast<TMp3EncodingDialog*>(&shown)) {
        encodingShown = true;
        EXPECT_EQ(mp3->windowTitle(), "MP3 Encoding");
        const int encoderIndex = mp3->m_cboEncoder->findText(encoder);
        ASSERT_GE(encoderIndex, 0) << encoder.toStdString();
        mp3->m_cboEncoder->setCurrentIndex(encoderIndex);
        SettleEvents();
        mp3->m_cbr->setChecked(true);
        const int rateIndex = mp3->m_cbrType->findText(rateEntry, Qt::MatchStartsWith);
        ASSERT_GE(rateIndex, 0) << rateEntry.toStdString();
        mp3->m_cbrType->setCurrentIndex(rateIndex);
        QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
        EXPECT_TRUE(
            mp3->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-mp3-encoding-" + encoder + ".png"));
        mp3->accept();
        return;
      }
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      format->m_fileTypeBox->setCurrentIndex(format->m_fileTypeBox->findData(kFileTypeMpeg3));
      ASSERT_TRUE(format->m_encodingBox->isEnabled());
      ASSERT_TRUE(format->m_encodingBox->Edit());
      format->accept();
    };
    ASSERT_TRUE(page->m_audioFormatSelector->Edit());
    EXPECT_TRUE(encodingShown);
  }
  EXPECT_EQ(page->m_fileTitle->text(), "take.mp3");
  TScopedScriptedMessages messages;
  QTest::keyClick(page->m_fileTitle, Qt::Key_Return);
  const QString mp3 = folder + "/take.mp3";
  ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(mp3) && !View().isVisible(); }));
  SettleEvents();
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
  QProcess probe;
  probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,bit_rate,channels,duration_ts",
                          "-of", "default=nw=1", mp3});
  ASSERT_TRUE(probe.waitForFinished(30000));
  const QString facts = QString::fromUtf8(probe.readAllStandardOutput());
  EXPECT_TRUE(facts.contains("codec_name=mp3")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("bit_rate=192000")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("channels=2")) << facts.toStdString();
  CloseAllDocuments();
  QPointer<TWave> opened = OpenFiles({mp3});
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetLength(), frames) << "the LAME tag gives back the source's length";
  CloseAllDocuments();
}
} // namespace

TEST(BackstagePageScenarios, SaveAsMp3ThroughTheEncodingDialog)
{
  SaveAsMp3ThroughTheEncodingDialogWith(QStringLiteral("Fraunhofer"), QStringLiteral("192 kbps"));
}

// The same with LAME, which the program loads from the distribution and
// drives through its own stream layer.
TEST(BackstagePageScenarios, SaveAsMp3WithLameThroughTheEncodingDialog)
{
  SaveAsMp3ThroughTheEncodingDialogWith(QStringLiteral("Lame"),
                                        QStringLiteral("192 kbps -- 44100 Hz -- Stereo"));
}

// Save As MP3 of a 96 kHz file: MP3 holds no such rate, and the user reads
// which file was not saved and why, as for a codec inside a Wave file;
// nothing is written.
TEST(BackstagePageScenarios, SaveAsMp3AtARateMp3DoesNotHoldSaysWhy)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-save-as-mp3-96k")).absoluteFilePath();
  const QString take = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 16 -e signed-integer", 0.5, 96000));
  QPointer<TWave> wave = OpenFiles({take});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetSampleRate(), 96000);
  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  TBackstageSaveAsPage* page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& shown) {
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      format->m_fileTypeBox->setCurrentIndex(format->m_fileTypeBox->findData(kFileTypeMpeg3));
      format->accept();
    };
    ASSERT_TRUE(page->m_audioFormatSelector->Edit());
  }
  EXPECT_EQ(page->m_fileTitle->text(), "take.mp3");
  TScopedScriptedMessages messages;
  QTest::keyClick(page->m_fileTitle, Qt::Key_Return);
  ASSERT_TRUE(RunUntil([&] { return !messages->Shown().isEmpty(); }));
  SettleEvents();
  ASSERT_EQ(messages->Shown().size(), 1) << messages->Shown().join('|').toStdString();
  const QString shown = messages->Shown().first();
  EXPECT_TRUE(shown.contains(folder + "/take.mp3")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("MP3")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("does not hold a sample rate of 96000 Hz")) << shown.toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder + "/take.mp3"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"take.wav"}) << "nothing is left";
  CloseAllDocuments();
}

// Save As AAC: the format dialog's encoding box opens the AAC encoding
// dialog, where the user chooses MPEG-4 at 192 kbps; the copy is an .m4a
// that ffprobe reads as AAC-LC at about that rate, and it opens again as a
// document of the source's length.
TEST(BackstagePageScenarios, SaveAsAacThroughTheEncodingDialog)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-save-as-aac")).absoluteFilePath();
  const QString take = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 16 -e signed-integer", 1.0));
  QPointer<TWave> wave = OpenFiles({take});
  ASSERT_TRUE(wave);
  const int64_t frames = wave->GetLength();
  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  TBackstageSaveAsPage* page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  SettleEvents();
  {
    TScriptedModalRunner runner;
    bool encodingShown = false;
    runner.onDialog = [&](QDialog& shown) {
      if (auto* aac = qobject_cast<TAacEncodingDialog*>(&shown)) {
        encodingShown = true;
        EXPECT_EQ(aac->windowTitle(), "AAC Encoding");
        aac->m_container->setCurrentIndex(aac->m_container->findText("MPEG-4"));
        aac->m_cbr->click();
        aac->m_cbrType->setCurrentIndex(aac->m_cbrType->findText("192 kbps"));
        QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
        EXPECT_TRUE(aac->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-aac-encoding.png"));
        aac->accept();
        return;
      }
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      format->m_fileTypeBox->setCurrentIndex(format->m_fileTypeBox->findData(kFileTypeAac));
      ASSERT_TRUE(format->m_encodingBox->isEnabled());
      ASSERT_TRUE(format->m_encodingBox->Edit());
      format->accept();
    };
    ASSERT_TRUE(page->m_audioFormatSelector->Edit());
    EXPECT_TRUE(encodingShown);
  }
  EXPECT_EQ(page->m_fileTitle->text(), "take.m4a");
  TScopedScriptedMessages messages;
  QTest::keyClick(page->m_fileTitle, Qt::Key_Return);
  const QString m4a = folder + "/take.m4a";
  ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(m4a) && !View().isVisible(); }));
  SettleEvents();
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
  QProcess probe;
  probe.start("ffprobe",
              {"-v", "error", "-show_entries", "stream=codec_name,profile,bit_rate,channels,sample_rate",
               "-of", "default=nw=1", m4a});
  ASSERT_TRUE(probe.waitForFinished(30000));
  const QString facts = QString::fromUtf8(probe.readAllStandardOutput());
  EXPECT_TRUE(facts.contains("codec_name=aac")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("profile=LC")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("channels=2")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("sample_rate=44100")) << facts.toStdString();
  const double kbps = facts.section("bit_rate=", 1).section('\n', 0, 0).toDouble() / 1000;
  EXPECT_NEAR(kbps, 192, 48) << facts.toStdString();
  CloseAllDocuments();
  QPointer<TWave> opened = OpenFiles({m4a});
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetLength(), frames) << "the edit list gives back the source's length";
  CloseAllDocuments();
}

// The Save All entry of the backstage saves every modified file.
TEST(BackstagePageScenarios, SaveAllSavesEveryModifiedFile)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-save-all")).absoluteFilePath();
  QList<QPointer<TWave>> waves;
  for (const QString name : {"one.wav", "two.wav"}) {
    ASSERT_TRUE(MakeToneFile(folder + "/" + name, 1, "-b 16 -e signed-integer", 1.0));
    waves << OpenFiles({folder + "/" + name});
    ASSERT_TRUE(waves.last());
    CutAPartOfTheActiveFile();
    ASSERT_TRUE(waves.last()->HasUnsavedChanges());
  }
  // The file group's "Save Modified Files" shows the page on every kind.
  {
    std::unique_ptr<QMenu> menu(
        BuildFileGroupMenu(&MainWindow(), *TProject::Instance().ActiveFileGroup(), false));
    QAction* saveModified = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == "Save Modified Files")
        saveModified = action;
    ASSERT_TRUE(saveModified && saveModified->isEnabled());
    // What choosing the entry runs (the menu runs its own event loop).
    CarryOutFileGroupEntry(saveModified->data().toInt(), *TProject::Instance().ActiveFileGroup(),
                           &MainWindow());
  }
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAllPage>(kBackstageSaveAll) != nullptr; }));
  EXPECT_TRUE(ShownPage<TBackstageSaveAllPage>(kBackstageSaveAll)->m_all->isChecked());
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));

  ASSERT_TRUE(Commands().TriggerAction("ActToggleBackstageView"));
  ASSERT_TRUE(RunUntil([] { return View().isVisible(); }));
  QToolButton* entry = View().PageButton(View().Page(kBackstageSaveAll));
  ASSERT_TRUE(entry && entry->isEnabled());
  QTest::mouseClick(entry, Qt::LeftButton);
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAllPage>(kBackstageSaveAll) != nullptr; }));
  TBackstageSaveAllPage* page = ShownPage<TBackstageSaveAllPage>(kBackstageSaveAll);
  SettleEvents();
  int listed = 0;
  for (int g = 0; g < page->m_files->topLevelItemCount(); ++g)
    listed += page->m_files->topLevelItem(g)->childCount();
  EXPECT_EQ(listed, 2);
  // The selected tab (the file opened last) comes checked; the user checks the other.
  EXPECT_EQ(page->CheckedKeys().size(), 1);
  for (int g = 0; g < page->m_files->topLevelItemCount(); ++g)
    for (int i = 0; i < page->m_files->topLevelItem(g)->childCount(); ++i)
      page->m_files->topLevelItem(g)->child(i)->setCheckState(0, Qt::Checked);
  SettleEvents();
  EXPECT_EQ(page->CheckedKeys().size(), 2);
  EXPECT_TRUE(page->m_wavesOnly->isChecked()) << "the kind follows the selected tab";
  KeepPicture("wiring-backstage-save-all");
  QTest::mouseClick(page->m_save, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(RunUntil([&] { return !waves[0]->HasUnsavedChanges() && !waves[1]->HasUnsavedChanges(); }));
  EXPECT_FALSE(View().isVisible());
  for (const QPointer<TWave>& wave : waves)
    EXPECT_EQ(SoxSamples(wave->GetFileName().qString()).size(), size_t(wave->GetLength()));
  CloseAllDocuments();
}

namespace {

QToolButton* EntryButton(TBackstageOptionsPage* page, int subPage)
{
  for (QToolButton* button : page->findChildren<QToolButton*>())
    if (button->defaultAction() == page->EntryAction(subPage))
      return button;
  ADD_FAILURE() << "no button for the sub-page " << subPage;
  return nullptr;
}

void ClickBox(QAbstractButton* box)
{
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Puts the folders and the peak files' place back whatever the scenario did.
struct TDefaultFoldersAtTheEnd
{
  ~TDefaultFoldersAtTheEnd()
  {
    ChooseCentralFolder(ECentralFolder::kViewSettings, QString());
    ChooseCentralFolder(ECentralFolder::kPeakFiles, QString());
    PeakFilePreferences().centralFolder = false;
  }
};

} // namespace

// File > Preferences... shows the page with its navigator; each entry
// embeds its dialog, or says that it is still to come.
TEST(BackstagePageScenarios, ThePreferencesPageShowsItsPages)
{
  ShowMainWindowAt({1280, 800});
  ASSERT_TRUE(Commands().TriggerAction("ActEditPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageOptionsPage>(kBackstagePreferences) != nullptr; }));
  TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
  ASSERT_TRUE(page->Adapter());
  EXPECT_EQ(page->Adapter()->Dialog()->windowTitle(), "Global preferences");

  QToolButton* audioFiles = EntryButton(page, kSubPageWavePreferences);
  ASSERT_TRUE(audioFiles);
  QTest::mouseClick(audioFiles, Qt::LeftButton);
  ASSERT_TRUE(RunUntil(
      [&] { return page->Adapter() && qobject_cast<TWavePreferencesDialog*>(page->Adapter()->Dialog()); }));
  KeepPicture("wiring-backstage-preferences");
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));
}

// File > Audio Montage Editing... opens the Preferences page on its montage
// section, the montage colours.
TEST(BackstagePageScenarios, TheFileMenuOpensTheMontagePreferences)
{
  ShowMainWindowAt({1280, 800});
  QAction* entry = FileMenuEntry(QStringLiteral("Audio Montage Editing..."));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  ASSERT_TRUE(RunUntil([] {
    TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
    return page && page->Adapter() && qobject_cast<TMontageColorDialog*>(page->Adapter()->Dialog());
  }));
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));
}

// The peak files and the companion files of the view settings go where the
// user chose: the peak folder through the audio files preferences' "Edit..."
// button, the other in the Preferences page's Folders section.
TEST(BackstagePageScenarios, ThePeakAndViewSettingsFilesGoToTheFoldersTheUserChose)
{
  const TDefaultFoldersAtTheEnd restore;
  const QString music = NewFolder("folder-preferences-music");
  const QString peaks = NewFolder("folder-preferences-peaks");
  const QString views = NewFolder("folder-preferences-views");
  const QString path = music + "/tone.wav";
  // Long enough that the view draws it from its peak file.
  ASSERT_TRUE(MakeToneFile(path, 1, "-b 16 -e signed-integer", 60.0));
  ShowMainWindowAt({1280, 800});
  ASSERT_TRUE(Commands().TriggerAction("ActEditPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageOptionsPage>(kBackstagePreferences) != nullptr; }));
  TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);

  QTest::mouseClick(EntryButton(page, kSubPageWavePreferences), Qt::LeftButton);
  ASSERT_TRUE(RunUntil(
      [&] { return page->Adapter() && qobject_cast<TWavePreferencesDialog*>(page->Adapter()->Dialog()); }));
  auto* audioFiles = qobject_cast<TWavePreferencesDialog*>(page->Adapter()->Dialog());
  audioFiles->m_tabs->setCurrentWidget(audioFiles->m_filePage);
  SettleEvents();
  ASSERT_FALSE(audioFiles->m_editPeakPath->isEnabled()) << "peak files lie beside their audio files";
  ClickBox(audioFiles->m_peakIndependant);
  ASSERT_TRUE(audioFiles->m_editPeakPath->isEnabled());
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* folders = qobject_cast<TFolderPreferencesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(folders, nullptr);
    const TFolderPreferencesDialog::TFolderRow& row = folders->Row(ECentralFolder::kPeakFiles);
    ClickBox(row.useDefault);
    ASSERT_TRUE(FocusForTyping(*row.folder->LineEdit()));
    TypeIntoFocus(peaks);
    QTest::mouseClick(folders->ButtonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    answered = true;
  });
  QTest::mouseClick(audioFiles->m_editPeakPath, Qt::LeftButton);
  ASSERT_TRUE(answered);
  EXPECT_EQ(ChosenCentralFolder(ECentralFolder::kPeakFiles), peaks + "/");

  QTest::mouseClick(EntryButton(page, kSubPageFolders), Qt::LeftButton);
  ASSERT_TRUE(RunUntil(
      [&] { return page->Adapter() && qobject_cast<TFolderPreferencesDialog*>(page->Adapter()->Dialog()); }));
  EXPECT_TRUE(PeakFilePreferences().centralFolder) << "leaving the audio files kept their edit";
  auto* folders = qobject_cast<TFolderPreferencesDialog*>(page->Adapter()->Dialog());
  EXPECT_FALSE(folders->ButtonBox()->isVisible());
  EXPECT_EQ(folders->Row(ECentralFolder::kPeakFiles).folder->GetFolder(), peaks) << "shown as chosen";
  const TFolderPreferencesDialog::TFolderRow& row = folders->Row(ECentralFolder::kViewSettings);
  ASSERT_TRUE(row.useDefault->isChecked());
  ClickBox(row.useDefault);
  ASSERT_TRUE(FocusForTyping(*row.folder->LineEdit()));
  TypeIntoFocus(views);
  KeepPicture("wiring-backstage-folder-preferences");
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));
  EXPECT_EQ(ChosenCentralFolder(ECentralFolder::kViewSettings), views + "/");

  const QString key = TAppSettings::MementoFolderKey(TFileName(path).GetPath());
  ASSERT_TRUE(OpenFiles({path}));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo::exists(peaks + "/" + key + "/tone.gpk"); }));
  PressKeys(QKeySequence("Ctrl+W"));
  ASSERT_TRUE(RunUntil([&] { return !TDocManager::Instance().FindDocument(TFileName(path)); }));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo::exists(views + "/" + key + "/tone.wav.wvs"); }));
  EXPECT_FALSE(QFileInfo::exists(TAppSettings::GetMementoFolder(TFileName(path).GetPath()) + "tone.gpk"));
  EXPECT_EQ(QDir(music).entryList(QDir::Files), QStringList{"tone.wav"}) << "nothing beside the file";
}

// Options > Remote Devices... embeds the devices page: the first slot is
// switched on and off with its Active box, its ports come from the
// computer's MIDI ports (the outputs end with "Unused"), and the map area
// waits for an active device.
TEST(BackstagePageScenarios, TheRemoteDevicesPageSwitchesTheFirstDeviceOnAndOff)
{
  ShowMainWindowAt({1280, 800});
  ASSERT_TRUE(Commands().TriggerAction("ActRemoteControlDevices"));
  ASSERT_TRUE(RunUntil([] {
    TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
    return page && page->Adapter() && qobject_cast<TRemoteControlDevicesDialog*>(page->Adapter()->Dialog());
  }));
  QWidget* dialog = ShownPage<TBackstageOptionsPage>(kBackstagePreferences)->Adapter()->Dialog();
  EXPECT_TRUE(ShownPage<TBackstageOptionsPage>(kBackstagePreferences)->NotYetText().isEmpty());
  auto* active = dialog->findChild<QCheckBox*>("m_active");
  auto* in = dialog->findChild<QComboBox*>("m_midiIn");
  auto* out = dialog->findChild<QComboBox*>("m_midiOut");
  ASSERT_TRUE(active && in && out);
  ASSERT_GE(out->count(), 1);
  EXPECT_EQ(out->itemText(out->count() - 1), "Unused");
  EXPECT_EQ(out->itemData(out->count() - 1).toString(), "");
  TMidiDeviceEntry* entry = MidiDeviceEntries::FindMidiDeviceEntry("midiControlDevice1");
  ASSERT_TRUE(entry) << "the ten slots are made when the settings hold none";
  const bool wasActive = entry->active;

  QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(8, active->height() / 2));
  EXPECT_EQ(entry->active, !wasActive);
  EXPECT_EQ(in->isEnabled(), entry->active);
  if (!wasActive)
    KeepPicture("wiring-remote-devices");
  QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(8, active->height() / 2));
  EXPECT_EQ(entry->active, wasActive);
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));
}

// A controller's loop button reaches the transport's loop command, and the
// loop's state is what its light is sent. No MIDI port is there to press
// it on, so the button's parameter is changed as a control's event changes
// it.
TEST(BackstagePageScenarios, ARemoteLoopButtonSwitchesTheTransportsLoop)
{
  ShowMainWindowAt({1280, 800});
  TRemoteControlManager* manager = RemoteControlManager();
  ASSERT_TRUE(manager);
  TControllableParameter* loop = manager->FindParameter({"Global", "LoopPlayback", 0});
  ASSERT_TRUE(loop) << "the built-in parameters are registered once the window is laid out";
  TAction* loopCommand = Commands().Find("ActLoop");
  ASSERT_TRUE(loopCommand);
  const auto loopIsOn = [&] {
    Commands().UpdateActions({"ActLoop"});
    return loopCommand->isChecked();
  };
  const bool before = loopIsOn();
  loop->OnAbsoluteChange(1.0);
  ASSERT_TRUE(RunUntil([&] { return loopIsOn() != before; }));
  EXPECT_EQ(loop->GetValue(), before ? 0.0 : 1.0) << "the light shows the loop's state";
  loop->OnAbsoluteChange(1.0);
  ASSERT_TRUE(RunUntil([&] { return loopIsOn() == before; }));
}

// The audio connections' Release Driver group sets when the device is let
// go: OK keeps it in the current connection.
TEST(BackstagePageScenarios, TheReleaseDriverChoiceOfTheAudioConnectionsIsKeptByOk)
{
  ShowMainWindowAt({1280, 800});
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  const int saved = config.m_releaseMode;
  QWidget* dialog = OpenAudioConnectionsPage();
  ASSERT_TRUE(dialog);
  dialog->findChild<QTabWidget*>("m_tabs")->setCurrentIndex(2);
  auto* group = dialog->findChild<QGroupBox*>("m_releaseDriver");
  ASSERT_TRUE(group);
  group->setChecked(true);
  QTest::mouseClick(dialog->findChild<QRadioButton*>("m_releaseDriverWhenAppNotActive"), Qt::LeftButton, {},
                    QPoint(5, 5));
  KeepPicture("wiring-audio-connections-release-driver");
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
  EXPECT_TRUE(RunUntil([] { return !View().isVisible(); }));
  EXPECT_EQ(config.m_releaseMode, 1) << "released while in the background";
  config.m_releaseMode = saved;
}

namespace {

// Opens the Preferences page's Shortcuts section through its command and
// answers its editor once shown; null, and a failure, otherwise.
TCustomizeShortcutDialog* OpenShortcutEditor()
{
  EXPECT_TRUE(Commands().TriggerAction("ActEditShortcuts"));
  const auto shown = [] {
    TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
    return page && page->Adapter() ? qobject_cast<TCustomizeShortcutDialog*>(page->Adapter()->Dialog())
                                   : nullptr;
  };
  EXPECT_TRUE(RunUntil([&] { return shown() != nullptr; }));
  return shown();
}

// Chooses the command's row in the editor, tries the key of the main
// window's command `taken` (refused, naming that command), then binds `mine`.
void BindAfterARefusal(TCustomizeShortcutDialog& dialog, QTreeWidgetItem* row, const char* taken,
                       const QKeySequence& mine)
{
  dialog.Tree()->setCurrentItem(row);
  dialog.Tree()->scrollToItem(row);
  const QKeySequence used = Command(taken)->shortcut();
  ASSERT_FALSE(used.isEmpty()) << taken;
  dialog.KeyEdit()->setKeySequence(used);
  EXPECT_FALSE(dialog.AssignButton()->isEnabled()) << taken;
  const QString refusal = dialog.ConflictLabel()->text();
  EXPECT_TRUE(refusal.startsWith("The shortcut ") &&
              refusal.contains(Command(taken)->text().remove(QLatin1Char('&'))))
      << refusal.toStdString();
  dialog.KeyEdit()->setKeySequence(mine);
  ASSERT_TRUE(dialog.AssignButton()->isEnabled());
  QTest::mouseClick(dialog.AssignButton(), Qt::LeftButton);
  EXPECT_EQ(row->text(1), mine.toString(QKeySequence::NativeText));
}

} // namespace

// Customize Commands shows every command with its keys in the preferences;
// a key that another command has is refused with its name, and a key the
// user gives a command runs it from then on (and is kept for the next run).
TEST(BackstagePageScenarios, AKeyGivenToACommandInTheShortcutEditorRunsIt)
{
  ShowMainWindowAt({1280, 800});
  const QString path = QFileInfo(NewFolder("backstage-shortcuts")).absoluteFilePath() + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  TCustomizeShortcutDialog* dialog = OpenShortcutEditor();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(
      ShownPage<TBackstageOptionsPage>(kBackstagePreferences)->EntryAction(kSubPageShortcuts)->isChecked());
  QTreeWidgetItem* silence = dialog->FindCommand("ActSilence");
  ASSERT_TRUE(silence);
  EXPECT_TRUE(dialog->FindCommand("ActUndo")) << "the main window's commands";
  const QKeySequence mine(int(Qt::CTRL) | int(Qt::ALT) | Qt::Key_F9);
  BindAfterARefusal(*dialog, silence, "ActUndo", mine);
  EXPECT_EQ(Command("ActSilence")->shortcut(), mine);
  KeepPicture("wiring-backstage-shortcuts");
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));

  PressKeys(mine);
  EXPECT_TRUE(RunUntil([] {
    auto* silenceDialog = MainWindow().findChild<QWidget*>(QStringLiteral("Silence"));
    return silenceDialog && silenceDialog->isVisible();
  })) << "the key runs the command";
  EXPECT_EQ(TUserShortcuts::Find(Commands().Name(), "ActSilence"), QList<QKeySequence>{mine}) << "kept";
  ASSERT_TRUE(TUserShortcuts::Reset(Commands(), "ActSilence"));
  if (auto* silenceDialog = MainWindow().findChild<QWidget*>(QStringLiteral("Silence")))
    silenceDialog->close();
  CloseAllDocuments();
}

// The shortcut editor lists the main window's numbered commands with their
// family's keys; a key given to one activates its file tab from then on.
TEST(BackstagePageScenarios, AKeyGivenToANumberedCommandActivatesItsFileTab)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = QFileInfo(NewFolder("backstage-numbered-shortcuts")).absoluteFilePath();
  const QString first = folder + "/first.wav";
  const QString second = folder + "/second.wav";
  ASSERT_TRUE(MakeToneFile(first, 1, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(MakeToneFile(second, 1, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(OpenFiles({first, second}));
  ASSERT_EQ(ActiveWave()->GetFileName().qString(), second);
  TCustomizeShortcutDialog* dialog = OpenShortcutEditor();
  ASSERT_TRUE(dialog);
  const QByteArray key = CreateArgumentedKeyName("ActNumShortcutFileTab", "1");
  QTreeWidgetItem* firstTab = dialog->FindCommand(key);
  ASSERT_TRUE(firstTab);
  EXPECT_EQ(firstTab->text(0), "Activate File Tab #1");
  EXPECT_EQ(firstTab->text(1), NumericKeySequence(1, Qt::Key_F, 50).toString(QKeySequence::NativeText))
      << "shown with its family's key";
  EXPECT_TRUE(dialog->FindCommand(CreateArgumentedKeyName("ActNumShortcutSoloTrack", "99")));
  QTreeWidgetItem* category = firstTab->parent();
  ASSERT_TRUE(category);
  EXPECT_EQ(category->child(category->indexOfChild(firstTab) + 1)->text(0), "Activate File Tab #2")
      << "a family follows its numbers";
  // A key of the main window's commands would leave both doing nothing.
  const QKeySequence mine(int(Qt::CTRL) | int(Qt::ALT) | Qt::Key_F7);
  BindAfterARefusal(*dialog, firstTab, "ActSave", mine);
  KeepPicture("wiring-backstage-numbered-shortcuts");
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));

  PressKeys(mine);
  EXPECT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave()->GetFileName().qString() == first; }))
      << "the key activates the first file tab";
  EXPECT_EQ(TUserShortcuts::Find("PureShortcuts", key), QList<QKeySequence>{mine}) << "kept";
  std::unique_ptr<TActionRegistry> listed(CreatePureShortcutsRegistry());
  ASSERT_TRUE(TUserShortcuts::Reset(*listed, key));
  CloseAllDocuments();
}

// The shortcut editor lists the record window's commands under "Record
// Window" without the window being open; the key given there works the
// window's button once it shows.
TEST(BackstagePageScenarios, AKeyGivenToARecordWindowCommandWorksItsButton)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  ASSERT_FALSE(ExistingRecordDialog() && ExistingRecordDialog()->isVisible());
  TCustomizeShortcutDialog* dialog = OpenShortcutEditor();
  ASSERT_TRUE(dialog);
  QTreeWidgetItem* monitor = dialog->FindCommand("ActMonitorInput");
  ASSERT_TRUE(monitor);
  ASSERT_TRUE(monitor->parent());
  EXPECT_EQ(monitor->parent()->text(0), "Record Window");
  EXPECT_EQ(monitor->text(0), "Monitor");
  dialog->Tree()->setCurrentItem(monitor);
  dialog->Tree()->scrollToItem(monitor);
  const QKeySequence mine(int(Qt::CTRL) | int(Qt::ALT) | Qt::Key_F8);
  dialog->KeyEdit()->setKeySequence(mine);
  ASSERT_TRUE(dialog->AssignButton()->isEnabled());
  QTest::mouseClick(dialog->AssignButton(), Qt::LeftButton);
  KeepPicture("wiring-backstage-record-window-shortcuts");
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));

  TRecordDialog* recorder = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(recorder);
  ASSERT_TRUE(RunUntil([&] { return recorder->isVisible(); }));
  // Without a window manager the window does not become active by itself.
  QApplication::setActiveWindow(recorder);
  SettleEvents();
  const bool monitoring = recorder->m_ActMonitorInput->isChecked();
  QTest::keySequence(recorder, mine);
  EXPECT_TRUE(RunUntil([&] { return recorder->m_ActMonitorInput->isChecked() != monitoring; }))
      << "the key works the Monitor button";
  EXPECT_EQ(TUserShortcuts::Find("RecordingRegistry", "ActMonitorInput"), QList<QKeySequence>{mine});
  QTest::keySequence(recorder, mine);
  EXPECT_TRUE(RunUntil([&] { return recorder->m_ActMonitorInput->isChecked() == monitoring; }));
  recorder->close();
  SettleEvents();
  std::unique_ptr<TActionRegistry> listed(CreateRecordWindowActions(nullptr, true));
  ASSERT_TRUE(TUserShortcuts::Reset(*listed, "ActMonitorInput"));
}

// Options > Audio Connections shows the connections inside the page; they
// may not change while audio plays, so playback that starts takes the page
// back to "Global", and the entry is refused with a word until it stops.
TEST(BackstagePageScenarios, TheAudioConnectionsShowInThePreferencesWhileNothingPlays)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  const QString path = QFileInfo(NewFolder("backstage-audio-connections")).absoluteFilePath() + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 20.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);

  ASSERT_TRUE(Commands().TriggerAction("ActAudioStreamingSettings"));
  ASSERT_TRUE(RunUntil([] {
    TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
    return page && page->AudioConnectionsDialog() && page->AudioConnectionsDialog()->isVisible();
  }));
  TBackstageOptionsPage* page = ShownPage<TBackstageOptionsPage>(kBackstagePreferences);
  EXPECT_TRUE(qobject_cast<TAudioSettingsDialog*>(page->Adapter()->Dialog()));
  EXPECT_TRUE(page->EntryAction(kSubPageAudioConnections)->isChecked());
  KeepPicture("wiring-backstage-audio-connections");

  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  EXPECT_TRUE(RunUntil([&] {
    return page->Adapter() && qobject_cast<TMainPreferencesDialog*>(page->Adapter()->Dialog());
  })) << "playback took the page back to the global preferences";
  EXPECT_FALSE(page->AudioConnectionsDialog());
  {
    TScopedScriptedMessages messages;
    page->EntryAction(kSubPageAudioConnections)->trigger();
    SettleEvents();
    ASSERT_EQ(messages->Shown().size(), 1);
    EXPECT_EQ(
        messages->Shown().first(),
        "AutoCloseInfo: Playback, recording and monitoring must be inactive to change these parameters.");
    EXPECT_TRUE(qobject_cast<TMainPreferencesDialog*>(page->Adapter()->Dialog()));
    EXPECT_TRUE(page->EntryAction(kSubPageGeneralPreferences)->isChecked());
  }
  ASSERT_TRUE(Commands().TriggerAction("ActGlobalPlayStop"));
  ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 10));
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([] { return !View().isVisible(); }));
  CloseAllDocuments();
}

// The Recording tab of the audio connections names the device's output
// ports that input monitoring sounds on; another device chosen there opens
// at once, while the page is still shown, and Cancel leaves it chosen.
TEST(BackstagePageScenarios, ADeviceChosenInTheAudioConnectionsOpensAtOnceWithItsMonitorPorts)
{
  ShowMainWindowAt({1280, 800});
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  const QByteArray original = config.m_outputDeviceId;
  auto* dialog = qobject_cast<TAudioSettingsDialog*>(OpenAudioConnectionsPage());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->IsRefreshTimerRunning());
  dialog->findChild<QTabWidget*>("m_tabs")->setCurrentIndex(1);
  SettleEvents();
  EXPECT_TRUE(dialog->MonitorPort(0)->isVisible());
  EXPECT_FALSE(dialog->MonitorPort(2)->isVisible()) << "one stereo configuration";
  QComboBox* devices = dialog->DeviceCombo();
  ASSERT_GE(devices->count(), 2) << "the simulated devices";
  const int other = devices->currentIndex() == 0 ? 1 : 0;
  const QByteArray otherId = devices->itemData(other).toByteArray();
  devices->setCurrentIndex(other);
  EXPECT_TRUE(RunUntil([&] { return config.m_outputDeviceId == otherId && HasReadyAudioDevice(); }))
      << "the chosen device streams before OK";
  ASSERT_GT(dialog->MonitorPort(0)->count(), 1) << "the device's output ports";
  EXPECT_EQ(dialog->MonitorPort(0)->itemText(0), "Unused");
  KeepPicture("wiring-audio-connections-monitor-ports");
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Cancel),
                    Qt::LeftButton);
  EXPECT_TRUE(RunUntil([] { return !View().isVisible(); }));
  EXPECT_EQ(config.m_outputDeviceId, otherId) << "the device already streamed";
  // Back to the device the other scenarios play on.
  config.m_outputDeviceId = config.m_inputDeviceId = config.m_externalDeviceId = original;
  ApplyAudioStreamingConfig(&config);
  EXPECT_TRUE(RunUntil([] { return HasReadyAudioDevice(); }));
}

// The format dialog of Save As for a WAVE file: metadata "Specific to This
// Configuration" opens the metadata dialog from its Edit entry, and what
// the user enters there becomes the format's metadata.
TEST(BackstagePageScenarios, TheWaveMetadataEditOpensTheMetadataDialog)
{
  ShowMainWindowAt({1280, 800});
  const QString take = QFileInfo(NewFolder("backstage-metadata")).absoluteFilePath() + "/take.wav";
  ASSERT_TRUE(MakeToneFile(take, 2, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(OpenFiles({take}));
  FileMenuEntry("Save As...")->trigger();
  ASSERT_TRUE(RunUntil([] { return ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs) != nullptr; }));
  TBackstageSaveAsPage* page = ShownPage<TBackstageSaveAsPage>(kBackstageSaveAs);
  bool checked = false;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& shown) {
      if (auto* metadata = qobject_cast<TRiffMetaDataDialog*>(&shown)) {
        EXPECT_TRUE(metadata->m_tabs->isTabEnabled(0)) << "every page for a Wave format";
        metadata->m_ebuDesc->setPlainText(QStringLiteral("Format description"));
        metadata->accept();
        return;
      }
      auto* format = qobject_cast<TAudioFileFormatDialog*>(&shown);
      ASSERT_TRUE(format) << shown.metaObject()->className();
      format->m_fileTypeBox->setCurrentIndex(format->m_fileTypeBox->findData(kFileTypeWave));
      ASSERT_TRUE(QMetaObject::invokeMethod(format, "_SpecificMetaData", Q_ARG(bool, true)));
      SettleEvents(); // the box's menu opens by itself, as after the user's choice
      std::unique_ptr<TMenu> menu(format->m_metaDataBox->BuildMenu());
      QAction* edit = nullptr;
      for (QAction* action : menu->actions())
        if (action->text().startsWith("Edit"))
          edit = action;
      ASSERT_TRUE(edit) << "the Edit entry is offered";
      EXPECT_EQ(edit->text(), "Edit...");
      EXPECT_TRUE(edit->isEnabled());
      EXPECT_TRUE(format->m_metaDataBox->Edit()) << "the metadata dialog edited";
      EXPECT_TRUE(format->WorkingPreset().Metadata().contains("Format description"));
      checked = true;
      format->reject();
    };
    EXPECT_FALSE(page->m_audioFormatSelector->Edit());
  }
  EXPECT_TRUE(checked);
  View()._Hide();
  CloseAllDocuments();
}
