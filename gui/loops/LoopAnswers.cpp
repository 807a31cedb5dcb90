#include "gui/loops/LoopAnswers.h"

#include "gui/loops/TLoopUniformizerDialog.h"
#include "gui/loops/TXFadeLooperDialog.h"
#include "gui/waveview/WaveEditorServices.h"

void InstallLoopAnswers()
{
  std::map<EWaveToolDialog, std::function<void(QWidget*)>>& dialogs = WaveEditorServices().toolDialogs;
  dialogs[EWaveToolDialog::kXFadeLooper] = &ShowXFadeLooperDialog;
  dialogs[EWaveToolDialog::kLoopUniformizer] = &ShowLoopUniformizerDialog;
}

void RemoveLoopAnswers()
{
  WaveEditorServices().toolDialogs.erase(EWaveToolDialog::kXFadeLooper);
  WaveEditorServices().toolDialogs.erase(EWaveToolDialog::kLoopUniformizer);
}
