#include "gui/offline/OfflineAnswers.h"

#include "gui/offline/OfflinePresetLinks.h"
#include "gui/offline/TGainDialog.h"
#include "gui/offline/TLevelEnvelopeDialog.h"
#include "gui/offline/TNormalizerDialog.h"
#include "gui/offline/TPitchCorrectionDialog.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/offline/TSilenceDialog.h"
#include "gui/offline/TTimeStretchingDialog.h"
#include "gui/waveview/WaveEditorServices.h"

namespace {

class TOfflineEditorServices : public IWaveEditorServicesHook
{
public:
  IWaveEditorServicesHook* previous = nullptr;

  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) override
  {
    switch (dialog) {
    case EWaveToolDialog::kGain:
      ShowGainDialog(mainWindow);
      return;
    case EWaveToolDialog::kNormalizer:
      ShowNormalizerDialog(mainWindow);
      return;
    case EWaveToolDialog::kTimeStretching:
      ShowTimeStretchingDialog(mainWindow);
      return;
    case EWaveToolDialog::kSilence:
      ShowSilenceDialog(mainWindow);
      return;
    case EWaveToolDialog::kLevelEnvelope:
      ShowLevelEnvelopeDialog(mainWindow);
      return;
    case EWaveToolDialog::kPitchBend:
      ShowPitchBendDialog(mainWindow);
      return;
    case EWaveToolDialog::kPitchCorrection:
      ShowPitchCorrectionDialog(mainWindow);
      return;
    default:
      if (previous)
        previous->OpenToolDialog(dialog, mainWindow);
    }
  }
  void OpenResampleDialog(QWidget* parent, TWave& document) override { ConvertSampleRate(parent, &document); }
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

TOfflineEditorServices g_offlineServices;

} // namespace

void InstallOfflineAnswers()
{
  RegisterOfflinePresetLinks();
  IWaveEditorServicesHook* before = g_waveEditorServicesHook.Install(&g_offlineServices);
  if (before != &g_offlineServices)
    g_offlineServices.previous = before;
}

void RemoveOfflineAnswers()
{
  g_waveEditorServicesHook.Install(g_offlineServices.previous);
  g_offlineServices.previous = nullptr;
}
