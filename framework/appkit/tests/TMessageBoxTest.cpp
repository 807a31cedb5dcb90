/*
 * Checks what the message box helpers return and what reaches whoever answers them. Most tests
 * install a script whose steps match a box by kind and a piece of its text; one installs a
 * TFakeInteraction instead, so the whole request can be inspected. Remembered "do not show again"
 * answers and the run state's user interface flag outlive a test, so the tests that use them set
 * them back. The last test covers the same token replacement through an installed translator.
 */
#include "framework/appkit/TMessageBox.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/TTranslator.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "framework/runtime/TAppRunState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(TMessageBox, ScriptAnswersBoxesInOrderAndRecordsUnexpectedOnes)
{
  TScopedScriptedMessages script;
  // Both scripted answers are the opposite of the call's default, so the results can only come
  // from the script: OkCancel defaults to OK and gets Cancel, YesNo is given No as default and
  // gets Yes.
  script->Expect(EMessageKind::kOkCancel, "proceed", kMessageCancel);
  script->Expect(EMessageKind::kYesNo, "replace", kMessageYes);
  EXPECT_FALSE(OkCancel("Do you want to proceed?"));
  EXPECT_TRUE(YesNo("Do you want to replace it?", {}, false));
  EXPECT_TRUE(script->Unexpected().isEmpty());

  // Not in the script: recorded and answered with the default button.
  EXPECT_FALSE(YesNo("Overwrite?", {}, false));
  // Without a third argument the default is OK, hence true; the explicit false above made No the
  // default.
  EXPECT_TRUE(OkCancel("Continue?"));
  EXPECT_EQ(script->Unexpected(), QStringList({"YesNo: Overwrite?", "OkCancel: Continue?"}));
}

TEST(TMessageBox, TextsShowTheProgramName)
{
  TScopedScriptedMessages script;
  // The step holds the expanded name, so it matches only if the token is replaced before the
  // script sees the text.
  script->Expect(EMessageKind::kStop, "Sonmira Quenby cannot");
  StopMessage("$APP_NAME$ cannot detect the drive.");
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("|").toStdString();
  EXPECT_EQ(script->Shown(), QStringList({"Stop: Sonmira Quenby cannot detect the drive."}));
}

// A failed operation's result shows its text; a silent or cancelled one
// shows nothing.
TEST(TMessageBox, ShowErrorShowsTheTextOfAFailureOnly)
{
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "could not be saved");
  TError failed;
  failed.text = "The file \"/music/a.wav\" could not be saved (No space left on device).";
  ShowError(failed);
  // The single step is used up by now, so a box for either of the next two errors would be listed
  // as unexpected.
  TError silent;
  ShowError(silent);
  TError cancelled = TError::Cancelled();
  // The text is set so that only the cancelled state, not an empty text, can explain why nothing
  // shows.
  cancelled.text = "ignored";
  ShowError(cancelled);
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("|").toStdString();
  EXPECT_EQ(script->Shown(), QStringList({"Stop: " + failed.text}));
}

// A success may carry warnings (metadata that could not be completed after
// the audio was written): they are shown as exclamations, after the error of
// a failure.
TEST(TMessageBox, OkElseShownShowsTheWarningsOfASuccessAndOfAFailure)
{
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kExclam, "tags");
  // The failed status must show its error before its warning; the other way round would not fit
  // these steps.
  script->Expect(EMessageKind::kStop, "could not be saved");
  script->Expect(EMessageKind::kExclam, "markers");
  TStatus saved;
  saved.AddWarning("The tags of \"/music/a.wav\" could not be completed.");
  saved.AddWarning(QString()); // no text, no warning
  EXPECT_TRUE(OkElseShown(saved));
  TError error;
  error.text = "The file \"/music/b.wav\" could not be saved (Permission denied).";
  TStatus failed(error);
  failed.AddWarning("The markers of \"/music/b.wav\" were not written.");
  EXPECT_FALSE(OkElseShown(failed));
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join("|").toStdString();
  // Unexpected() only reveals surplus boxes; a warning that was never shown would leave its step
  // pending here.
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_EQ(script->Shown().size(), 3);
}

