#include "gui/documentdialogs/WaveDialogAnswers.h"

#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/documentdialogs/TWaveTemplateDialog.h"

#include "framework/appkit/ModalRunner.h"

bool TSaveAsDialogAnswer::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString& extension,
                                              TSaveMode& mode, bool canSaveCopy)
{
  TSaveAudioFileAsDialog dialog(selector, extension, mode, canSaveCopy);
  return selector.Select(&dialog);
}

bool TSpecialAudioFileQuestion::AskSpecialAudioFileSettings(QWidget* parent,
                                                            const TSpecialAudioFileConfig* start,
                                                            TSpecialAudioFileConfig& answer)
{
  return EditSpecialAudioFileSettings(parent, start, answer);
}

bool TTemplateDialogAnswer::AskTemplate(QWidget* parent, TWave& document, QString& name, bool& attachFormat,
                                        TAudioFileFormatConfig& format)
{
  TWaveTemplateDialog dialog(parent, &document);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  name = dialog.TemplateName();
  attachFormat = dialog.AttachesFormat();
  format = dialog.Format();
  return true;
}
