#include "framework/appkit/AppkitAnswers.h"

#include "framework/appkit/DocumentViewMakers.h"
#include "framework/appkit/OverwriteQuestion.h"

void InstallAppkitAnswers()
{
  static TOverwriteQuestion overwriteQuestion;
  g_overwriteQuestionHook.Install(&overwriteQuestion);
  // Each view subsystem registers the maker of its kind's views.
  g_documentViewFactory.Install(&DocumentViewMakers());
}

void RemoveAppkitAnswers()
{
  g_documentViewFactory.Install(nullptr);
  g_overwriteQuestionHook.Install(nullptr);
}
