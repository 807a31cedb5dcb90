#include "gui/formatdialogs/ErrorBox.h"

#include "framework/appkit/TMessageBox.h"

#include <gtest/gtest.h>

namespace {

TError Failure(const QString& text)
{
  TError error;
  error.text = text;
  return error;
}

} // namespace

TEST(ErrorBox, AnErrorWithTextIsAStopBoxAndASilentOrCancelledOneIsNothing)
{
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "This file is already being processed.");
  ShowError(Failure("This file is already being processed."));
  ShowError(TError{});
  ShowError(TError::Cancelled());
  TError cancelledWithText = Failure("Stopped.");
  cancelledWithText.cancelled = true;
  ShowError(cancelledWithText);
  EXPECT_EQ(script->Shown(), QStringList{"Stop: This file is already being processed."});
  EXPECT_TRUE(script->Unexpected().isEmpty());

  // A result is shown only when it failed, and answers whether it succeeded.
  EXPECT_TRUE(ShowIfFailed(TStatus()));
  EXPECT_TRUE(ShowIfFailed(TResult<int>(3)));
  script->Expect(EMessageKind::kStop, "Refused.");
  EXPECT_FALSE(ShowIfFailed(TStatus(Failure("Refused."))));
  EXPECT_EQ(script->Shown().size(), 2);
  EXPECT_EQ(script->PendingSteps(), 0);
}

TEST(ErrorBox, TheModelsQuestionsAreAskedInTheBoxOfTheirButtons)
{
  TUserQuestionAnswer answer;
  const struct
  {
    TUserQuestion::EButtons buttons;
    EMessageKind kind;
    TMessageButton pressed;
    bool confirmed;
  } cases[] = {
      {TUserQuestion::EButtons::kOkCancel, EMessageKind::kOkCancel, kMessageOk, true},
      {TUserQuestion::EButtons::kOkCancel, EMessageKind::kOkCancel, kMessageCancel, false},
      {TUserQuestion::EButtons::kYesNo, EMessageKind::kYesNo, kMessageYes, true},
      {TUserQuestion::EButtons::kYesNo, EMessageKind::kYesNo, kMessageNo, false},
  };
  for (const auto& c : cases) {
    TScopedScriptedMessages script;
    script->Expect(c.kind, "Paste anyway?", c.pressed);
    EXPECT_EQ(answer.Confirm({"Paste anyway?", c.buttons, true}), c.confirmed) << int(c.pressed);
    EXPECT_EQ(script->PendingSteps(), 0);
    EXPECT_TRUE(script->Unexpected().isEmpty());
  }
}
