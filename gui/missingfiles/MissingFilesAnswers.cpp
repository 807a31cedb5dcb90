/*
 * Puts RunMissingFileDialog behind TMissingMediaFilesRequest on the shared interaction answer, so
 * that a request's links are edited in place and the dialog's true or false goes back as the
 * answer.
 */
#include "gui/missingfiles/MissingFilesAnswers.h"

#include "gui/appkit/TInteractionAnswer.h"
#include "gui/missingfiles/TMissingFileDialog.h"
#include "model/medialinks/MissingMediaFilesRequest.h"

#include <QApplication>

void AddMissingFilesEditor(TInteractionAnswer& answer)
{
  answer.SetSettingsEditor<TMissingMediaFilesRequest>([](TMissingMediaFilesRequest& request) {
    return RunMissingFileDialog(QApplication::activeWindow(), request.montageFileName, request.links);
  });
}

void InstallMissingFilesAnswers()
{
  AddMissingFilesEditor(InteractionAnswer());
}

void RemoveMissingFilesAnswers()
{
  InteractionAnswer().RemoveSettingsEditor<TMissingMediaFilesRequest>();
}
