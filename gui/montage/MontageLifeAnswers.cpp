/*
 * Connects requests raised by the montage model and the audio-file editor to the dialogs and code
 * that answer them. InstallMontageLifeAnswers registers an editor for each request type and fills
 * the service that makes a montage from an audio file. Each editor receives the request by
 * reference, writes the user's choice into it and returns whether there is one.
 * RemoveMontageLifeAnswers is the counterpart for shutting down.
 */
#include "gui/montage/MontageLifeAnswers.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/montage/TFileListToResampleDialog.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageTemplateDialog.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/montage/MontageRequests.h"
#include "model/montage/MontageTemplates.h"
#include "model/montage/TMontage.h"

#include <QApplication>

void InstallMontageLifeAnswers()
{
  InstallResampleFilesAnswer();
  // The dialog gets request.rate itself to work on, and its result is passed back as the answer.
  InteractionAnswer().SetSettingsEditor<TNewMontageRateRequest>([](TNewMontageRateRequest& request) {
    return TSampleRateDialog::AskSampleRate(QApplication::activeWindow(), request.rate, request.title);
  });
  InteractionAnswer().SetSettingsEditor<TMontageTemplateRequest>([](TMontageTemplateRequest& request) {
    TMontageTemplateDialog dialog(QApplication::activeWindow(), request.montage);
    // On cancel the request's name and options stay untouched; they are copied after acceptance,
    // while the dialog still exists.
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
    request.name = dialog.TemplateName();
    request.options = dialog.Options();
    return true;
  });
  WaveEditorServices().montageFromAudioFile = [](QWidget* parent, TWave& document) {
    std::unique_ptr<TMontage> montage = CreateMontageFromAudioFile(parent, document);
    // The project is handed a plain pointer while the unique_ptr still owns the montage. Ownership
    // is given up after a successful insertion; if the insertion fails, the montage is deleted on
    // leaving. No montage at all ends the call quietly.
    if (montage && TProject::Instance().InsertDoc(montage.get(), TDocManager::kVisible,
                                                  TFilePlacement::DefaultValid(), 1))
      montage.release(); // the project's now
  };
}

void RemoveMontageLifeAnswers()
{
  InteractionAnswer().SetSettingsEditor<TMontageTemplateRequest>([](TMontageTemplateRequest& request) {
    TMontageTemplateDialog dialog(QApplication::activeWindow(), request.montage);
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
    request.name = dialog.TemplateName();
    request.options = dialog.Options();
    return true;
  });
  WaveEditorServices().montageFromAudioFile = nullptr;
  RemoveResampleFilesAnswer();
  InteractionAnswer().RemoveSettingsEditor<TMontageTemplateRequest>();
  InteractionAnswer().RemoveSettingsEditor<TNewMontageRateRequest>();
}