TEST(TMessageBox, DoNotShowAgainIsRememberedUntilReset)
{
  // Clears answers remembered earlier, which would silence the boxes scripted below.
  ResetMessageBoxOptions();
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kInfo, "drive", kMessageOk, /*doNotShowAgain*/ true);
  script->Expect(EMessageKind::kYesNo, "Keep", kMessageNo, true);
  InfoMessage("No drive", TMessageOption("NoReadCdrDevice"));
  InfoMessage("No drive", TMessageOption("NoReadCdrDevice")); // silenced
  // YesNo's own default is Yes, so the second false can only be the remembered No.
  EXPECT_FALSE(YesNo("Keep?", TMessageOption("KeepAnswer")));
  EXPECT_FALSE(YesNo("Keep?", TMessageOption("KeepAnswer"))); // remembered "no", not shown
  EXPECT_EQ(script->Shown().size(), 2);

  ResetMessageBoxOptions();
  // The first two steps are used up, so the box that returns after the reset needs a new one.
  script->Expect(EMessageKind::kInfo, "drive");
  InfoMessage("No drive", TMessageOption("NoReadCdrDevice"));
  EXPECT_EQ(script->Shown().size(), 3);
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

TEST(TMessageBox, WithoutUserInterfaceBoxesAnswerTheirDefault)
{
  // Neither a script nor a fake is installed here: the answers are the defaults passed in, false
  // and then true. The flag must go back to true at the end, because the next test expects its
  // boxes to reach the interaction service.
  TAppRunState::SetHasGui(false);
  EXPECT_FALSE(OkCancel("Proceed?", {}, false));
  EXPECT_TRUE(YesNo("Proceed?", {}, true));
  ExclamMessage("Logged, not shown");
  AutoCloseMessage_Info("Saved", 10);
  TAppRunState::SetHasGui(true);
}

// The boxes are the windows' own: with a user interface every message goes
// to the interaction service, which answers it (with its "do not show
// again" tick); without one the service is not asked.
TEST(TMessageBox, WithAUserInterfaceTheInteractionServiceShowsTheBox)
{
  ResetMessageBoxOptions();
  TFakeInteraction interaction;
  interaction.messageAnswers << TMessageAnswer{kMessageNo, true, {}};
  EXPECT_FALSE(YesNo("Replace $APP_NAME$'s file?", TMessageOption("ReplaceAnswer")));
  ASSERT_EQ(interaction.messages.size(), 1);
  EXPECT_EQ(interaction.messages[0].kind, EMessageKind::kYesNo);
  EXPECT_EQ(interaction.messages[0].text, "Replace Sonmira Quenby's file?");
  EXPECT_EQ(interaction.messages[0].optionKey, "ReplaceAnswer");
  EXPECT_EQ(interaction.messages[0].defaultButton, kMessageYes);
  // The answer queue is empty, and the fake would then reply with the default, Yes; false
  // therefore shows that the ticked No was remembered.
  EXPECT_FALSE(YesNo("Replace it?", TMessageOption("ReplaceAnswer"))); // remembered, not shown
  EXPECT_EQ(interaction.messages.size(), 1);

  // PresentMessage takes a complete request and returns the complete answer, so chosen files come
  // back as well as the button.
  TMessageRequest choice;
  choice.kind = EMessageKind::kOpenFiles;
  choice.text = "Open";
  interaction.messageAnswers << TMessageAnswer{kMessageOk, false, {"/a.wav"}};
  EXPECT_EQ(PresentMessage(choice).files, QStringList({"/a.wav"}));

  TAppRunState::SetHasGui(false);
  EXPECT_TRUE(OkCancel("Proceed?"));
  TAppRunState::SetHasGui(true);
  // The two are the first YesNo and the file request; OkCancel added none although the fake was
  // still installed.
  EXPECT_EQ(interaction.messages.size(), 2);
  ResetMessageBoxOptions();
}

TEST(TTranslator, ReplacesTokensAlsoWithoutATranslation)
{
  // No translation is loaded, so the source text itself must come back with its tokens replaced,
  // and unchanged when it has none.
  TTranslator translator;
  QCoreApplication::installTranslator(&translator);
  EXPECT_EQ(QCoreApplication::translate("Any", "Restart $APP_NAME$ with $CtrlKey$"),
            "Restart Sonmira Quenby with Ctrl");
  EXPECT_EQ(QCoreApplication::translate("Any", "Plain text"), "Plain text");
  QCoreApplication::removeTranslator(&translator);
}
