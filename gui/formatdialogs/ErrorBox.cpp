/*
 * Asks a question with Yes/No or OK/Cancel buttons, passing its default on to the box.
 */
#include "gui/formatdialogs/ErrorBox.h"

#include "framework/appkit/TMessageBox.h"

bool TUserQuestionAnswer::Confirm(const TUserQuestion& question)
{
  if (question.buttons == TUserQuestion::EButtons::kYesNo)
    return YesNo(question.text, {}, question.defaultYes);
  return OkCancel(question.text, {}, question.defaultYes);
}
