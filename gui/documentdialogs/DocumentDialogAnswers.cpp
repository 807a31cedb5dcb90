#include "gui/documentdialogs/DocumentDialogAnswers.h"

#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "gui/formatdialogs/TInteractionAnswer.h"
#include "model/file/TAudioFile.h"

void AddDocumentDialogEditors(TInteractionAnswer& answer)
{
  answer.SetSettingsEditor<TSaveAsRequest>(EditSaveAsInDialog);
  answer.SetSettingsEditor<TTemplateRequest>(EditTemplateInDialog);
}

void InstallDocumentDialogAnswers()
{
  static TSpecialAudioFileQuestion specialFileQuestion;
  g_audioFileOpeningHook.Install(&specialFileQuestion);
  AddDocumentDialogEditors(InteractionAnswer());
}

void RemoveDocumentDialogAnswers()
{
  InteractionAnswer().RemoveSettingsEditor<TTemplateRequest>();
  InteractionAnswer().RemoveSettingsEditor<TSaveAsRequest>();
  g_audioFileOpeningHook.Install(nullptr);
}
