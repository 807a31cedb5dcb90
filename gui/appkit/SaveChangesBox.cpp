/*
 * Puts the save-changes question through AskQuestion and turns the answer's index into an
 * enumerator.
 */
#include "gui/appkit/SaveChangesBox.h"

#include "gui/appkit/DocumentWindow.h"
#include "gui/appkit/QuestionBox.h"

ESaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& question)
{
  // The order of the texts fixes the cases below; index 2, also returned when the box is closed,
  // reaches the default case.
  switch (AskQuestion(parent, question, {SaveButtonText(), DontSaveButtonText(), CancelButtonText()}, 0, 2)) {
  case 0:
    return ESaveChangesAnswer::kSave;
  case 1:
    return ESaveChangesAnswer::kDontSave;
  default:
    return ESaveChangesAnswer::kCancel;
  }
}

ESaveChangesAnswer AskSaveChangesOf(const TDocument& document, const QString& question)
{
  return AskSaveChanges(WindowOfDocument(document), question);
}
