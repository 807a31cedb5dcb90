/*
 * Plugs the global analysis window and the 3D spectrum into the audio editor's service table, and
 * takes both entries out again when the feature is removed.
 */
#include "gui/analysis/AnalysisAnswers.h"

#include "gui/analysis/TFrequencyLandscapeView.h"
#include "gui/analysis/TGlobalAnalysisDialog.h"
#include "gui/waveview/WaveEditorServices.h"

void InstallAnalysisAnswers()
{
  WaveEditorServices().toolDialogs[EWaveToolDialog::kGlobalAnalysis] = [](QWidget* mainWindow) {
    NewGlobalAnalysisDialog(mainWindow);
  };
  WaveEditorServices().spectrum3d = &ShowSpectrum3d;
}

void RemoveAnalysisAnswers()
{
  WaveEditorServices().toolDialogs.erase(EWaveToolDialog::kGlobalAnalysis);
  WaveEditorServices().spectrum3d = nullptr;
}
