/*
 * Checks the order in which TDialog loads, commits and saves, how watched controls and the apply
 * button behave, and how file questions are answered. A dialog that logs its hooks has two
 * switches, one to refuse the commit and one to refuse applying, so each way out of accept() can
 * be followed in the log. The file selector is answered by a script, so no real file dialog is
 * needed.
 */
#include "gui/appkit/TDialog.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class TRecordingDialog : public TDialog
{
public:
  QStringList calls;
  bool commitSucceeds = true;
  bool canApply = true;

protected:
  void OnLoadConfig() override { calls << "load"; }
  // Logged even when it refuses, so an attempt to commit can be told from an accept() that never
  // got that far.
  bool CommitData() override
  {
    calls << "commit";
    return commitSucceeds;
  }
  void SaveData() override { calls << "save"; }
  void OnSaveConfig() override { calls << "saveConfig"; }
  bool CanApply() const override { return canApply; }
};

} // namespace

TEST(TDialog, LoadsOnceAndSavesOnlyAfterASuccessfulCommit)
{
  TRecordingDialog dialog;
  dialog.show();
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.calls, QStringList{"load"});

  dialog.commitSucceeds = false;
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible()); // stays open
  EXPECT_EQ(dialog.calls, QStringList({"load", "commit"}));

  dialog.commitSucceeds = true;
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  // The log runs on: the refused accept() left one commit, the second adds commit, save and
  // saveConfig in that order.
  EXPECT_EQ(dialog.calls, QStringList({"load", "commit", "commit", "save", "saveConfig"}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  TRecordingDialog cancelled;
  cancelled.show();
  cancelled.reject();
  EXPECT_EQ(cancelled.calls, QStringList{"load"});
}

TEST(TDialog, WatchedControlsMarkChangesAndTheApplyButtonFollows)
{
  TRecordingDialog dialog;
  auto* check = new QCheckBox(&dialog);
  auto* edit = new QLineEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  dialog.WatchPresetChange(check);
  dialog.WatchPresetChange(edit);
  dialog.SetApplyButton(ok);
  QSignalSpy changed(&dialog, &TDialog::SignalPresetChanged);
  check->setChecked(true);
  // QLineEdit sends textEdited only for the user's typing, not for setText(), so the signal is
  // emitted by hand.
  emit edit->textEdited("x");
  EXPECT_EQ(changed.count(), 2);

  dialog.canApply = false;
  // Changing the flag tells nobody; the button follows when the dialog asks CanApply() again.
  dialog._CheckCanApply();
  EXPECT_FALSE(ok->isEnabled());
  dialog.show();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible()); // cannot apply: OK does nothing
  EXPECT_FALSE(dialog.calls.contains("commit"));
}

TEST(TFileSelector, AnswersThroughThePresenterAndRemembersTheFolder)
{
  TScopedScriptedMessages script;
  script->ExpectFiles(EMessageKind::kOpenFiles, "Open Audio", {"/music/in/a.wav", "/music/in/b.wav"});
  // The empty list stands for a save question the user cancelled, and the selector must turn it
  // into an empty name.
  script->ExpectFiles(EMessageKind::kSaveFile, "Save", {});
  const QStringList files = TFileSelector::GetOpenFileNames(
      "Open Audio File", "TestOpen", "{wav}Wave (*.wav)|*.wav|AIFF (*.aif;*.aiff)|*.aif;*.aiff");
  EXPECT_EQ(files, QStringList({"/music/in/a.wav", "/music/in/b.wav"}));
  // The folder of the chosen files is kept under the key given with the question.
  EXPECT_EQ(TAppSettings::GetRegisteredPath("TestOpen"), "/music/in");
  EXPECT_TRUE(
      TFileSelector::GetSaveFileName("Save As", "TestOpen", "{wav}Wave (*.wav)|*.wav", "take.wav").isEmpty());
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
}
