/*
 * Runs the montage through EvaluateRedBook and turns the outcome into a yes or no, with message
 * boxes on the way unless the caller asked for silence.
 */
#include "gui/cd/RedBookCheckCommand.h"

#include "framework/appkit/TMessageBox.h"
#include "model/cd/RedBookCheck.h"

namespace {

constexpr int kSilent = 1;

} // namespace

bool CheckRedBook(const TMontage& montage, int silent, bool showValid, bool checkRate, bool strict)
{
  const TRedBookOutcome outcome = EvaluateRedBook(montage, TRedBookRequest{checkRate, strict});
  if (!outcome.passed) {
    // A silent caller (a rendering with CD options) is never stopped by a
    // box, the CD-Text rule's included.
    if (silent != kSilent) {
      if (outcome.report == ERedBookReport::kStop)
        StopMessage(outcome.message);
      else
        ExclamMessage(outcome.message);
    }
    return false;
  }
  // Without showValid, a pass with no duplicate codes returns true unasked, and one with
  // duplicates goes on to the question; with showValid, duplicates do not hold up the result.
  if (silent == kSilent || (!showValid && outcome.duplicateIsrcs.isEmpty()))
    return true;
  if (showValid) {
    InfoMessage(outcome.summary);
    return true;
  }
  return OkCancel(outcome.summary);
}

void ShowRedBookError(const TRedBookError& error, bool dvd)
{
  const QString text = RedBookErrorText(error, dvd);
  if (!text.isEmpty())
    ExclamMessage(text);
}
