/*
 * Drives the folder preferences dialog as a user would: a row's default box is unticked, a folder
 * goes into the field, OK is clicked, and the outcome is read back through ChosenCentralFolder and
 * the functions that name peak and companion files. The choices are shared state outside the
 * dialog, which is why the fixture clears them. Message boxes are answered from a script that has
 * to be in place before the click, since the click runs the dialog's checks and their questions to
 * the end. One test sends a choice through the settings store and back.
 */
#include "foundation/core/TAutoSetting.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/CentralFolders.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/themes/tests/ThemeFixture.h"
#include "gui/wavepreferences/TFolderPreferencesDialog.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/file/PeakFileFormat.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts and ends with both folders at their defaults.
class FolderPreferences : public TThemeFixture
{
protected:
  void SetUp() override
  {
    // The theme fixture comes up first and goes down last, so the choices are cleared while it is
    // still in place.
    TThemeFixture::SetUp();
    ResetChoices();
  }
  void TearDown() override
  {
    ResetChoices();
    TThemeFixture::TearDown();
  }
  static void ResetChoices()
  {
    // An empty folder stands for the default: ChosenCentralFolder then returns an empty string and
    // names fall back to the memento folder.
    ChooseCentralFolder(ECentralFolder::kViewSettings, QString());
    ChooseCentralFolder(ECentralFolder::kPeakFiles, QString());
  }
  static void Type(const TFolderPreferencesDialog::TFolderRow& row, const QString& folder)
  {
    // The folder field is disabled while the default box is ticked, so the box is cleared first,
    // in the order a user has to follow.
    row.useDefault->setChecked(false);
    row.folder->SetFolder(folder);
  }
  static void ClickOk(TFolderPreferencesDialog& dialog)
  {
    // click() runs the connected slots before it returns, so a test can check the outcome on the
    // next line.
    dialog.ButtonBox()->button(QDialogButtonBox::Ok)->click();
  }
};

} // namespace

TEST_F(FolderPreferences, TheChosenFoldersPlaceThePeakAndCompanionFiles)
{
  // The trailing slash lets expected names be built by concatenation. The views path has none, and
  // its choice is read back with one added.
  const QString music = TTestEnvironment::NewFolder("music") + "/";
  const QString peaks = TTestEnvironment::NewFolder("peaks") + "/";
  // A folder that is not there yet is made when the user agrees.
  const QString views = TTestEnvironment::NewFolder("views") + "/new/deeper";
  // If the folder existed, no question would be asked and the scripted answer would stay pending.
  ASSERT_FALSE(QDir(views).exists());
  TFolderPreferencesDialog dialog(nullptr, false);
  dialog.show();
  for (ECentralFolder kind : {ECentralFolder::kViewSettings, ECentralFolder::kPeakFiles}) {
    EXPECT_TRUE(dialog.Row(kind).useDefault->isChecked()) << "nothing chosen yet";
    EXPECT_FALSE(dialog.Row(kind).folder->isEnabled());
    EXPECT_EQ(dialog.Row(kind).folder->LineEdit()->placeholderText(),
              QDir::toNativeSeparators(TAppSettings::GetMementoFolder()));
  }
  Type(dialog.Row(ECentralFolder::kPeakFiles), peaks);
  Type(dialog.Row(ECentralFolder::kViewSettings), views);
  TScopedScriptedMessages messages;
  // One answer is enough, because the peaks folder exists already. Yes creates both missing
  // levels, "new" and "deeper".
  messages->Expect(EMessageKind::kYesNo, "does not exist", kMessageYes);
  ClickOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  // Zero pending steps shows that the question was really asked.
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(QDir(views).exists());

  EXPECT_EQ(ChosenCentralFolder(ECentralFolder::kPeakFiles), peaks);
  EXPECT_EQ(ChosenCentralFolder(ECentralFolder::kViewSettings), views + "/");
  const TFileName song(music + "song.wav");
  // The key comes from the audio file's folder. Below the central folder it names a subfolder,
  // giving peaks/<key>/song.gpk.
  const QString key = TAppSettings::MementoFolderKey(music);
  EXPECT_EQ(GetPeakFileName(EPeakFileKind::kAudioFile, song, true).qString(), peaks + key + "/song.gpk");
  EXPECT_EQ(GetPeakFileName(EPeakFileKind::kAudioFile, song, false).qString(), music + "song.gpk")
      << "beside the audio file unless the central folder is asked for";
  // The companion file keeps the full name and appends its extension to "song.wav", while the peak
  // file replaces "wav".
  EXPECT_EQ(TViewSettingsCompanionFile::CompanionName(song, true).qString(),
            views + "/" + key + "/song.wav." + TViewSettingsCompanionFile::kExtension);

  // Shown again as chosen; back to the default, the cache serves again.
  TFolderPreferencesDialog again(nullptr, false);
  again.show();
  EXPECT_FALSE(again.Row(ECentralFolder::kPeakFiles).useDefault->isChecked());
  // The field holds the folder without its trailing slash, hence cleanPath on the expected side.
  EXPECT_EQ(again.Row(ECentralFolder::kPeakFiles).folder->GetFolder(), QDir::cleanPath(peaks));
  again.Row(ECentralFolder::kPeakFiles).useDefault->setChecked(true);
  ClickOk(again);
  EXPECT_TRUE(ChosenCentralFolder(ECentralFolder::kPeakFiles).isEmpty());
  EXPECT_EQ(GetPeakFileName(EPeakFileKind::kAudioFile, song, true).qString(),
            TAppSettings::GetMementoFolder(music) + "song.gpk");
}

