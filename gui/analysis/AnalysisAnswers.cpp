#include "gui/analysis/AnalysisAnswers.h"

#include "gui/analysis/TGlobalAnalysisDialog.h"
#include "gui/waveview/WaveEditorServices.h"

void InstallAnalysisAnswers()
{
  WaveEditorServices().toolDialogs[EWaveToolDialog::kGlobalAnalysis] = [](QWidget* mainWindow) {
    NewGlobalAnalysisDialog(mainWindow);
  };
}

void RemoveAnalysisAnswers()
{
  WaveEditorServices().toolDialogs.erase(EWaveToolDialog::kGlobalAnalysis);
}
