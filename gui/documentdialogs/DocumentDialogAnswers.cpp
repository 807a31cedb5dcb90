#include "gui/documentdialogs/DocumentDialogAnswers.h"

#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "model/document/SaveAsDialogHook.h"
#include "model/document/TemplateDialogHook.h"
#include "model/file/TAudioFile.h"

void InstallDocumentDialogAnswers()
{
  static TSpecialAudioFileQuestion specialFileQuestion;
  g_audioFileOpeningHook.Install(&specialFileQuestion);
  static TSaveAsDialogAnswer saveAsDialog;
  g_saveAsDialogHook.Install(&saveAsDialog);
  static TTemplateDialogAnswer templateDialog;
  g_templateDialogHook.Install(&templateDialog);
}

void RemoveDocumentDialogAnswers()
{
  g_templateDialogHook.Install(nullptr);
  g_saveAsDialogHook.Install(nullptr);
  g_audioFileOpeningHook.Install(nullptr);
}
