#include "gui/formatdialogs/ErrorBox.h"

#include "framework/appkit/TMessageBox.h"

void ShowError(const TError& error)
{
  if (error.cancelled || error.IsSilent())
    return;
  StopMessage(error.text);
}

bool TUserQuestionAnswer::Confirm(const TUserQuestion& question)
{
  if (question.buttons == TUserQuestion::EButtons::kYesNo)
    return YesNo(question.text, {}, question.defaultYes);
  return OkCancel(question.text, {}, question.defaultYes);
}
