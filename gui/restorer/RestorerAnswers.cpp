#include "gui/restorer/RestorerAnswers.h"

#include "engine/restorer/TWaveformRestorer.h"
#include "gui/restorer/TWaveformRestorerDialog.h"
#include "gui/waveview/WaveEditorServices.h"

namespace {

class TRestorerEditorServices : public IWaveEditorServicesHook
{
public:
  IWaveEditorServicesHook* previous = nullptr;

  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) override
  {
    if (dialog == EWaveToolDialog::kWaveformRestorer)
      ShowToolDialog<TWaveformRestorerDialog>(mainWindow, QStringLiteral("WaveformRestorer"));
    else if (previous)
      previous->OpenToolDialog(dialog, mainWindow);
  }
  void OpenResampleDialog(QWidget* parent, TWave& document) override
  {
    if (previous)
      previous->OpenResampleDialog(parent, document);
  }
  // The bundle's index of the method id; 0 for an id it does not offer.
  int SampleCorrectionMethod(int id) const override
  {
    const TWaveformRestorer* restorer = GetWaveformRestorer();
    const int index = restorer ? restorer->IndexOfId(id) : -1;
    return index < 0 ? 0 : index;
  }
  void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                             int displayType) override
  {
    RunWaveformRestoration(GetWaveformRestorer(), document, channels, start, end, method, displayType);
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

TRestorerEditorServices g_restorerServices;

} // namespace

void InstallRestorerAnswers()
{
  IWaveEditorServicesHook* before = g_waveEditorServicesHook.Install(&g_restorerServices);
  if (before != &g_restorerServices)
    g_restorerServices.previous = before;
}

void RemoveRestorerAnswers()
{
  g_waveEditorServicesHook.Install(g_restorerServices.previous);
  g_restorerServices.previous = nullptr;
  ReleaseWaveformRestorer();
}
