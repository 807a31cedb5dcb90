#include "gui/loops/LoopAnswers.h"

#include "gui/loops/TForwardingEditorServices.h"
#include "gui/loops/TLoopUniformizerDialog.h"
#include "gui/loops/TXFadeLooperDialog.h"

namespace {

class TLoopEditorServices : public TForwardingEditorServices
{
public:
  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) override
  {
    if (dialog == EWaveToolDialog::kXFadeLooper)
      ShowXFadeLooperDialog(mainWindow);
    else if (dialog == EWaveToolDialog::kLoopUniformizer)
      ShowLoopUniformizerDialog(mainWindow);
    else
      TForwardingEditorServices::OpenToolDialog(dialog, mainWindow);
  }
};

TLoopEditorServices g_loopServices;

} // namespace

void InstallLoopAnswers()
{
  g_loopServices.ForwardTo(g_waveEditorServicesHook.Install(&g_loopServices));
}

void RemoveLoopAnswers()
{
  g_waveEditorServicesHook.Install(g_loopServices.TakeForwarded());
}
