/*
 * Registers with InteractionAnswer() an editor that shows an import request in a modal dialog and
 * takes the choices back, and unregisters it by the same request type.
 */
#include "gui/cd/CdDialogAnswers.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/cd/TMontageCdImportDialog.h"
#include "model/cd/MontageCdImport.h"

#include <QApplication>

void InstallCdDialogAnswers()
{
  InteractionAnswer().SetSettingsEditor<TMontageCdImportRequest>([](TMontageCdImportRequest& request) {
    TMontageCdImportDialog dialog(QApplication::activeWindow(), request.mode, request.ddpImage);
    dialog.SetVerifyChecksums(request.verifyChecksums);
    // Cancelling leaves the request as it came, since its fields are written after this test.
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
    request.mode = dialog.Mode();
    request.verifyChecksums = dialog.VerifyChecksums();
    return true;
  });
}

void RemoveCdDialogAnswers()
{
  InteractionAnswer().RemoveSettingsEditor<TMontageCdImportRequest>();
}
