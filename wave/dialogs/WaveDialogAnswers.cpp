#include "wave/dialogs/WaveDialogAnswers.h"

#include "wave/dialogs/TOpenSpecialAudioFileDialog.h"
#include "wave/dialogs/TSaveAudioFileAsDialog.h"

bool TSaveAsDialogAnswer::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString& extension,
                                              TSaveMode& mode, bool canSaveCopy)
{
  TSaveAudioFileAsDialog dialog(selector, extension, mode, canSaveCopy);
  return selector.Select(&dialog);
}

bool TSpecialAudioFileQuestion::AskSpecialAudioFileSettings(QWidget* parent, const TSpecialAudioFileConfig* start,
                                                            TSpecialAudioFileConfig& answer)
{
  return EditSpecialAudioFileSettings(parent, start, answer);
}
