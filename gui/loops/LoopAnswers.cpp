#include "gui/loops/LoopAnswers.h"

#include "gui/loops/TLoopUniformizerDialog.h"
#include "gui/loops/TXFadeLooperDialog.h"
#include "gui/waveview/WaveEditorServices.h"

namespace {

class TLoopEditorServices : public IWaveEditorServicesHook
{
public:
  IWaveEditorServicesHook* previous = nullptr;

  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) override
  {
    if (dialog == EWaveToolDialog::kXFadeLooper)
      ShowXFadeLooperDialog(mainWindow);
    else if (dialog == EWaveToolDialog::kLoopUniformizer)
      ShowLoopUniformizerDialog(mainWindow);
    else if (previous)
      previous->OpenToolDialog(dialog, mainWindow);
  }
  void OpenResampleDialog(QWidget* parent, TWave& document) override
  {
    if (previous)
      previous->OpenResampleDialog(parent, document);
  }
  int SampleCorrectionMethod(int id) const override
  {
    return previous ? previous->SampleCorrectionMethod(id) : 0;
  }
  void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                             int displayType) override
  {
    if (previous)
      previous->ApplySampleCorrection(document, channels, start, end, method, displayType);
  }
  void ShowSpectrum3d(QWidget* parent, TWave& document) override
  {
    if (previous)
      previous->ShowSpectrum3d(parent, document);
  }
  void CreateMontageFromAudioFile(QWidget* parent, TWave& document) override
  {
    if (previous)
      previous->CreateMontageFromAudioFile(parent, document);
  }
  void CreatePodcastFromAudioFile(const QString& fileName) override
  {
    if (previous)
      previous->CreatePodcastFromAudioFile(fileName);
  }
  void UploadActiveAudioFile(TWave& document) override
  {
    if (previous)
      previous->UploadActiveAudioFile(document);
  }
};

TLoopEditorServices g_loopServices;

} // namespace

void InstallLoopAnswers()
{
  IWaveEditorServicesHook* before = g_waveEditorServicesHook.Install(&g_loopServices);
  if (before != &g_loopServices)
    g_loopServices.previous = before;
}

void RemoveLoopAnswers()
{
  g_waveEditorServicesHook.Install(g_loopServices.previous);
  g_loopServices.previous = nullptr;
}
