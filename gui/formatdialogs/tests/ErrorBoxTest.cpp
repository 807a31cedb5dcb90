/*
 * Runs the error display helpers against scripted message boxes and compares what was shown with
 * what was expected, so an error that should stay silent is caught as an extra box.
 */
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
  // Cancellation outweighs the text: this error carries "Stopped." and still adds nothing to the
  // list checked below.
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
  // The earlier stop box and "Refused." make two; the two successes added none.
  EXPECT_EQ(script->Shown().size(), 2);
  EXPECT_EQ(script->PendingSteps(), 0);
}
