/*
 * Holds the hook to the interaction service and the behaviour that messages and notices have
 * unless an implementation overrides it.
 */
#include "framework/appkit/IInteraction.h"

#include "framework/appkit/TMessageBox.h"

THook<IInteraction> g_interaction("framework/appkit: questions, file choices, settings dialogs and progress");

TMessageAnswer IInteraction::ShowMessage(const TMessageRequest& request)
{
  return AnswerWithoutUser(request);
}

void IInteraction::Inform(const TNotice& notice)
{
  InfoMessage(notice.text, TMessageOption(notice.optionKey), notice.details);
}
