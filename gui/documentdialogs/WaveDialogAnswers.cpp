#include "gui/documentdialogs/WaveDialogAnswers.h"

#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/documentdialogs/TWaveTemplateDialog.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TMessageBox.h"

#include <QApplication>

bool TSaveAsDialogAnswer::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString& extension,
                                              TSaveMode& mode, bool canSaveCopy)
{
  TSaveAudioFileAsDialog dialog(selector, extension, mode, canSaveCopy);
  return selector.Select(&dialog);
}

bool TSpecialAudioFileQuestion::AskSpecialAudioFileSettings(const TSpecialAudioFileConfig* start,
                                                            TSpecialAudioFileConfig& answer)
{
  return EditSpecialAudioFileSettings(QApplication::activeWindow(), start, answer);
}

void TSpecialAudioFileQuestion::NoticeMalformedHeader(const TError& notice)
{
  if (!notice.IsSilent())
    ExclamMessage(notice.text, TMessageOption("RiffError"));
}

bool TTemplateDialogAnswer::AskTemplate(TWave& document, QString& name, bool& attachFormat,
                                        TAudioFileFormatConfig& format)
{
  TWaveTemplateDialog dialog(QApplication::activeWindow(), &document);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  name = dialog.TemplateName();
  attachFormat = dialog.AttachesFormat();
  format = dialog.Format();
  return true;
}
