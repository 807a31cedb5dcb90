/*
 * Answers the wave code's questions to the user by showing the real dialogs. Each method builds or
 * calls its dialog, waits for the user and returns whether an answer was given.
 */
#include "wave/dialogs/WaveDialogAnswers.h"

#include "wave/dialogs/TOpenSpecialAudioFileDialog.h"
#include "wave/dialogs/TSaveAudioFileAsDialog.h"
#include "wave/dialogs/TWaveTemplateDialog.h"

#include "platform/zid/ModalRunner.h"

bool TSaveAsDialogAnswer::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString& extension,
                                              TSaveMode& mode, bool canSaveCopy)
{
  // The dialog works on the caller's selector and mode, so a choice such as saving a copy reaches
  // the caller through them.
  TSaveAudioFileAsDialog dialog(selector, extension, mode, canSaveCopy);
  return selector.Select(&dialog);
}

bool TSpecialAudioFileQuestion::AskSpecialAudioFileSettings(QWidget* parent, const TSpecialAudioFileConfig* start,
                                                            TSpecialAudioFileConfig& answer)
{
  return EditSpecialAudioFileSettings(parent, start, answer);
}

bool TTemplateDialogAnswer::AskTemplate(QWidget* parent, TWave& document, QString& name, bool& attachFormat,
                                        TAudioFileFormatConfig& format)
{
  TWaveTemplateDialog dialog(parent, &document);
  // On cancel the method leaves before the assignments, so the caller's name, flag and format keep
  // their values.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  name = dialog.TemplateName();
  attachFormat = dialog.AttachesFormat();
  format = dialog.Format();
  return true;
}
