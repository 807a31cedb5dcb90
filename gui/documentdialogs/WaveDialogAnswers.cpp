/*
 * Each function here answers one request by running a dialog or a message box and writing the
 * outcome back into the request. The functions with a bool result return false when the user
 * cancels.
 */
#include "gui/documentdialogs/WaveDialogAnswers.h"

#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/documentdialogs/TWaveTemplateDialog.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"

#include <QApplication>

bool EditSaveAsInDialog(TSaveAsRequest& request)
{
  // Set before the dialog runs, so the caller sees that the user was asked even after a cancel.
  request.asked = true;
  TSaveAudioFileAsDialog dialog(request.selector, request.extension, request.mode, request.canSaveCopy);
  return request.selector.Select(&dialog);
}

bool EditHeaderlessSettingsInDialog(THeaderlessSettingsRequest& request)
{
  return EditSpecialAudioFileSettings(QApplication::activeWindow(), request.start, request.answer);
}

void ShowMalformedHeaderNotice(const TError& notice)
{
  if (!notice.IsSilent())
    ExclamMessage(notice.text, TMessageOption("RiffError"));
}

bool EditTemplateInDialog(TTemplateRequest& request)
{
  TWaveTemplateDialog dialog(QApplication::activeWindow(), &request.document);
  // On a cancel the request's name and format stay as the caller set them.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  request.name = dialog.TemplateName();
  request.attachFormat = dialog.AttachesFormat();
  request.format = dialog.Format();
  return true;
}
