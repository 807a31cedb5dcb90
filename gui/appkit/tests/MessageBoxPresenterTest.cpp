#include "gui/appkit/MessageBoxPresenter.h"

#include "framework/appkit/tests/DocumentFixtures.h"
#include "gui/appkit/ModalRunner.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

// Each kind of box shows its buttons (a question's own text for OK), the
// "do not show again" tick where the message can be silenced, and answers
// the button pressed.
TEST(MessageBoxPresenter, TheBoxShowsTheButtonsOfItsKindAndAnswersThePressedOne)
{
  struct TCase
  {
    EMessageKind kind;
    QString okText;
    QString optionKey;
    const char* press;
    QStringList buttons;
    TMessageButton answer;
  };
  const TCase cases[] = {
      {EMessageKind::kYesNo, {}, {}, "&No", {"&No", "&Yes"}, kMessageNo},
      {EMessageKind::kOkCancel, "Continue", {}, "Continue", {"Cancel", "Continue"}, kMessageOk},
      {EMessageKind::kOkCancel, {}, "AskAgain", "Cancel", {"Cancel", "OK"}, kMessageCancel},
      {EMessageKind::kStop, {}, "StopAgain", "OK", {"OK"}, kMessageOk},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.press);
    TMessageRequest request;
    request.kind = c.kind;
    request.text = "The question";
    request.okText = c.okText;
    request.optionKey = c.optionKey;
    request.defaultButton = c.kind == EMessageKind::kYesNo ? kMessageYes : kMessageOk;
    TScriptedModalRunner runner;
    QString text;
    QStringList buttons;
    bool hasTick = false;
    runner.onDialog = [&](QDialog& dialog) {
      auto& box = static_cast<QMessageBox&>(dialog);
      text = box.text();
      for (QAbstractButton* button : box.buttons())
        buttons << button->text();
      if (QCheckBox* tick = box.checkBox()) {
        hasTick = true;
        tick->setChecked(true);
      }
      EXPECT_TRUE(PressButton(dialog, c.press));
    };
    const TMessageAnswer answer = ShowMessageBox(request);
    EXPECT_EQ(runner.dialogs, 1);
    EXPECT_EQ(text, "The question");
    buttons.sort(); // the style orders them by role
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(hasTick, !c.optionKey.isEmpty());
    EXPECT_EQ(answer.button, c.answer);
    EXPECT_EQ(answer.doNotShowAgain, !c.optionKey.isEmpty());
  }
}

// A file selection is a file dialog that starts in the folder (offering the
// file a start names) and answers the chosen file, or Cancel and no file.
TEST(MessageBoxPresenter, AFileSelectionAnswersTheChosenFileOrCancel)
{
  QTemporaryDir folder;
  const QString start = folder.filePath("Take.wav");
  TMessageRequest request;
  request.kind = EMessageKind::kSaveFile;
  request.text = "Save As";
  request.folder = start;
  request.filters = QStringList({"Wave (*.wav)"});
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    TScriptedModalRunner runner;
    QString shownFolder;
    runner.onDialog = [&](QDialog& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      shownFolder = files.directory().absolutePath();
      EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
      if (accept)
        dialog.accept();
      else
        dialog.reject();
    };
    const TMessageAnswer answer = ShowMessageBox(request);
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(answer.button, accept ? kMessageOk : kMessageCancel);
    EXPECT_EQ(answer.files, accept ? QStringList({start}) : QStringList());
  }
}
