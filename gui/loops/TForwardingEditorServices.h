#pragma once
// An answer to the audio-file editor's services that hands every request
// on to the answer installed before it; the tools override what they answer
// themselves.
#include "gui/waveview/WaveEditorServices.h"

class TForwardingEditorServices : public IWaveEditorServicesHook
{
public:
  // Hands what this answer does not answer itself on to previous, the
  // answer that installing this one replaced (null when it was the neutral
  // one or this answer itself).
  void ForwardTo(IWaveEditorServicesHook* previous);
  // The answer to put back when this one is removed; forwards nothing after.
  IWaveEditorServicesHook* TakeForwarded();

  void OpenToolDialog(EWaveToolDialog dialog, QWidget* mainWindow) override;
  void OpenResampleDialog(QWidget* parent, TWave& document) override;
  int SampleCorrectionMethod(int id) const override;
  void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                             int displayType) override;
  void ShowSpectrum3d(QWidget* parent, TWave& document) override;
  void CreateMontageFromAudioFile(QWidget* parent, TWave& document) override;
  void CreatePodcastFromAudioFile(const QString& fileName) override;
  void UploadActiveAudioFile(TWave& document) override;

protected:
  IWaveEditorServicesHook* m_previous = nullptr;
};
