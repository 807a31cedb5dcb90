/*
 * Runs TInteractionAnswer through its questions, file choices, settings requests and progress
 * display without a user. Scripted messages answer the standard boxes and file selections, and a
 * scripted modal runner hands the custom box to a callback that clicks in it. Both are local
 * objects set up before the call they serve. Settings go to an editor looked up by the request's
 * type, while progress is checked on the real window, or on its absence where there is no GUI.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TInteractionAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProgressDialog>
#include <gtest/gtest.h>

TEST(InteractionAnswer, QuestionsAreAskedInTheBoxOfTheirButtons)
{
  TInteractionAnswer answer;
  const struct
  {
    TQuestion::EButtons buttons;
    EMessageKind kind;
    TMessageButton pressed;
    bool confirmed;
  } cases[] = {
      {TQuestion::EButtons::kOkCancel, EMessageKind::kOkCancel, kMessageOk, true},
      {TQuestion::EButtons::kOkCancel, EMessageKind::kOkCancel, kMessageCancel, false},
      {TQuestion::EButtons::kYesNo, EMessageKind::kYesNo, kMessageYes, true},
      {TQuestion::EButtons::kYesNo, EMessageKind::kYesNo, kMessageNo, false},
  };
  for (const auto& c : cases) {
    // A new script for each case, so a step left over from one case cannot answer the next.
    TScopedScriptedMessages script;
    script->Expect(c.kind, "Paste anyway?", c.pressed);
    EXPECT_EQ(answer.Ask({"Paste anyway?", c.buttons, true}), c.confirmed) << int(c.pressed);
    // A refusal alone proves little: false would also come back if no box had been asked. No step
    // left over shows that the box was reached.
    EXPECT_EQ(script->PendingSteps(), 0);
    EXPECT_TRUE(script->Unexpected().isEmpty());
  }
}

// A question with buttons of its own: Enter presses the default, and only
// the first button says yes.
TEST(InteractionAnswer, CustomButtonsAnswerYesOnlyForTheFirst)
{
  TInteractionAnswer answer;
  for (const bool pressFirst : {true, false}) {
    TScriptedModalRunner runner;
    QStringList texts;
    // The callback must be set before Ask, which returns only once the box has been answered.
    runner.onDialog = [&](QDialog& box) {
      for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        texts << button->text();
        // The loop goes on after the click, so both texts are gathered whichever button is
        // pressed.
        if (button->text() == (pressFirst ? "Replace" : "Keep"))
          button->click();
      }
    };
    EXPECT_EQ(answer.Ask({"Replace it?", TQuestion::EButtons::kCustom, false, {"Replace", "Keep"}}),
              pressFirst);
    EXPECT_EQ(runner.dialogs, 1);
    EXPECT_TRUE(texts.contains("Replace") && texts.contains("Keep")) << texts.join(',').toStdString();
  }
}

TEST(InteractionAnswer, FileChoicesGoThroughTheFileSelection)
{
  TInteractionAnswer answer;
  TScopedScriptedMessages script;
  script->ExpectFiles(EMessageKind::kSaveFile, "Export", {"/tmp/out.wav"});
  // An empty list scripts a cancelled selection. The two steps stand in the order of the two
  // ChooseFiles calls below.
  script->ExpectFiles(EMessageKind::kOpenFiles, "Import", {});
  EXPECT_EQ(answer.ChooseFiles({TFileChoice::EMode::kSave, "Export", "/tmp", {"Wave (*.wav)"}}),
            QStringList({"/tmp/out.wav"}));
  EXPECT_TRUE(answer.ChooseFiles({TFileChoice::EMode::kOpenMultiple, "Import", "/tmp", {}}).isEmpty())
      << "cancelled";
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

namespace {

class TNameRequest : public TSettingsRequest
{
public:
  QString name;
};
// Derived from TNameRequest on purpose: an editor lookup that also accepted base classes would
// find the name editor for it, and the checks below would fail.
class TOtherRequest : public TNameRequest
{
};

} // namespace

// Each request reaches the dialog registered for its own type only; one
// without a dialog is declined, as in a run without windows.
TEST(InteractionAnswer, SettingsRequestsReachTheDialogOfTheirType)
{
  TInteractionAnswer answer;
  int edits = 0;
  answer.SetSettingsEditor<TNameRequest>([&edits](TNameRequest& request) {
    ++edits;
    request.name = "edited";
    return true;
  });
  EXPECT_TRUE(answer.AnswersSettings(typeid(TNameRequest)));
  EXPECT_FALSE(answer.AnswersSettings(typeid(TOtherRequest)));
  TNameRequest named;
  EXPECT_TRUE(answer.EditSettings(named));
  EXPECT_EQ(named.name, "edited");
  TOtherRequest other;
  EXPECT_FALSE(answer.EditSettings(other));
  // The name would read "edited" if the base type's editor had run on this request.
  EXPECT_TRUE(other.name.isEmpty());
  answer.RemoveSettingsEditor<TNameRequest>();
  EXPECT_FALSE(answer.AnswersSettings(typeid(TNameRequest)));
  EXPECT_FALSE(answer.EditSettings(named));
  // Of the three EditSettings calls only the first ran the editor; the other type and the removed
  // editor did not add to the count.
  EXPECT_EQ(edits, 1);
}

TEST(InteractionAnswer, ProgressShowsAModalWindowOnlyWithWindows)
{
  TInteractionAnswer answer;
  // Without a GUI the answer is a null display, and the window checks below would have nothing to
  // look at.
  if (!TApplication::HasGui()) {
    EXPECT_FALSE(answer.ShowProgress({"Saving", true}));
    return;
  }
  for (const bool canCancel : {true, false}) {
    std::unique_ptr<IProgressDisplay> display = answer.ShowProgress({"Saving", canCancel});
    ASSERT_TRUE(display);
    // The display interface does not give out its window, so it is fetched as the active modal
    // widget. This needs ShowProgress to have shown it before returning.
    auto* window = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->labelText(), "Saving");
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    display->SetDone(0.5);
    EXPECT_EQ(window->value(), window->maximum() / 2);
    if (canCancel) {
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(window->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/progress-window.png"));
    }
    // The cancel button is the one button a QProgressDialog has, so a window that cannot be
    // cancelled must have none.
    EXPECT_EQ(bool(window->findChild<QAbstractButton*>()), canCancel);
    EXPECT_FALSE(display->WasCancelled());
    if (canCancel) {
      // Cancelled last, since the check above needs a display that has not been cancelled yet.
      window->cancel();
      EXPECT_TRUE(display->WasCancelled());
    }
  }
}