TEST_F(FolderPreferences, AFolderThatCannotTakeFilesKeepsTheDialogOpen)
{
  const QString base = TTestEnvironment::NewFolder("refused");
  // An ordinary file whose path is entered as a folder in the third case.
  QFile plain(base + "/plain.txt");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct
  {
    const char* typed;
    EMessageKind kind;
    const char* fragment;
    TMessageButton answer;
  } cases[] = {
      {"", EMessageKind::kStop, "Please enter a folder", kMessageOk},
      {"relative/peaks", EMessageKind::kStop, "whole path", kMessageOk},
      {"/plain.txt", EMessageKind::kStop, "not a folder", kMessageOk},
      {"/not/made", EMessageKind::kYesNo, "does not exist", kMessageNo},
  };
  for (const auto& c : cases) {
    // A leading slash places the entry below the test folder, so "/plain.txt" becomes base +
    // "/plain.txt". The empty and the relative entry go in as they stand.
    const QString typed = QString::fromLatin1(c.typed).startsWith('/') ? base + c.typed : c.typed;
    TFolderPreferencesDialog dialog(nullptr, false);
    dialog.show();
    Type(dialog.Row(ECentralFolder::kPeakFiles), typed);
    TScopedScriptedMessages messages;
    messages->Expect(c.kind, c.fragment, c.answer);
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible()) << c.typed;
    EXPECT_EQ(messages->PendingSteps(), 0) << c.typed;
    EXPECT_TRUE(ChosenCentralFolder(ECentralFolder::kPeakFiles).isEmpty()) << c.typed;
    dialog.reject();
  }
  // Answering No must not leave the folder behind.
  EXPECT_FALSE(QDir(base + "/not/made").exists());
}

TEST_F(FolderPreferences, TheChoicesSurviveARestartOfTheSettings)
{
  const QString root = TTestEnvironment::NewFolder("FolderSettings");
  const QString peaks = TTestEnvironment::NewFolder("kept-peaks") + "/";
  // The root and the write permission are set before the global objects are created, so that this
  // session works on the test's own folder.
  TAutoSetting::SetSettingsRoot(root);
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::CreateGlobalObjects();
  ChooseCentralFolder(ECentralFolder::kPeakFiles, peaks);
  TAutoSetting::DeleteGlobalObjects();
  // With the choice cleared in memory, the value checked below can come only from the stored
  // settings.
  ResetChoices();
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(ChosenCentralFolder(ECentralFolder::kPeakFiles), peaks);
  EXPECT_TRUE(ChosenCentralFolder(ECentralFolder::kViewSettings).isEmpty());
  // Writing is off while the second session ends, then on again. The root is cleared last so that
  // later tests do not use this folder.
  TAutoSetting::SetCanWriteSettings(false);
  TAutoSetting::DeleteGlobalObjects();
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::SetSettingsRoot(QString());
}

TEST_F(FolderPreferences, Screenshot)
{
  // QPixmap::save() does not create folders, so the target has to exist first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  ChooseCentralFolder(ECentralFolder::kPeakFiles, "/srv/audio/peaks");
  TFolderPreferencesDialog dialog(nullptr, false);
  dialog.show();
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/folder-preferences.png"));
  dialog.reject();
}
