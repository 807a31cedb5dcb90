#include "gui/montage/MontageLifeAnswers.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/formatdialogs/TInteractionAnswer.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/montage/MontageRequests.h"
#include "model/montage/TMontage.h"

#include <QApplication>

void InstallMontageLifeAnswers()
{
  InteractionAnswer().SetSettingsEditor<TNewMontageRateRequest>([](TNewMontageRateRequest& request) {
    return TSampleRateDialog::AskSampleRate(QApplication::activeWindow(), request.rate, request.title);
  });
  WaveEditorServices().montageFromAudioFile = [](QWidget* parent, TWave& document) {
    std::unique_ptr<TMontage> montage = CreateMontageFromAudioFile(parent, document);
    if (montage && TProject::Instance().InsertDoc(montage.get(), TDocManager::kVisible,
                                                  TFilePlacement::DefaultValid(), 1))
      montage.release(); // the project's now
  };
}

void RemoveMontageLifeAnswers()
{
  WaveEditorServices().montageFromAudioFile = nullptr;
  InteractionAnswer().RemoveSettingsEditor<TNewMontageRateRequest>();
}
