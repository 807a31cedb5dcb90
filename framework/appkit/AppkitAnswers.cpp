/*
 * Points the overwrite-question hook at an object that outlives the call, and clears it again.
 */
#include "framework/appkit/AppkitAnswers.h"

#include "framework/appkit/OverwriteQuestion.h"

void InstallAppkitAnswers()
{
  static TOverwriteQuestion overwriteQuestion;
  g_overwriteQuestionHook.Install(&overwriteQuestion);
}

void RemoveAppkitAnswers()
{
  g_overwriteQuestionHook.Install(nullptr);
}
